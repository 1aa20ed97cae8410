// Targets for the text system's readers of outside data: the RTF text of an RTFD package, read by a
// text view and laid out, and the spelling dictionaries.

#include "fuzz/Targets.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/support/Harness.h"

#include <QImage>

#include <charconv>
#include <string>
#include <string_view>

namespace kivo::fuzz {

namespace {

// A package whose attachment "pic.png", which the seeds name, is a small image.
std::filesystem::path makePackage() {
    const std::filesystem::path package = test::sandboxHome() / "rich-text" / "Fuzzed.rtfd";
    std::filesystem::create_directories(package);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(QString::fromStdString((package / "pic.png").string()), "PNG");
    return package;
}

constexpr std::string_view kRepeatMode = "#repeat\n";
// A little past the largest text the reader takes, so that the fuzzer reaches that bound too.
constexpr std::size_t kMaxExpansion = (4u << 20) + 1024;

// An input in the repeat mode builds a large text from a few lines, so that costs that grow with
// the text's size are within the fuzzer's reach: each line is "COUNT TEXT", TEXT written COUNT times
// with every "#" in it replaced by the repetition's number; the lines are joined without a break.
std::string expanded(std::string_view program) {
    std::string text;
    while (!program.empty() && text.size() < kMaxExpansion) {
        const std::size_t end = std::min(program.find('\n'), program.size());
        const std::string_view line = program.substr(0, end);
        program.remove_prefix(std::min(end + 1, program.size()));
        std::size_t count = 1;
        const auto [after, error] = std::from_chars(line.data(), line.data() + line.size(), count);
        const std::string_view unit =
            error == std::errc() && after < line.data() + line.size() && *after == ' '
                ? line.substr(std::size_t(after - line.data()) + 1)
                : line;
        for (std::size_t i = 0; i < count && !unit.empty() && text.size() < kMaxExpansion; ++i)
            for (const char c : unit)
                c == '#' ? text += std::to_string(i) : text += c;
    }
    return text;
}

id textView() {
    static id view =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSTextView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 200, 100));
    return view;
}

} // namespace

// A text read or refused leaves the view's text whole or as it was; a text read is laid out, as
// showing it would, so that a text that takes too long to show meets the fuzzer's time limit. An
// input that starts with "#repeat" and a line break is in the repeat mode (expanded above).
void fuzzRichText(Input input) {
    static const std::filesystem::path package = makePackage();
    objc::AutoreleasePool pool;
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    if (bytes.starts_with(kRepeatMode)) {
        const std::string text = expanded(bytes.substr(kRepeatMode.size()));
        writeFile(package / "TXT.rtf", { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() });
    } else {
        writeFile(package / "TXT.rtf", input);
    }
    objc::send<void>(textView(), "setString:"_sel, cocoa::makeNSString("kept"));
    const BOOL read =
        objc::send<BOOL>(textView(), "readRTFDFromFile:"_sel, cocoa::makeNSString(package.string()));
    if (!read && cocoa::toStdString(objc::send<id>(textView(), "string"_sel)) != "kept")
        fail("rich-text", "a refused package changed the text");
    if (read)
        objc::send<void>(objc::send<id>(textView(), "layoutManager"_sel), "ensureLayoutForTextContainer:"_sel,
                         objc::send<id>(textView(), "textContainer"_sel));
}

// The input is the affix file, up to a line "#dic"; what follows it is the word list (else a short
// one). A dictionary loads, or is refused with a log line; one loaded answers for a few words.
void fuzzSpellingDictionary(Input input) {
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    constexpr std::string_view kSeparator = "\n#dic\n";
    const std::size_t split = text.find(kSeparator);
    const std::string_view aff = text.substr(0, split);
    const std::string_view dic = split == std::string_view::npos ? std::string_view("2\nworld\nhello/A\n")
                                                                 : text.substr(split + kSeparator.size());
    const std::filesystem::path folder = test::sandboxHome() / "spelling";
    std::filesystem::create_directories(folder);
    writeFile(folder / "fuzz.aff", { reinterpret_cast<const std::uint8_t*>(aff.data()), aff.size() });
    writeFile(folder / "fuzz.dic", { reinterpret_cast<const std::uint8_t*>(dic.data()), dic.size() });
    const auto dictionary =
        cocoa::appkit::SpellDictionary::load(QString::fromStdString((folder / "fuzz").string()));
    if (!dictionary)
        return;
    for (const char* word : { "world", "hellos", "wrold", "\xc3\xa9t\xc3\xa9" })
        dictionary->isCorrect(QString::fromUtf8(word));
}

} // namespace kivo::fuzz
