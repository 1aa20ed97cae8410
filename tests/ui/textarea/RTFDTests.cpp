// RTFD packages written and read by the text view: what the text holds survives the round trip, a
// package in AppKit's own layout opens, the target is replaced whole, and damaged or hostile input
// answers NO and leaves the text as it was.

#include "tests/ui/textarea/RTFDTest.h"

#include "platform/cocoa/appkit/text/RTFD.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/appkit/text/detail/RtfTables.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/cocoa/appkit/text/detail/ShownTextLimits.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/rendo/ui/textarea/TextArea.h"
#include "tests/support/DistinctFormatsRtf.h"
#include "tests/support/Harness.h"
#include "tests/ui/WindowInput.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo::test {

namespace {

namespace fs = std::filesystem;

using cocoa::appkit::SaveStep;
using rendo::New;
using rendo::Ref;

TEST_F(RTFDTest, ALinkAnImageAndStylesSurviveExportAndImport) {
    area->setText("Bold, a link\tand {braces} caf\u00e9 ");
    QTextCursor cursor(editor().document());
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 10, 20));
    cursor.mergeCharFormat(bold);
    editor().setTextCursor(editor().cursorFor(NSMakeRange(8, 4)));
    cocoa::appkit::setSelectionLink(editor(), "https://example.org/a");
    QImage image(10, 7, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(image);
    const QString before = editor().toPlainText();

    const fs::path package = folder / "Saved.rtfd";
    ASSERT_TRUE(write(package));
    EXPECT_TRUE(fs::is_regular_file(package / "TXT.rtf"));
    EXPECT_TRUE(fs::is_regular_file(package / "image1.png"));
    area->setText("something else");
    ASSERT_TRUE(read(package));

    EXPECT_EQ(editor().toPlainText(), before);
    EXPECT_TRUE(formatAt(1).font().bold());
    EXPECT_EQ(formatAt(1).foreground().color(), QColor(200, 10, 20));
    EXPECT_FALSE(formatAt(5).font().bold());
    EXPECT_EQ(formatAt(9).anchorHref(), "https://example.org/a");
    EXPECT_EQ(imageCount(), 1);

    // Written again over the first: the target is replaced whole, and nothing is left beside it.
    area->setText("second");
    ASSERT_TRUE(write(package));
    ASSERT_TRUE(read(package));
    EXPECT_EQ(editor().toPlainText(), "second");
    EXPECT_FALSE(fs::exists(package / "image1.png"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A save run by a child process and stopped while it writes the package's text (a file size limit
// stops it there), so that it holds its building folder as a save in progress does, until killed.
class StoppedSave {
public:
    explicit StoppedSave(const std::function<bool()>& save) {
        m_child = ::fork();
        if (m_child == 0) {
            // A child that never stops ends, and the test fails, rather than hang.
            ::alarm(60);
            std::signal(SIGXFSZ, [](int) { ::raise(SIGSTOP); });
            const rlimit small { 4096, RLIM_INFINITY };
            ::setrlimit(RLIMIT_FSIZE, &small);
            ::_exit(save() ? 0 : 1);
        }
        int status = 0;
        m_isStopped = m_child > 0 && ::waitpid(m_child, &status, WUNTRACED) == m_child && WIFSTOPPED(status);
    }
    ~StoppedSave() { kill(); }
    StoppedSave(const StoppedSave&) = delete;
    StoppedSave& operator=(const StoppedSave&) = delete;

    bool isStopped() const { return m_isStopped; }
    void kill() {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(std::exchange(m_child, -1), nullptr, 0);
    }

private:
    pid_t m_child = -1;
    bool m_isStopped = false;
};

// Stops this process (a child's) where a save reaches `step`, for the test to kill it there.
void stopAt(SaveStep step) {
    cocoa::appkit::setSaveStepHookForTesting([step](SaveStep reached, const std::string&) {
        if (reached == step)
            ::raise(SIGSTOP);
    });
}

// The answer of a save run by a child process, or nullopt when the child did not end it: a save
// blocked for good is ended after `seconds`, so that the test fails rather than hangs.
std::optional<bool> answerOfSaveInChild(const std::function<bool()>& save, unsigned seconds = 30) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// The hidden folders beside `package` whose names start as its saves' building folders do.
std::set<std::string> hiddenFoldersOf(const fs::path& package) {
    std::set<std::string> names;
    const std::string prefix = "." + package.filename().string() + ".";
    for (const fs::directory_entry& entry : fs::directory_iterator(package.parent_path()))
        if (entry.is_directory() && entry.path().filename().string().starts_with(prefix))
            names.insert(entry.path().filename().string());
    return names;
}

// Saves killed midway left their hidden building folders beside the package, and no later save
// removed them; then the sweep removed any folder of that shape of name, the user's ".Saved.rtfd.
// Versions" and all in it. The next save removes what a killed save of the package left, which it
// proves its own, and nothing else: no folder that only looks like it (a sibling's of a long name
// too), no building folder of an older build, no file of the pattern, none a save in progress holds.
// A save killed before it could mark its new folder, or the package it swapped out, left them for
// good: they are marked by their name from the start.
TEST_F(RTFDTest, ASaveRemovesWhatKilledSavesOfThePackageLeftBesideIt) {
    const fs::path package = folder / "Saved.rtfd";
    const auto lookAlike = [this](const std::string& name) {
        fs::create_directories(folder / name / "inner");
        std::ofstream(folder / name / "TXT.rtf") << "{\\rtf1 old}";
        return folder / name;
    };
    const std::string longName(100, 'N');
    std::vector<fs::path> kept;
    for (const std::string& name : std::initializer_list<std::string> {
             ".Saved.rtfd.Versions", ".Saved.rtfd.20261217", ".Saved.rtfd.previous", ".Saved.rtfd.original",
             ".Saved.rtfd.snapshot", ".Saved.rtfd.archived", ".Saved.rtfd.Ab3dEfGh", ".Other.rtfd.Ab3dEfGh",
             ".Saved.rtfd.Ab3dEfG", ".Saved.rtfd.Ab3dEfG-", "Saved.rtfd.Ab3dEfGh",
             ".Saved.rtfd.kivo-building.Ab3dEfG", ".Saved.rtfd.kivo-buildings.Ab3dEfGh",
             "." + longName + ".snapshot" })
        kept.push_back(lookAlike(name));
    std::ofstream(folder / ".Saved.rtfd.AFile123") << "mine";
    const std::set<std::string> before = hiddenFoldersOf(package);
    area->setText(QString("words ").repeated(2000).toStdString());
    StoppedSave stopped([this, &package] { return write(package); });
    ASSERT_TRUE(stopped.isStopped());
    std::set<std::string> building = hiddenFoldersOf(package);
    for (const std::string& name : before)
        building.erase(name);
    ASSERT_EQ(building.size(), 1u) << "the stopped save's building folder";
    const fs::path inUse = folder / *building.begin();

    area->setText("saved");
    ASSERT_TRUE(write(package));
    EXPECT_TRUE(fs::is_directory(inUse)) << "a save in progress keeps its folder";
    stopped.kill();
    for (const SaveStep step : { SaveStep::FolderMade, SaveStep::Swapped }) {
        const StoppedSave killed([this, &package, step] {
            stopAt(step);
            return write(package);
        });
        ASSERT_TRUE(killed.isStopped());
    }
    EXPECT_NE(hiddenFoldersOf(package), before) << "the last killed save's leftover";
    ASSERT_TRUE(write(package));
    EXPECT_EQ(hiddenFoldersOf(package), before) << "what killed saves left";
    ASSERT_TRUE(write(folder / (longName + "-one.rtfd")));
    for (const fs::path& other : kept)
        EXPECT_TRUE(fs::is_regular_file(other / "TXT.rtf") && fs::is_directory(other / "inner")) << other;
    EXPECT_TRUE(fs::is_regular_file(folder / ".Saved.rtfd.AFile123"));
    ASSERT_TRUE(read(package));
    EXPECT_EQ(editor().toPlainText(), "saved");
    const std::vector<fs::path> saved { fs::directory_iterator(package), fs::directory_iterator() };
    EXPECT_EQ(saved, std::vector<fs::path> { package / "TXT.rtf" }) << "nothing but the text in the package";
}

// The package a save replaces is marked as the save's own before it is removed. A file of the mark's
// name in it (".kivo-building") that was a hard link to a file elsewhere would have been truncated,
// and a FIFO of that name would have blocked the save for good: the mark is made as a new file, and
// nothing outside the package is touched. Each save runs in a child, which a save blocked for good
// fails rather than hangs.
TEST_F(RTFDTest, TheReplacedPackageGoesWithoutHarmToFilesElsewhere) {
    const fs::path elsewhere = folder / "elsewhere.txt";
    std::ofstream(elsewhere) << "kept";
    const std::function<void(const fs::path&)> marks[] = {
        [&elsewhere](const fs::path& mark) { fs::create_hard_link(elsewhere, mark); },
        [&elsewhere](const fs::path& mark) { fs::create_symlink(elsewhere, mark); },
        [](const fs::path& mark) { ASSERT_EQ(::mkfifo(mark.c_str(), 0600), 0); },
    };
    area->setText("new text");
    for (std::size_t index = 0; index < std::size(marks); ++index) {
        SCOPED_TRACE(index);
        const fs::path package = packageWith("Replaced" + std::to_string(index), "{\\rtf1 old}");
        marks[index](package / ".kivo-building");
        EXPECT_EQ(answerOfSaveInChild([this, &package] { return write(package); }), true);
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
        const std::vector<fs::path> saved { fs::directory_iterator(package), fs::directory_iterator() };
        EXPECT_EQ(saved, std::vector<fs::path> { package / "TXT.rtf" });
    }
}

// The sweep of what killed saves left opened a leftover without following a link and locked it, then
// removed it again by path: swapped meanwhile for a link to a folder of the user's (by another user,
// in a shared folder), it emptied that folder. It removes below the descriptor it checked.
TEST_F(RTFDTest, ALeftoverSwappedForALinkDuringTheSweepCostsNothingElsewhere) {
    const fs::path package = folder / "Saved.rtfd";
    const fs::path mine = folder / "Mine";
    fs::create_directories(mine);
    for (int photo = 0; photo < 10; ++photo)
        std::ofstream(mine / (std::to_string(photo) + ".jpg")) << photo;
    area->setText("old");
    ASSERT_TRUE(write(package));
    {
        const StoppedSave killed([this, &package] {
            stopAt(SaveStep::Swapped);
            return write(package);
        });
        ASSERT_TRUE(killed.isStopped());
    }
    cocoa::appkit::setSaveStepHookForTesting([this, &mine](SaveStep step, const std::string& name) {
        if (step != SaveStep::LeftoverFound)
            return;
        fs::rename(folder / name, folder / "swapped");
        fs::create_symlink(mine, folder / name);
    });
    area->setText("new");
    const bool saved = write(package);
    cocoa::appkit::setSaveStepHookForTesting(nullptr);
    EXPECT_TRUE(saved);
    EXPECT_EQ(std::distance(fs::directory_iterator(mine), fs::directory_iterator()), 10);
    EXPECT_TRUE(fs::is_empty(folder / "swapped")) << "the leftover it checked";
}

// Saved through a symbolic link, the package replaced the link with a folder and the linked package
// stayed as it was. The linked package is replaced, atomically, and the link kept, as for a file.
TEST_F(RTFDTest, ASaveThroughALinkReplacesTheLinkedPackage) {
    const fs::path original = packageWith("Original", "{\\rtf1 old}");
    const fs::path link = folder / "Link.rtfd";
    fs::create_symlink(original, link);
    area->setText("new text");
    ASSERT_TRUE(write(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), original);
    area->setText("something else");
    ASSERT_TRUE(read(original));
    EXPECT_EQ(editor().toPlainText(), "new text");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "nothing left beside";
}

// Saved through a link to an ordinary folder, the photos in it were replaced by the package, and
// through a link to a text file the text; the link stayed, leading to the package. Through a link to
// the folder holding it (which held a TXT.rtf of the user's) the whole folder was replaced, and so
// was an ordinary folder or file saved onto straight. A save replaces only a package (a folder named
// *.rtfd holding TXT.rtf), through a link never the folder holding the link or one above it; the
// rest is refused, says why, and changes nothing.
TEST_F(RTFDTest, ASaveThroughALinkToWhatIsNoPackageIsRefused) {
    const auto make = [this](const fs::path& file, const std::string& text) {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << text;
    };
    for (const char* photo : { "Photos/one.jpg", "Photos/two.jpg", "Album/one.jpg" })
        make(photo, photo);
    make("Album/TXT.rtf", "{\\rtf1 the user's}");
    make("TXT.rtf", "{\\rtf1 a file of the user}");
    make("notes.txt", "my notes");
    make("File.rtfd", "a file");
    make("Outer.rtfd/TXT.rtf", "{\\rtf1 outer}");
    fs::create_directories(folder / "Outer.rtfd" / "Inner");
    fs::create_directories(folder / "Empty.rtfd");
    fs::create_symlink(folder / "Photos", folder / "PhotosLink");
    const auto treeOf = [this] {
        std::map<fs::path, std::string> tree;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            std::ifstream in(entry.path());
            tree[entry.path()] =
                entry.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "";
        }
        return tree;
    };
    const std::map<fs::path, std::string> tree = treeOf();
    static std::vector<std::string> warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            warnings.push_back(text.toStdString());
        });
    const struct {
        const char* name;
        fs::path leadsTo; // empty: saved onto straight, through no link
        const char* why;
    } cases[] = {
        { "Doc.rtfd", folder / "Photos", "which is not a rich text package" },
        { "Text.rtfd", folder / "notes.txt", "which is not a rich text package" },
        { "Chained.rtfd", folder / "PhotosLink", "which is not a rich text package" },
        { "Emptied.rtfd", folder / "Empty.rtfd", "which is not a rich text package" },
        { "Album.rtfd", folder / "Album", "which is not a rich text package" },
        { "Own.rtfd", ".", "which is not a rich text package" },
        { "Outer.rtfd/Self.rtfd", ".", "which holds the link" },
        { "Outer.rtfd/Inner/Up.rtfd", folder / "Outer.rtfd", "which holds the link" },
        { "Album", {}, "it is not a rich text package" },
        { "notes.txt", {}, "it is not a rich text package" },
        { "File.rtfd", {}, "it is not a rich text package" },
        { "Empty.rtfd", {}, "it is not a rich text package" },
    };
    area->setText("new text");
    for (const auto& [name, leadsTo, why] : cases) {
        SCOPED_TRACE(name);
        const fs::path destination = folder / name;
        if (!leadsTo.empty())
            fs::create_symlink(leadsTo, destination);
        warnings.clear();
        EXPECT_FALSE(write(destination));
        const std::string said =
            leadsTo.empty()
                ? why
                : "it links to " + fs::canonical(destination.parent_path() / leadsTo).string() + ", " + why;
        EXPECT_EQ(warnings, std::vector<std::string> { "-[NSTextView writeRTFDToFile:atomically:] " +
                                                       destination.string() + " is not saved: " + said });
        if (!leadsTo.empty()) {
            EXPECT_EQ(fs::read_symlink(destination), leadsTo);
            fs::remove(destination);
        }
        EXPECT_EQ(treeOf(), tree);
    }
    qInstallMessageHandler(previous);
}

