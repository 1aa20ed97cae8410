// Targets for the text system's readers of outside data: the RTF text of an RTFD package, read by a
// text view, and the spelling dictionaries.

#include "fuzz/Targets.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/support/Harness.h"

#include <QImage>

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

id textView() {
    static id view =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSTextView")), "alloc"_sel),
                       "initWithFrame:"_sel, NSMakeRect(0, 0, 200, 100));
    return view;
}

} // namespace

// A text read or refused leaves the view's text whole or as it was.
void fuzzRichText(Input input) {
    static const std::filesystem::path package = makePackage();
    objc::AutoreleasePool pool;
    writeFile(package / "TXT.rtf", input);
    objc::send<void>(textView(), "setString:"_sel, cocoa::makeNSString("kept"));
    const BOOL read =
        objc::send<BOOL>(textView(), "readRTFDFromFile:"_sel, cocoa::makeNSString(package.string()));
    if (!read && cocoa::toStdString(objc::send<id>(textView(), "string"_sel)) != "kept")
        fail("rich-text", "a refused package changed the text");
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