// As AppKit writes it: its tables, no Unicode fallback, a field and an attachment with the raw mark.
TEST_F(RTFDTest, APackageInAppKitsLayoutOpens) {
    const fs::path package = folder / "Handmade.rtfd";
    fs::create_directories(package);
    std::ofstream(package / "TXT.rtf", std::ios::binary)
        << "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0"
           "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fnil\\fcharset0 Menlo-Regular;}\n"
           "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue255;}\n"
           "{\\*\\expandedcolortbl;;\\csgray\\c100000;}\n"
           "\\paperw11900\\paperh16840\\margl1440\\margr1440\\vieww11520\\viewh8400\\viewkind0\n"
           "\\pard\\tx560\\tx1120\\pardirnatural\\partightenfactor0\n\n"
           "\\f0\\fs24 \\cf0 Caf\\uc0\\u233  {\\field{\\*\\fldinst{HYPERLINK "
           "\"https://example.com/\"}}{\\fldrslt "
           "\\cf2 \\ul here}}\\ulnone \\\n"
           "{{\\NeXTGraphic pic.png \\width160 \\height120 \\appleattachmentpadding0 \\appleembedtype0 "
           "\\appleaqc\n}\xac}\n\\f1\\b done}";
    std::ofstream(package / "pic.png", std::ios::binary) << png(Qt::red).toStdString();
    ASSERT_TRUE(read(package));
    EXPECT_EQ(editor().toPlainText(), QStringLiteral("Caf\u00e9 here\n\ufffcdone"));
    EXPECT_EQ(formatAt(5).anchorHref(), "https://example.com/");
    EXPECT_EQ(formatAt(5).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(imageCount(), 1);
    EXPECT_TRUE(formatAt(11).font().bold());
}

// Each answers NO and leaves the text as it was.
TEST_F(RTFDTest, DamagedAndHostilePackagesAreRefused) {
    fs::create_directories(folder / "outside");
    std::ofstream(folder / "outside" / "secret.png", std::ios::binary) << png(Qt::green).toStdString();
    struct Case {
        const char* name;
        std::string rtf;
        const char* attachment;
    };
    const std::string deep = std::string(5000, '{') + std::string(5000, '}');
    const Case cases[] = {
        { "no TXT.rtf", "", nullptr },
        { "not RTF", "plain words", nullptr },
        { "unbalanced", "{\\rtf1 open {group", nullptr },
        { "too deep", "{\\rtf1 " + deep + "}", nullptr },
        { "missing image", "{\\rtf1 {{\\NeXTGraphic gone.png}\\'ac}}", nullptr },
        { "name leaving", "{\\rtf1 {{\\NeXTGraphic ../outside/secret.png}\\'ac}}", nullptr },
        { "linked image", "{\\rtf1 {{\\NeXTGraphic link.png}\\'ac}}", "link.png" },
        { "damaged image", "{\\rtf1 {{\\NeXTGraphic bad.png}\\'ac}}", "bad.png" },
    };
    area->setText("kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path package = folder / (std::string(c.name) + ".rtfd");
        fs::create_directories(package);
        if (!c.rtf.empty())
            std::ofstream(package / "TXT.rtf", std::ios::binary) << c.rtf;
        if (c.attachment && std::string(c.attachment) == "link.png")
            fs::create_symlink(folder / "outside" / "secret.png", package / c.attachment);
        else if (c.attachment)
            std::ofstream(package / c.attachment, std::ios::binary) << "\x89PNG broken";
        EXPECT_FALSE(read(package));
        EXPECT_EQ(editor().toPlainText(), "kept");
    }
    EXPECT_FALSE(read(folder / "does-not-exist.rtfd"));
    EXPECT_FALSE(write(folder / "no-such-folder" / "x.rtfd"));
    EXPECT_EQ(editor().toPlainText(), "kept");
}

// Beyond what the reader takes in about a second, a text is refused: 4 MB, or 300,000 paragraphs.
TEST_F(RTFDTest, ATextTooLargeIsRefused) {
    const fs::path large = folder / "Large.rtfd";
    fs::create_directories(large);
    std::ofstream(large / "TXT.rtf") << "{\\rtf1 x}";
    fs::resize_file(large / "TXT.rtf", (std::uintmax_t(4) << 20) + 1);
    std::string paragraphs = "{\\rtf1 ";
    for (int i = 0; i < 300'000; ++i)
        paragraphs += "\\\n";
    const fs::path many = folder / "Paragraphs.rtfd";
    fs::create_directories(many);
    std::ofstream(many / "TXT.rtf") << paragraphs + "}";
    area->setText("kept");
    EXPECT_FALSE(read(large));
    EXPECT_FALSE(read(many));
    EXPECT_EQ(editor().toPlainText(), "kept");
}

// A run of paragraphs goes in as one insertion: each paragraph still has the format it ended with.
TEST_F(RTFDTest, EachParagraphKeepsItsOwnFormat) {
    const fs::path package = folder / "Paragraphs.rtfd";
    fs::create_directories(package);
    std::ofstream(package / "TXT.rtf")
        << "{\\rtf1 \\qc one\\par two\\par\\pard\\li200 three\\par\\qr four\\'0afive\\par}";
    ASSERT_TRUE(read(package));
    struct Paragraph {
        const char* text;
        Qt::Alignment align;
        double indent;
    };
    const Paragraph expected[] = { { "one", Qt::AlignHCenter, 0 }, { "two", Qt::AlignHCenter, 0 },
                                   { "three", Qt::AlignLeft, 10 }, { "four", Qt::AlignRight, 10 },
                                   { "five", Qt::AlignRight, 10 }, { "", Qt::AlignRight, 10 } };
    ASSERT_EQ(editor().document()->blockCount(), int(std::size(expected)));
    QTextBlock block = editor().document()->begin();
    for (const Paragraph& paragraph : expected) {
        SCOPED_TRACE(paragraph.text);
        EXPECT_EQ(block.text(), paragraph.text);
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, paragraph.align);
        EXPECT_EQ(block.blockFormat().leftMargin(), paragraph.indent);
        block = block.next();
    }
}

// Whether the thread is stopped in open(): a FIFO's waits there for a writer; /proc says "running"
// or the number of the call the thread waits in.
bool threadWaitsInOpen(pid_t thread) {
    std::ifstream calls("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return calls >> number && (number == SYS_openat || number == SYS_open);
}

// A FIFO is no file to read: where a package's text, its attachment or a plain RTF path is one, the
// read answers NO at once. It used to wait in open() for a writer, for good; a watcher opens each
// FIFO for writing now and then, which only succeeds while a reader holds it, and lets it go. The
// read opens the FIFO without blocking for a moment to learn what it is: a reader counts as waiting
// only while the reading thread is stopped in open().
TEST_F(RTFDTest, AFIFOIsRefusedWithoutWaitingForAWriter) {
    const fs::path fifoText = folder / "FifoText.rtfd";
    const fs::path fifoImage = folder / "FifoImage.rtfd";
    const fs::path plain = folder / "fifo.rtf";
    fs::create_directories(fifoText);
    fs::create_directories(fifoImage);
    std::ofstream(fifoImage / "TXT.rtf") << "{\\rtf1 {{\\NeXTGraphic pic.png}\\'ac}}";
    const fs::path fifos[] = { fifoText / "TXT.rtf", fifoImage / "pic.png", plain };
    for (const fs::path& fifo : fifos)
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done { false };
    std::atomic<bool> waited { false };
    const pid_t reader = ::gettid();
    // Opening a FIFO to write succeeds only while something holds it open to read. The watcher looks
    // until the reads are over.
    std::thread watcher([&] {
        while (!done) {
            for (const fs::path& fifo : fifos) {
                const bool stopped = threadWaitsInOpen(reader);
                if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                    waited = waited || stopped;
                    ::close(fd);
                }
            }
            std::this_thread::yield();
        }
    });
    area->setText("kept");
    for (const fs::path& path : { fifoText, fifoImage, plain }) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_FALSE(read(path));
        EXPECT_EQ(editor().toPlainText(), "kept");
    }
    done = true;
    watcher.join();
    EXPECT_FALSE(waited) << "a read waited for a writer";
}

// An image named by many attachments is decoded once: every attachment shares its one picture.
TEST_F(RTFDTest, AnImageNamedManyTimesIsDecodedOnce) {
    const fs::path package = folder / "Repeated.rtfd";
    fs::create_directories(package);
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 20; ++i)
        rtf += "{{\\NeXTGraphic pic.png}\\'ac}";
    std::ofstream(package / "TXT.rtf") << rtf + "}";
    std::ofstream(package / "pic.png", std::ios::binary) << png(Qt::red).toStdString();
    ASSERT_TRUE(read(package));
    const std::vector<QImage> pictures = images();
    ASSERT_EQ(pictures.size(), 20u);
    for (const QImage& picture : pictures)
        EXPECT_EQ(picture.constBits(), pictures.front().constBits());
    // Qt converts a resource that is an image to a pixmap each time it draws it: the attachments
    // share one resource, converted once, which drawing only draws.
    std::set<QString> resources;
    QTextDocument& document = *editor().document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                resources.insert(format.toImageFormat().name());
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl(*resources.begin())).userType(),
              QMetaType::QPixmap);
}

// The import as a whole holds to the pixels of one image within the limits; past them an
// attachment shows as its file's icon, whatever its own size. (The limit is lowered to keep the
// fixture small: 1 MB, 262,144 pixels.)
TEST_F(RTFDTest, ImagesPastThePixelBudgetShowAsIcons) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const fs::path package = folder / "Budget.rtfd";
    fs::create_directories(package);
    std::ofstream(package / "TXT.rtf") << "{\\rtf1 {{\\NeXTGraphic a.png}\\'ac}{{\\NeXTGraphic b.png}\\'ac}"
                                          "{{\\NeXTGraphic a.png}\\'ac}{{\\NeXTGraphic c.png}\\'ac}}";
    std::ofstream(package / "a.png", std::ios::binary) << png(Qt::red, { 400, 400 }).toStdString();
    std::ofstream(package / "b.png", std::ios::binary) << png(Qt::green, { 400, 400 }).toStdString();
    std::ofstream(package / "c.png", std::ios::binary) << png(Qt::blue, { 20, 10 }).toStdString();
    const bool wasRead = read(package);
    QImageReader::setAllocationLimit(limit);
    ASSERT_TRUE(wasRead);
    const std::vector<QImage> pictures = images();
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].size(), QSize(400, 400));
    EXPECT_EQ(pictures[1].size(), QSize(32, 32)) << "past the budget: the icon";
    EXPECT_EQ(pictures[2].size(), QSize(400, 400));
    EXPECT_EQ(pictures[3].size(), QSize(20, 10)) << "what is left of the budget is still used";
}

// Qt's format collection lined distinct font families and tab sets up on one key, so each read
// cost as many comparisons as there were before it: past 256 of each, the text shows in its own font
// and without tab stops, and saving writes them back. (A thousand of each here; 100,000 fonts took
// 290 s.)
TEST_F(RTFDTest, DistinctFontsAndTabSetsPastTheBoundShowAsTheDefaultAndAreSaved) {
    constexpr int kCount = 1000;
    std::string rtf = "{\\rtf1 {\\fonttbl";
    for (int i = 0; i < kCount; ++i)
        rtf += "\\f" + std::to_string(i) + " Family" + std::to_string(i) + ";";
    rtf += "}";
    for (int i = 0; i < kCount; ++i)
        rtf += "\\pard\\tx" + std::to_string(20 * (i + 1)) + "\\f" + std::to_string(i) + " w\\par ";
    ASSERT_TRUE(read(packageWith("Distinct", rtf + "}")));
    std::set<QString> families;
    std::set<QList<qreal>> tabSets;
    QTextDocument& document = *editor().document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QList<qreal> tabs;
        for (const QTextOption::Tab& tab : block.blockFormat().tabPositions())
            tabs.append(tab.position);
        tabSets.insert(tabs);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            families.insert(it.fragment().charFormat().fontFamilies().toStringList().value(0));
    }
    EXPECT_EQ(document.blockCount(), kCount + 1);
    EXPECT_LE(families.size(), 257u) << "256 families and the text's own";
    EXPECT_LE(tabSets.size(), 257u) << "256 sets and none";
    EXPECT_TRUE(families.count("Family255"));
    EXPECT_FALSE(families.count("Family256"));
    const std::vector<std::string> changes = cocoa::appkit::rtfdReadChanges(view());
    EXPECT_EQ(changes.size(), 2u);

    // Only shown so: saving writes every family and tab stop back. It wrote the default for each.
    const fs::path saved = folder / "Saved.rtfd";
    ASSERT_TRUE(write(saved));
    std::ifstream in(saved / "TXT.rtf");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(" Family999;"), std::string::npos);
    EXPECT_NE(written.find("\\pard\\tx20000\\li0"), std::string::npos);
}

// Each run finds its family and colour in the writer's tables by a keyed hash: a search of the
// tables at each run compares a text of n distinct families and colours n^2/2 times, and a writer
// that bypassed the hash would compare none. Every paragraph here names its own family and colour in
// two runs, the second finding both.
TEST_F(RTFDTest, ATextOfManyDistinctFontsAndColoursIsSavedInAFewComparesARun) {
    constexpr int kCount = 10000;
    ASSERT_TRUE(read(packageWith("Distinct", distinctFontsAndColoursRtf(kCount))));

    const fs::path saved = folder / "Saved.rtfd";
    const std::uint64_t before = cocoa::appkit::RtfTables::entriesCompared();
    ASSERT_TRUE(write(saved));
    const std::uint64_t compared = cocoa::appkit::RtfTables::entriesCompared() - before;
    EXPECT_GE(compared, std::uint64_t(2 * kCount));
    EXPECT_LE(compared, std::uint64_t(4 * 4 * kCount)) << "four looks a paragraph";
    std::ifstream in(saved / "TXT.rtf");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(" Family9999;"), std::string::npos);
    EXPECT_NE(written.find("\\red15\\green39\\blue7;}"), std::string::npos)
        << "the last colour ends the table";
    EXPECT_EQ(savedText(saved), QStringLiteral("wx\n").repeated(kCount));
}

// The format property of a dynamic colour was the one keeping a family past the 256th for saving: a
// semantic colour given to such text wrote the family as an empty name.
TEST_F(RTFDTest, ADynamicColourLeavesTheFamilyKeptForSaving) {
    std::string rtf = "{\\rtf1 {\\fonttbl";
    for (int i = 0; i < 300; ++i)
        rtf += "\\f" + std::to_string(i) + " Family" + std::to_string(i) + ";";
    rtf += "}";
    for (int i = 0; i < 300; ++i)
        rtf += "\\f" + std::to_string(i) + " w\\par ";
    ASSERT_TRUE(read(packageWith("Families", rtf + "}")));
    editor().selectAll();
    objc::send<void>(view(), "setTextColor:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_getClass("NSColor")), "labelColor"_sel));
    const fs::path saved = folder / "Saved.rtfd";
    ASSERT_TRUE(write(saved));
    std::ifstream in(saved / "TXT.rtf");
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find(" Family299;"), std::string::npos);
    EXPECT_EQ(written.find("\\fnil ;"), std::string::npos) << "no family without a name";
}

// Qt lays a paragraph out whole, looking ahead over each word for its end: one word of 256 KB took
// 6.7 s to show, and 1000-point text did not end. Each case is broken where no layout would show it
// in about a second, or refused; the text's characters stay in their order.
TEST_F(RTFDTest, WhatNoLayoutShowsInASecondIsBrokenOrRefused) {
    struct Case {
        const char* name;
        std::string unit;
        int repeat;
        bool read;
        int longestRun;       // characters without a break, at most
        int longestParagraph; // characters, at most: it is divided after the first break past 10,000
        int mostRuns;         // fragments of a paragraph, at most: its 500 changes of format make 501
    };
    const Case cases[] = {
        { "one long word", "x", 5000, true, 1000, 10'001, 1 },
        { "one long paragraph", "words of a text ", 2000, true, 1000, 10'007, 1 },
        { "line breaks in one paragraph", "x\\line ", 12'000, true, 1000, 10'003, 1 },
        { "a format change at every character", "{\\b x}{\\i y}", 1500, true, 1000, 10'001, 501 },
        { "1000-point text", "\\fs2000 words ", 600, false, 0, 0, 0 },
        { "a change of format too many", "{\\b x}y", 50'001, false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rtf = "{\\rtf1 ";
        for (int i = 0; i < c.repeat; ++i)
            rtf += c.unit;
        area->setText("kept");
        ASSERT_EQ(read(packageWith(c.name, rtf + "}")), c.read);
        if (!c.read) {
            EXPECT_EQ(editor().toPlainText(), "kept");
            continue;
        }
        int longestRun = 0;
        int run = 0;
        for (const QChar ch : editor().toPlainText()) {
            run = ch.isLetter() ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        int longestParagraph = 0;
        int mostRuns = 0;
        for (QTextBlock block = editor().document()->begin(); block.isValid(); block = block.next()) {
            longestParagraph = std::max(longestParagraph, block.length());
            int runs = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it)
                ++runs;
            mostRuns = std::max(mostRuns, runs);
        }
        EXPECT_LE(longestRun, c.longestRun);
        EXPECT_LE(longestParagraph, c.longestParagraph);
        EXPECT_LE(mostRuns, c.mostRuns);
        EXPECT_FALSE(cocoa::appkit::rtfdReadChanges(view()).empty());
    }
}

// A read paragraph is laid out when it comes into sight, even one holding characters inserted to
// break a long word: a word of 1 MB took twice its QTextEdit's time to show when each was laid out as
// it was read.
TEST_F(RTFDTest, AParagraphOutOfSightIsNotLaidOutByTheRead) {
    activate(window);
    ASSERT_TRUE(read(packageWith("a long word", "{\\rtf1 " + std::string(50'000, 'x') + "}")));
    const QTextBlock last = editor().document()->lastBlock();
    ASSERT_GT(last.blockNumber(), 2);
    ASSERT_FALSE(editor().shownInsertions().within(last.position(), last.position() + last.length()).empty());
    EXPECT_EQ(last.layout()->lineCount(), 0);
}

// What the reader inserts only so that a text shows in time is never the file's: a division of a
// paragraph replaced the break it was made at (100,000 Han characters came back as 99,991), and
// saving wrote the zero-width spaces and divisions into the file. Read, saved and read again, the
// text is the file's characters, in order, and no paragraph shows empty that the file does not have.
TEST_F(RTFDTest, AnImportSavesTheFilesOwnCharacters) {
    struct Case {
        const char* name;
        std::string unit;
        QString characters;
        int repeat;
        std::string tail;
        QString tailCharacters;
    };
    const Case cases[] = {
        { "Han text in one paragraph", "\\u28450?", QStringLiteral("\u6f22"), 100'000, "", "" },
        { "hyphens", "ab-", QStringLiteral("ab-"), 5000, "", "" },
        { "no-break spaces", "ab\\'a0", QStringLiteral("ab\u00a0"), 5000, "", "" },
        { "spaces", "words of a text ", QStringLiteral("words of a text "), 1500, "", "" },
        { "a paragraph ending after the break past its bound", "ab ", QStringLiteral("ab "), 3334, "\\par c",
          QStringLiteral("\nc") },
        { "a long word after a zero-width space of its own", "\\u8203?" + std::string(3000, 'x'),
          QStringLiteral("\u200b") + QString(3000, u'x'), 2, "", "" },
        { "500 changes of format and more", "{\\b x}{\\i y}", QStringLiteral("xy"), 1500, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string rtf = "{\\rtf1 ";
        QString characters;
        for (int i = 0; i < c.repeat; ++i) {
            rtf += c.unit;
            characters += c.characters;
        }
        ASSERT_TRUE(read(packageWith(c.name, rtf + c.tail + "}")));
        characters += c.tailCharacters;
        EXPECT_EQ(savedCharacters(), characters);
        const QString shown = editor().toPlainText();
        EXPECT_FALSE(shown.contains(QStringLiteral("\n\n")));
        const fs::path saved = folder / (std::string(c.name) + " saved.rtfd");
        ASSERT_TRUE(write(saved));
        area->setText("other");
        ASSERT_TRUE(read(saved));
        EXPECT_EQ(savedCharacters(), characters);
        EXPECT_EQ(editor().toPlainText(), shown) << "shown the same way again";
    }
}

// The mark of a division goes with its paragraph end: Return typed beside one is a paragraph end of
// the user's, and a division deleted leaves the paragraph end before it alone.
TEST_F(RTFDTest, ParagraphEndsTypedOrDeletedBesideADivisionAreSavedAsTheUserLeftThem) {
    std::string rtf = "{\\rtf1 intro\\par ";
    QString characters = QStringLiteral("intro\n");
    for (int i = 0; i < 6000; ++i) {
        rtf += "x ";
        characters += QStringLiteral("x ");
    }
    const fs::path package = packageWith("Divided", rtf + "}");
    struct Edit {
        const char* name;
        int offset; // from the start of the paragraph after the division
        Qt::Key key;
    };
    const Edit edits[] = {
        { "Return at the start", 0, Qt::Key_Return },
        { "Return within", 4, Qt::Key_Return },
        { "Backspace at the start", 0, Qt::Key_Backspace },
    };
    activate(window);
    area->SetFocus();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        ASSERT_TRUE(read(package));
        ASSERT_EQ(editor().document()->blockCount(), 3) << "intro, and one long paragraph divided once";
        const int continuing = editor().document()->lastBlock().position();
        EXPECT_EQ(editor().document()->characterAt(continuing - 2), u' ') << "divided after a break";
        editor().setTextCursor(editor().cursorFor(NSMakeRange(NSUInteger(continuing + edit.offset), 0)));
        press(window, edit.key);
        // Before the paragraph after the division, the saved text has one character less: the division.
        const QString expected = edit.key == Qt::Key_Return
                                     ? QString(characters).insert(continuing - 1 + edit.offset, u'\n')
                                     : characters;
        EXPECT_EQ(savedCharacters(), expected);
        ASSERT_TRUE(write(folder / "Edited.rtfd"));
        ASSERT_TRUE(read(folder / "Edited.rtfd"));
        EXPECT_EQ(savedCharacters(), expected);
    }
}

} // namespace

} // namespace kivo::test
