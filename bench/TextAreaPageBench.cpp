// The text areas page. Goals: opening the page (every installed family listed) under 100 ms; a
// selection change (the font selector following it) under 2 ms; a keystroke at the end of 1 MB of
// text with every option on under 4 ms; an RTFD write and a read of that text with ten images under
// 300 ms each. Each is measured until painted where it paints, beside a Qt yardstick in the same
// rounds: a QTextEdit with a QFontComboBox following its insertion point, and QTextDocument's own HTML
// for the package. The opening is a page put into a shown window, the selection change and the
// keystroke keys typed into the active window; both sides are timed alike, from the key reaching the
// window (or the page's making) to the window's last paint (bench::PaintClock). The keystroke's
// QTextEdit holds the same text, in the same font, at the same size as the page's text view. Further:
// a paste of 319 KB, its undo and redo, each way a person makes them, under 250 ms and at most 0.8×
// the QTextEdit's time each, and an undo step's cost beside the characters the view inserted to show
// a long word, against the same QTextEdit: a whole text's step within a small factor of QTextEdit's,
// a small step at QTextEdit's cost however many inserted characters lie beside it; a keystroke, and
// a key in the find bar, over 1 MB as with none told however many characters are told as inserted,
// and a paste over the whole text with 3,600 told, its undo and redo within 1.2x of the same with
// none told.

#include "bench/OnScreen.h"
#include "bench/TextAreaTyping.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "demo/pages/text/pageTextArea.h"
#include "kit/util/TextHelpers.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"
#include "platform/cocoa/appkit/text/TextEditor.h"
#include "platform/cocoa/appkit/text/TextView.h"
#include "platform/cocoa/appkit/text/detail/ShownInsertions.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/JSONItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using bench::kTextAreaHeight;
using bench::kTextAreaWidth;
using bench::megabyteOfText;
using bench::ShownTextPage;
using bench::waitForTheDictionary;

// A text beside a font list of every installed family: a window of its own, or a page put into one.
class QtTextPage final : public QWidget {
public:
    explicit QtTextPage(QWidget* window = nullptr)
        : QWidget(window) {
        resize(kTextAreaWidth, kTextAreaHeight);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_fonts = new QFontComboBox(this));
        layout->addWidget(m_edit = new QTextEdit(this));
        connect(m_edit, &QTextEdit::currentCharFormatChanged, m_fonts,
                [this](const QTextCharFormat& format) { m_fonts->setCurrentFont(format.font()); });
        m_edit->setFocus();
        show();
        if (!window)
            m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }
    QTextEdit& edit() { return *m_edit; }
    // The text, font and size of a text view's editor.
    void matchEditor(const QTextEdit& editor) { bench::matchEditor(*m_edit, editor); }

private:
    QTextEdit* m_edit;
    QFontComboBox* m_fonts;
    bool m_exposed { false };
};

// The text areas page in Qt: the sample text in a QTextEdit beside a scrolled column of the same
// controls (a font list of every installed family and its sizes, twelve options, six headings, five
// buttons, the border pop-up, two labels, two radio buttons).
class QtTextAreasPage final : public QWidget {
public:
    QtTextAreasPage(QWidget* window, const QString& sample)
        : QWidget(window) {
        resize(kTextAreaWidth, kTextAreaHeight);
        auto* row = new QHBoxLayout(this);
        auto* edit = new QTextEdit(this);
        edit->setPlainText(sample);
        row->addWidget(edit, 1);
        auto* scroll = new QScrollArea(this);
        auto* column = new QWidget;
        auto* controls = new QVBoxLayout(column);
        controls->addWidget(new QFontComboBox(column));
        auto* sizes = new QComboBox(column);
        for (const int size : QFontDatabase::standardSizes())
            sizes->addItem(QString::number(size));
        controls->addWidget(sizes);
        for (const char* heading : { "Appearance", "Automatic Options", "Image Options", "Find Options",
                                     "RTFD", "Tab aligned Text" }) {
            auto* label = new QLabel(QString::fromUtf8(heading), column);
            QFont font = label->font();
            font.setBold(true);
            font.setPointSize(font.pointSize() + 2);
            label->setFont(font);
            controls->addWidget(label);
        }
        for (int index = 0; index < 12; ++index)
            controls->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(index), column));
        for (const char* caption : { "Find", "Export", "Import", "Add", "Add Link" })
            controls->addWidget(new QPushButton(QString::fromUtf8(caption), column));
        auto* border = new QComboBox(column);
        border->addItems({ "None", "Bezel", "Groove", "Line" });
        border->insertSeparator(1);
        controls->addWidget(border);
        controls->addWidget(new QLabel(QStringLiteral("Border"), column));
        controls->addWidget(new QLabel(QStringLiteral("Doesn't like the partial toolbar"), column));
        controls->addWidget(new QRadioButton(QStringLiteral("Use Find Panel"), column));
        controls->addWidget(new QRadioButton(QStringLiteral("Use Find Bar"), column));
        scroll->setWidget(column);
        row->addWidget(scroll);
        show();
    }
};

// A shown window whose page is made afresh by each round that measures the opening.
class QtPageWindow final : public QWidget {
public:
    QtPageWindow() {
        resize(kTextAreaWidth, kTextAreaHeight);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }
    void openPage(const QString& sample) { m_page = std::make_unique<QtTextAreasPage>(this, sample); }

private:
    std::unique_ptr<QtTextAreasPage> m_page;
    bool m_exposed { false };
};

void textAreaPageOpens(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    QtPageWindow yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const QString sample = QString::fromStdString(shown.openPage().TextArea1()->Text().str());
    bench::untilIdle();
    // The first opening loads the spelling dictionary, once a process, while the page shows: the
    // rounds time the openings after it, not that load sharing their one core.
    if (!waitForTheDictionary())
        return state.SkipWithError("the spelling dictionary never loaded");
    bench::untilIdle();
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.run(
        [&] {
            shown.openPage();
            bench::untilIdle();
        },
        [&] {
            yardstick.openPage(sample);
            bench::untilIdle();
        });
    rounds.report("text areas page", "Qt text page");
}
BENCHMARK(textAreaPageOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A key typed into the active window, timed until what it set off has drawn.
void typeAndWait(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
    bench::untilIdle();
}

// The insertion point moved a line down, then up again, round after round, by the arrow keys.
void textAreaSelectionChange(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    QtTextPage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const auto area = shown.openPage().TextArea1();
    area->SetFocus();
    yardstick.edit().setPlainText(area->Text().str().c_str());
    std::int64_t round = 0;
    const auto key = [&round] { return round % 2 == 0 ? Qt::Key_Down : Qt::Key_Up; };
    std::int64_t kitFrom = 0;
    int qtFrom = 0;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.activateEachSide();
    // A key that went elsewhere (to an unfocused window) moved nothing.
    rounds.checkShown([&] { return area->SelStart() != kitFrom; },
                      [&] { return yardstick.edit().textCursor().position() != qtFrom; });
    rounds.run(
        [&] {
            kitFrom = area->SelStart();
            typeAndWait(shown.topLevel(), key());
        },
        [&] {
            qtFrom = yardstick.edit().textCursor().position();
            typeAndWait(&yardstick, key());
            ++round;
        });
    rounds.report("selection change", "Qt selection change");
}
BENCHMARK(textAreaSelectionChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Each side's Returns and other keys apart: their medians and the ratio of their sums; and the ratio of
// the medians of every key.
void reportReturnsApart(benchmark::State& state, const bench::InterleavedRounds& rounds,
                        const std::vector<bool>& isReturn) {
    std::map<std::string, std::vector<double>> times;
    for (std::size_t key = 0; key < isReturn.size(); ++key) {
        const std::string kind = isReturn[key] ? "return" : "key";
        times[kind].push_back(rounds.kitRounds()[key]);
        times["qt_" + kind].push_back(rounds.qtRounds()[key]);
    }
    for (const char* kind : { "key", "return" }) {
        const auto& kit = times[kind];
        const auto& qt = times[std::string("qt_") + kind];
        state.counters[std::string(kind) + "_median_ms"] = bench::medianOf(kit) * 1e3;
        state.counters[std::string("qt_") + kind + "_median_ms"] = bench::medianOf(qt) * 1e3;
        state.counters[std::string(kind) + "_ratio"] =
            std::accumulate(kit.begin(), kit.end(), 0.0) / std::accumulate(qt.begin(), qt.end(), 0.0);
    }
    state.counters["returns"] = double(times["return"].size());
    // The medians' ratio, which a few keys held up by another process do not move as they move the sums.
    state.counters["median_ratio"] = bench::medianOf(rounds.kitRounds()) / bench::medianOf(rounds.qtRounds());
}

// Sentences typed at the end of a megabyte with every option on (bench::kTypedSentences: words, spaces
// and the Return that ends each), a sentence a round on each side into its window already in front,
// each key timed. The ratio and medians are of every key; "return_*" are of the Returns alone, "key_*"
// of the other keys. The typist (kivo_keystroke_typist) types the same keys outside any benchmark,
// a check of this row in the same run (tools/check-keystroke-bench.sh).
void textAreaKeystrokeAtTheEndOfAMegabyte(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    QtTextPage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    const QString text = megabyteOfText();
    const auto area = bench::openWithEveryOption(shown, text).TextArea1();
    yardstick.matchEditor(shown.editor());
    // The dictionary the page's spelling loads on a thread of its own would share the first keys' core.
    if (!waitForTheDictionary())
        return state.SkipWithError("the spelling dictionary never loaded");
    const auto sentence = [](std::int64_t round) {
        return bench::kTypedSentences[std::size_t(round) % bench::kTypedSentences.size()];
    };
    std::int64_t kitTyped = 0;
    std::int64_t qtTyped = 0;
    std::vector<bool> isReturn;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.activateEachSide();
    // Each key lands at the end, where the insertion point follows it.
    rounds.checkShown([&] { return area->SelStart() == text.size() + kitTyped; },
                      [&] { return yardstick.edit().textCursor().position() == text.size() + qtTyped; });
    rounds.runRuns([&](std::int64_t round) { return std::int64_t(sentence(round).size()); },
                   [&](std::int64_t round, std::int64_t key) {
                       const char letter = sentence(round)[std::size_t(key)];
                       isReturn.push_back(letter == '\n');
                       ++kitTyped;
                       typeAndWait(shown.topLevel(), bench::typedKey(letter));
                   },
                   [&](std::int64_t round, std::int64_t key) {
                       ++qtTyped;
                       typeAndWait(&yardstick, bench::typedKey(sentence(round)[std::size_t(key)]));
                   });
    rounds.report("keystroke", "Qt keystroke");
    reportReturnsApart(state, rounds, isReturn);
}
BENCHMARK(textAreaKeystrokeAtTheEndOfAMegabyte)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2 * std::int64_t(bench::kTypedSentences.size()));

// A QTextEdit window of the same text, font and size as a text view's editor, and what the page's
// two ticks that change the view's look do to it: a bar of the formatting bar's seven buttons shown
// above the text (the text below it), and the text's background drawn or not.
class QtTickedEdit final : public QTextEdit {
public:
    explicit QtTickedEdit(const QTextEdit& editor)
        : m_bar(new QWidget(this)) {
        setFont(editor.font());
        document()->setDefaultFont(editor.document()->defaultFont());
        resize(editor.size());
        setPlainText(editor.toPlainText());
        moveCursor(QTextCursor::End);
        auto* row = new QHBoxLayout(m_bar);
        row->setContentsMargins(4, 2, 4, 2);
        for (const char* caption : { "B", "I", "U", "Left", "Center", "Right", "Justify" }) {
            auto* button = new QToolButton(m_bar);
            button->setText(QString::fromLatin1(caption));
            button->setCheckable(true);
            button->setAutoRaise(true);
            row->addWidget(button);
        }
        row->addStretch();
        showBar(true);
        show();
        m_exposed = bench::waitUntilExposed(this);
    }
    bool exposed() const { return m_exposed; }
    void showBar(bool shown) {
        m_bar->setGeometry(0, 0, width(), m_bar->sizeHint().height());
        m_bar->setVisible(shown);
        setViewportMargins(0, shown ? m_bar->height() : 0, 0, 0);
    }
    void drawBackground(bool drawn) { viewport()->setAutoFillBackground(drawn); }

private:
    QWidget* m_bar;
    bool m_exposed { false };
};

// The option ticks this benchmark times, and what a tick of it does to the Qt yardstick, where it
// has one.
struct TimedTick {
    std::int64_t option;
    const char* name;
    std::function<void(QtTickedEdit&, bool)> onQt;
};

// Each timed step's times to its last paint and its stalls (the longest turn of the event loop it
// took), by name.
struct TimedSteps {
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::vector<double>> stalls;

    // Reports each step's median and longest time and stall, and each tick's over a keystroke's: a
    // label names the ticks whose median time or stall is longer than a keystroke's.
    void report(benchmark::State& state) const {
        for (const auto& [name, taken] : times) {
            state.counters[name + "_median_ms"] = bench::medianOf(taken) * 1e3;
            state.counters[name + "_max_ms"] = *std::ranges::max_element(taken) * 1e3;
            state.counters[name + "_stall_ms"] = *std::ranges::max_element(stalls.at(name)) * 1e3;
            state.counters[name + "_stall_median_ms"] = bench::medianOf(stalls.at(name)) * 1e3;
        }
        const double key = bench::medianOf(times.at("keystroke"));
        const double keyStall = bench::medianOf(stalls.at("keystroke"));
        std::string over;
        for (const auto& [tick, taken] : times) {
            if (tick == "keystroke" || tick.ends_with("_qt"))
                continue;
            const double median = bench::medianOf(taken);
            state.counters[tick + "_per_keystroke"] = median / key;
            if (median > key || bench::medianOf(stalls.at(tick)) > keyStall)
                over += (over.empty() ? "" : ", ") + tick;
        }
        state.SetLabel(over.empty() ? "every tick within a keystroke" : "over a keystroke: " + over);
    }
};

// Options ticked off and on over a megabyte with every option on, in a light window (0) and a dark
// one (1), each tick timed to its last paint, and its stall, the ticks off ("_off") and on ("_on")
// apart. "Link Detection" and "Adaptive Color Mapping" mark the text (the option's change, then the
// margin's paragraphs marked a few a turn); "Inspector Bar" and "Draws Background" change the view's
// look, and are timed beside the same change to a QTextEdit of the same text. After each tick a key
// is typed at the end of the text in the same window, as a person types, timed alike ("keystroke").
// Goal: a tick stalls, and waits for its paint, no longer than that keystroke: only the paragraphs in
// sight are marked again at once, a check for links changes only the paragraphs holding one.
void textAreaOptionTickOverAMegabyte(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    if (!shown.exposed())
        return state.SkipWithError("the window was never exposed");
    const QString text = megabyteOfText();
    auto& page = bench::openWithEveryOption(shown, text);
    QtTickedEdit yardstick(*cocoa::appkit::textEditorOf(shown.textView()));
    if (!yardstick.exposed())
        return state.SkipWithError("the yardstick was never exposed");
    // The dictionary the page's spelling loads on a thread of its own would share the first run's core.
    if (!waitForTheDictionary())
        return state.SkipWithError("the spelling dictionary never loaded");
    if (state.range(0) == 1) {
        id dark = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")), "appearanceNamed:"_sel,
                                 Foundation::NSString("NSAppearanceNameDarkAqua"));
        objc::send<void>(objc::toId(shown.window()->Handle()), "setAppearance:"_sel, dark);
    }
    // The keys go to the page's window, in front, as they go where a person types.
    shown.topLevel()->activateWindow();
    if (!bench::runUntil([&] { return shown.topLevel()->isActiveWindow(); }, 5000))
        return state.SkipWithError("the page's window never became active");
    bench::untilIdle();
    bench::PaintClock clock;
    const TimedTick timedTicks[] = {
        { 1, "link", {} },
        { 11, "adaptive", {} },
        { 0, "inspector", [](QtTickedEdit& edit, bool on) { edit.showBar(on); } },
        { 2, "background", [](QtTickedEdit& edit, bool on) { edit.drawBackground(on); } },
    };
    TimedSteps steps;
    // Times a step in `window` to its last paint, with its stall; false when it drew nothing.
    const auto timed = [&clock, &steps](QWidget* window, const std::string& name,
                                        const std::function<void()>& step) {
        clock.start(window);
        const auto turn = std::chrono::steady_clock::now();
        step();
        double stall = bench::secondsSince(turn);
        bench::untilIdle(&stall);
        if (!clock.painted())
            return false;
        steps.times[name].push_back(clock.stop());
        steps.stalls[name].push_back(stall);
        return true;
    };
    std::string keys;
    for (const std::string_view sentence : bench::kTypedSentences)
        keys += sentence;
    std::int64_t typed = 0;
    const auto typeKey = [&] {
        QTest::keyClick(shown.topLevel()->windowHandle(),
                        bench::typedKey(keys[std::size_t(typed) % keys.size()]));
        ++typed;
    };
    for (auto _ : state) {
        double round = 0;
        for (const TimedTick& tick : timedTicks)
            for (const bool on : { false, true }) {
                const std::string name = std::string(tick.name) + (on ? "_on" : "_off");
                if (!timed(shown.topLevel(), name, [&] { page.taControls(tick.option)->setValue(on); }))
                    return state.SkipWithError((name + ": a tick drew nothing").c_str());
                round += steps.times[name].back();
                if (!timed(shown.topLevel(), "keystroke", typeKey) ||
                    page.TextArea1()->SelStart() != text.size() + typed)
                    return state.SkipWithError("a key typed after a tick did not go in at the end");
                const std::string qtName = name + "_qt";
                if (tick.onQt && !timed(&yardstick, qtName, [&] { tick.onQt(yardstick, on); }))
                    return state.SkipWithError((qtName + ": a tick drew nothing").c_str());
            }
        state.SetIterationTime(round);
    }
    steps.report(state);
}
BENCHMARK(textAreaOptionTickOverAMegabyte)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// 3,001 paragraphs of the page's sample words, 319 KB: a long text pasted from another document.
QString pastedParagraphs(const QString& sample) {
    const QStringList words = QString(sample)
                                  .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList paragraphs;
    QString paragraph;
    for (qsizetype word = 0; paragraphs.size() < 3001; ++word) {
        paragraph += words[word % words.size()];
        if (paragraph.size() < 105) {
            paragraph += QLatin1Char(' ');
            continue;
        }
        paragraphs.append(std::exchange(paragraph, QString()));
    }
    return paragraphs.join(QLatin1Char('\n'));
}

// One side of the paste benchmark: a window, the text view or QTextEdit it types into, and the
// keys a person presses, each followed by the event loop until idle.
struct PasteSide {
    PasteSide(QWidget* shownIn, QTextEdit* typedInto)
        : window(shownIn)
        , edit(typedInto) {}

    QWidget* window;
    QTextEdit* edit;
    double seconds { 0 };
    std::vector<double> rounds;

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const {
        QTest::keyClick(window->windowHandle(), key, modifiers);
        bench::untilIdle();
    }
    // The second paragraph's first 200 characters selected (untimed), where a person would drag.
    void selectBeforePaste() const {
        QTextCursor selection(edit->document());
        selection.setPosition(30);
        selection.setPosition(230, QTextCursor::KeepAnchor);
        edit->setTextCursor(selection);
        bench::untilIdle();
    }
    bool timedKey(bench::PaintClock& clock, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        clock.start(window);
        press(key, modifiers);
        if (!clock.painted())
            return false;
        rounds.push_back(clock.stop());
        seconds += rounds.back();
        return true;
    }
};

// A key a person presses, Control held unless told otherwise.
struct Chord {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
};
constexpr Chord kSelectAll { Qt::Key_A };
constexpr Chord kCut { Qt::Key_X };
constexpr Chord kPaste { Qt::Key_V };
constexpr Chord kUndo { Qt::Key_Z };
constexpr Chord kRedo { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier };

// A cut puts what it cut on the clipboard: the paragraphs are put back for the paste after it.
void pressAll(const PasteSide& side, const std::vector<Chord>& chords, const QString& pasted) {
    for (const Chord chord : chords) {
        side.press(chord.key, chord.modifiers);
        if (chord.key == kCut.key)
            QApplication::clipboard()->setText(pasted);
    }
}

// A round of the paste benchmark: the text the sides hold before the rounds, what a person selects and
// presses untimed, the key timed, and the keys that bring the text back to where the round began.
struct PasteRound {
    const char* name;
    enum { kSample, kSampleWithThePaste, kMegabyte } text;
    bool selectsPart;
    std::vector<Chord> before;
    Chord timed;
    std::vector<Chord> after;
};

// clang-format off
const PasteRound kPasteRounds[] = {
    { "into part",           PasteRound::kSample,             true,  {},                                  kPaste, { kUndo } },
    { "cut undone",          PasteRound::kSampleWithThePaste, false, { kSelectAll, kCut },                kUndo,  {} },
    { "into emptied",        PasteRound::kSample,             false, { kSelectAll, kCut },                kPaste, { kUndo, kUndo } },
    { "over all",            PasteRound::kSample,             false, { kSelectAll },                      kPaste, { kUndo } },
    { "over all undone",     PasteRound::kSample,             false, { kSelectAll, kPaste },              kUndo,  {} },
    { "over all redone",     PasteRound::kSample,             false, { kSelectAll, kPaste, kUndo },       kRedo,  { kUndo } },
    { "into emptied undone", PasteRound::kSample,             false, { kSelectAll, kCut, kPaste },        kUndo,  { kUndo } },
    { "into emptied redone", PasteRound::kSample,             false, { kSelectAll, kCut, kPaste, kUndo }, kRedo,  { kUndo, kUndo } },
    { "over 1 MB undone",    PasteRound::kMegabyte,           false, { kSelectAll, kPaste },              kUndo,  {} },
};
// clang-format on

// The text a round begins with, put in as a person would: pasted, over a selection or the whole text.
void holdBeforeTheRounds(const PasteSide& side, const PasteRound& round, const QString& pasted) {
    if (round.text == PasteRound::kSampleWithThePaste) {
        side.selectBeforePaste();
        side.press(kPaste.key);
    } else if (round.text == PasteRound::kMegabyte) {
        QApplication::clipboard()->setText(megabyteOfText());
        pressAll(side, { kSelectAll, kPaste }, pasted);
    }
    QApplication::clipboard()->setText(pasted);
}

// 319 KB of 3,001 paragraphs pasted, every option the page starts with on (spelling marks, link
// detection), in each way a person pastes, undoes and redoes a long text (kPasteRounds): over a
// selection of the page's sample text, into that text emptied by a cut, over the whole of it, each
// paste undone and redone; the text cut whole and the cut undone; a paste over 1 MB undone. Each
// timed key is timed to the window's last paint, beside a QTextEdit holding the same text in the same
// font and size doing the same. Goals: under 250 ms, and at most 0.8× the QTextEdit's time.
void textAreaPasteAndUndo(benchmark::State& state) {
    const PasteRound& round = kPasteRounds[state.range(0)];
    state.SetLabel(round.name);
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    QtTextPage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    auto& page = shown.openPage();
    page.TextArea1()->SetFocus();
    auto* editor = cocoa::appkit::textEditorOf(shown.textView());
    yardstick.matchEditor(*editor);
    // The dictionary the page's spelling loads on a thread of its own shared the first round's core.
    if (!waitForTheDictionary())
        return state.SkipWithError("the spelling dictionary never loaded");
    bench::untilIdle();
    const QString pasted = pastedParagraphs(editor->toPlainText());
    PasteSide kit { shown.topLevel(), editor };
    PasteSide qt { &yardstick, &yardstick.edit() };
    for (const PasteSide* side : { &kit, &qt })
        holdBeforeTheRounds(*side, round, pasted);
    const QString textBefore = editor->toPlainText();
    if (yardstick.edit().toPlainText() != textBefore)
        return state.SkipWithError("the two texts differ before the rounds");
    bench::PaintClock clock;
    for (auto _ : state) {
        for (PasteSide* side : { &kit, &qt }) {
            if (round.selectsPart)
                side->selectBeforePaste();
            pressAll(*side, round.before, pasted);
            const QString was = side->edit->toPlainText();
            if (!side->timedKey(clock, round.timed.key, round.timed.modifiers))
                return state.SkipWithError("a step drew nothing");
            if (side->edit->toPlainText() == was)
                return state.SkipWithError("a step changed nothing");
            pressAll(*side, round.after, pasted);
        }
        if (editor->toPlainText() != textBefore || yardstick.edit().toPlainText() != textBefore)
            return state.SkipWithError("a text did not come back to where the round began");
        state.SetIterationTime(kit.rounds.back());
    }
    bench::reportRatio(state, kit.seconds, qt.seconds);
    state.counters["median_ms"] = bench::medianOf(kit.rounds) * 1e3;
    state.counters["qt_median_ms"] = bench::medianOf(qt.rounds) * 1e3;
    state.counters["max_ms"] = *std::ranges::max_element(kit.rounds) * 1e3;
}
BENCHMARK(textAreaPasteAndUndo)
    ->DenseRange(0, std::ssize(kPasteRounds) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// One word of `millions` million letters put into the page's text view with spelling off, read from a
// file (`read`, up to 4 MB) or set as setString: sets it, which shows it broken by a thousand inserted
// zero-width spaces per million and divided every 10,000 letters: the view's editor, or nullptr when
// the word was not put in or not broken.
cocoa::appkit::TextEditor* showLongWord(ShownTextPage& shown, std::int64_t millions, bool read) {
    auto& page = shown.openPage();
    page.TextArea1()->setSpellChecking(false);
    page.TextArea1()->SetFocus();
    auto* editor = cocoa::appkit::textEditorOf(shown.textView());
    std::string word;
    for (std::int64_t letter = 0; letter < millions * 1'000'000; ++letter)
        word += char('a' + letter % 26);
    bool put = true;
    if (read) {
        const auto file = std::filesystem::temp_directory_path() / "kivo-bench-word.rtf";
        std::ofstream(file) << "{\\rtf1 " << word << "}";
        put =
            objc::send<BOOL>(shown.textView(), "readRTFDFromFile:"_sel, Foundation::NSString(file.string()));
        std::filesystem::remove(file);
    } else {
        objc::send<void>(shown.textView(), "setString:"_sel, Foundation::NSString(word));
    }
    bench::untilIdle();
    const bool broken = editor->shownInsertions().count() >= std::size_t(millions * 900);
    return put && broken ? editor : nullptr;
}

void reportSteps(benchmark::State& state, const PasteSide& kit, const PasteSide& qt,
                 const std::vector<double>& redone, const std::vector<double>& qtRedone, double inserted) {
    bench::reportRatio(state, kit.seconds, qt.seconds);
    state.counters["inserted"] = inserted;
    state.counters["undo_median_ms"] = bench::medianOf(kit.rounds) * 1e3;
    state.counters["qt_undo_median_ms"] = bench::medianOf(qt.rounds) * 1e3;
    state.counters["redo_median_ms"] = bench::medianOf(redone) * 1e3;
    state.counters["qt_redo_median_ms"] = bench::medianOf(qtRedone) * 1e3;
}

// Redoes with Ctrl+Shift+Z, timed to the window's last paint; says what went wrong, if anything.
const char* timedRedo(PasteSide& side, bench::PaintClock& clock, std::vector<double>& times) {
    clock.start(side.window);
    side.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    if (!clock.painted())
        return "a redo drew nothing";
    times.push_back(clock.stop());
    return nullptr;
}

// Shows the word of a million letters per argument (showLongWord) beside its yardstick, a QTextEdit
// holding the text as the view shows it, breaks included, and runs `round` on each side per
// iteration, with the list its redo times go to; a round says what went wrong, if anything, and
// leaves its text as it found it.
template <typename Round> void runOverInsertions(benchmark::State& state, bool fromFile, Round round) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    QtTextPage yardstick;
    if (!shown.exposed() || !yardstick.exposed())
        return state.SkipWithError("a window was never exposed");
    auto* editor = showLongWord(shown, state.range(0), fromFile);
    if (!editor)
        return state.SkipWithError("the word was not shown broken");
    PasteSide kit { shown.topLevel(), editor };
    PasteSide qt { &yardstick, &yardstick.edit() };
    yardstick.matchEditor(*editor);
    bench::untilIdle();
    const std::size_t inserted = editor->shownInsertions().count();
    bench::PaintClock clock;
    std::vector<double> redone;
    std::vector<double> qtRedone;
    for (auto _ : state) {
        for (PasteSide* side : { &kit, &qt })
            if (const char* fault = round(*side, clock, side == &kit ? redone : qtRedone))
                return state.SkipWithError(fault);
        if (editor->shownInsertions().count() != inserted ||
            editor->textLength() != yardstick.edit().document()->characterCount() - 1)
            return state.SkipWithError("a text did not come back to where the round began");
        state.SetIterationTime(kit.rounds.back());
    }
    reportSteps(state, kit, qt, redone, qtRedone, double(inserted));
}

// The word read from a file; then, round after round, the whole text selected and typed over, that
// undone, and the typing redone (timed, "redo_median_ms") and undone again (timed, the iteration's
// time), each to the window's last paint.
void textAreaRedoAndUndoOverInsertions(benchmark::State& state) {
    runOverInsertions(state, true,
                      [](PasteSide& side, bench::PaintClock& clock, std::vector<double>& redone) {
                          side.press(Qt::Key_A);
                          side.press(Qt::Key_X, Qt::NoModifier);
                          side.press(Qt::Key_Z);
                          if (const char* fault = timedRedo(side, clock, redone))
                              return fault;
                          return side.timedKey(clock, Qt::Key_Z) ? nullptr : "an undo drew nothing";
                      });
}
BENCHMARK(textAreaRedoAndUndoOverInsertions)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The word set; then, round after round, a word typed at its start, the typing undone (timed, the
// iteration's time) and redone (timed, "redo_median_ms"), each to the window's last paint, and undone
// again. The step changes five letters, every inserted character lying after it: its cost is the
// yardstick's, however many there are.
void textAreaSmallStepOverInsertions(benchmark::State& state) {
    runOverInsertions(state, false,
                      [](PasteSide& side, bench::PaintClock& clock, std::vector<double>& redone) {
                          side.press(Qt::Key_Home);
                          for (const Qt::Key key : { Qt::Key_H, Qt::Key_E, Qt::Key_L, Qt::Key_L, Qt::Key_O })
                              QTest::keyClick(side.window->windowHandle(), key);
                          bench::untilIdle();
                          if (!side.timedKey(clock, Qt::Key_Z))
                              return "an undo drew nothing";
                          if (const char* fault = timedRedo(side, clock, redone))
                              return fault;
                          side.press(Qt::Key_Z);
                          return static_cast<const char*>(nullptr);
                      });
}
BENCHMARK(textAreaSmallStepOverInsertions)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The megabyte with `told` zero-width spaces spread through it, told to the view as characters
// inserted only to show the text, as a reader tells those it puts in, and the insertion point at its
// start: the page's editor.
cocoa::appkit::TextEditor& showToldMegabyte(ShownTextPage& shown, std::int64_t told) {
    auto& page = shown.openPage();
    page.TextArea1()->setSpellChecking(false);
    page.TextArea1()->SetFocus();
    auto& editor = *cocoa::appkit::textEditorOf(shown.textView());
    const QString megabyte = megabyteOfText();
    const qsizetype step = told > 0 ? megabyte.size() / told : megabyte.size();
    QString text;
    std::vector<int> positions;
    for (std::int64_t index = 0; index < told; ++index) {
        positions.push_back(int(text.size()));
        text += QChar(0x200b);
        text += QStringView(megabyte).sliced(step * index, step);
    }
    text += QStringView(megabyte).sliced(step * told);
    // One change of the whole text, the spaces told within it.
    QTextCursor all(editor.document());
    editor.shownInsertions().beginTelling(all);
    all.select(QTextCursor::Document);
    all.insertText(text);
    editor.shownInsertions().tellAtEnd(all, positions);
    editor.document()->clearUndoRedoStacks();
    editor.moveCursor(QTextCursor::Start);
    bench::untilIdle();
    return editor;
}

// The page showing the megabyte with `told` spaces told (showToldMegabyte) beside a QTextEdit of the
// same text, both insertion points at the start.
struct ToldMegabyteSides {
    explicit ToldMegabyteSides(std::int64_t told) {
        if (!exposed())
            return;
        editor = &showToldMegabyte(shown, told);
        yardstick.matchEditor(*editor);
        yardstick.edit().moveCursor(QTextCursor::Start);
    }
    bool exposed() const { return shown.exposed() && yardstick.exposed(); }

    ShownTextPage shown;
    QtTextPage yardstick;
    cocoa::appkit::TextEditor* editor { nullptr };
};

// Keys typed at the start of the megabyte with 0, 16,000 and 100,000 zero-width spaces told as
// inserted (showToldMegabyte), each timed to the last paint beside a QTextEdit holding the same text.
// Goal: as a keystroke costs at the end of the megabyte with none told, however many are.
void textAreaKeystrokeBesideToldInsertions(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ToldMegabyteSides sides(state.range(0));
    if (!sides.exposed())
        return state.SkipWithError("a window was never exposed");
    auto& [shown, yardstick, told] = sides;
    auto& editor = *told;
    if (editor.shownInsertions().count() != std::size_t(state.range(0)))
        return state.SkipWithError("the spaces were not told");
    std::int64_t typed = 0;
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.activateEachSide();
    rounds.checkShown([&] { return editor.textCursor().position() == typed + 1; },
                      [&] { return yardstick.edit().textCursor().position() == typed; });
    // Words and blanks, no Return: the key goes in at the text's start, before the told characters.
    const std::string_view words = bench::kTypedSentences[0].substr(0, bench::kTypedSentences[0].size() - 1);
    const auto key = [&] { return bench::typedKey(words[std::size_t(typed) % words.size()]); };
    rounds.run([&] { typeAndWait(shown.topLevel(), key()); },
               [&] {
                   typeAndWait(&yardstick, key());
                   ++typed;
               });
    rounds.report("keystroke", "Qt keystroke");
    state.counters["told"] = double(editor.shownInsertions().count());
}
BENCHMARK(textAreaKeystrokeBesideToldInsertions)
    ->Arg(0)
    ->Arg(16'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// A search field above a QTextEdit page's text that searches as it is typed in, from where the
// selection starts.
void addQtFindField(QtTextPage& page) {
    auto* field = new QLineEdit(&page);
    static_cast<QVBoxLayout*>(page.layout())->insertWidget(0, field);
    QTextEdit& edit = page.edit();
    QObject::connect(field, &QLineEdit::textEdited, &page, [&edit](const QString& text) {
        QTextCursor start = edit.textCursor();
        start.setPosition(start.selectionStart());
        edit.setTextCursor(start);
        edit.find(text);
    });
    field->setFocus();
    bench::untilIdle();
}

// A letter typed over the find bar's field as a person searches, with 0, 16,000 and 100,000 zero-
// width spaces told in the megabyte (showToldMegabyte), timed to the last paint beside a QLineEdit
// searching a QTextEdit of the same text at each key. Goal: within what a keystroke costs.
void textAreaFindBarKeystrokeBesideToldInsertions(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ToldMegabyteSides sides(state.range(0));
    if (!sides.exposed())
        return state.SkipWithError("a window was never exposed");
    auto& [shown, yardstick, told] = sides;
    auto& editor = *told;
    addQtFindField(yardstick);
    objc::send<void>(shown.textView(), "setUsesFindBar:"_sel, YES);
    objc::send<void>(shown.textView(), "performFindPanelAction:"_sel, id(nil));
    bench::untilIdle();
    constexpr std::string_view kLetters = "loremipsudtacngh";
    std::int64_t typed = 0;
    const auto letter = [&] {
        return Qt::Key(Qt::Key_A + (kLetters[std::size_t(typed) % kLetters.size()] - 'a'));
    };
    bench::InterleavedRounds rounds(state, shown.topLevel(), &yardstick);
    rounds.activateEachSide();
    // Each letter is found, and selected, in the text's first lines.
    rounds.checkShown([&] { return editor.textCursor().selectedText().size() == 1; },
                      [&] { return yardstick.edit().textCursor().selectedText().size() == 1; });
    rounds.run(
        [&] {
            QTest::keyClick(shown.topLevel()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            typeAndWait(shown.topLevel(), letter());
        },
        [&] {
            QTest::keyClick(yardstick.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            typeAndWait(&yardstick, letter());
            ++typed;
        });
    rounds.report("find bar keystroke", "Qt find keystroke");
}
BENCHMARK(textAreaFindBarKeystrokeBesideToldInsertions)
    ->Arg(0)
    ->Arg(16'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// The whole megabyte selected and 100,000 short lines pasted over it (timed), the paste undone
// (timed, the iteration's time) and redone (timed), each to the window's last paint, and undone
// again; with 0 and 3,600 zero-width spaces told in the megabyte (showToldMegabyte), beside a
// QTextEdit of the same text doing the same. Goal: with 3,600 told, within 1.2x of the steps with
// none told.
void textAreaWholeTextPastedOverToldInsertions(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ToldMegabyteSides sides(state.range(0));
    if (!sides.exposed())
        return state.SkipWithError("a window was never exposed");
    auto& [shown, yardstick, toldIn] = sides;
    auto& editor = *toldIn;
    QStringList lines;
    for (int line = 0; line < 100'000; ++line)
        lines.append(QStringLiteral("line %1").arg(line));
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    PasteSide kit { shown.topLevel(), &editor };
    PasteSide qt { &yardstick, &yardstick.edit() };
    bench::untilIdle();
    const std::size_t told = editor.shownInsertions().count();
    bench::PaintClock clock;
    std::vector<double> pasted;
    std::vector<double> qtPasted;
    std::vector<double> redone;
    std::vector<double> qtRedone;
    for (auto _ : state) {
        for (PasteSide* side : { &kit, &qt }) {
            const bool isKit = side == &kit;
            side->press(Qt::Key_A);
            if (!side->timedKey(clock, Qt::Key_V))
                return state.SkipWithError("a paste drew nothing");
            (isKit ? pasted : qtPasted).push_back(side->rounds.back());
            side->rounds.pop_back();
            if (side->edit->document()->blockCount() < 100'000)
                return state.SkipWithError("the lines were not pasted");
            if (!side->timedKey(clock, Qt::Key_Z))
                return state.SkipWithError("an undo drew nothing");
            if (const char* fault = timedRedo(*side, clock, isKit ? redone : qtRedone))
                return state.SkipWithError(fault);
            side->press(Qt::Key_Z);
        }
        if (editor.shownInsertions().count() != told ||
            editor.textLength() != yardstick.edit().document()->characterCount() - 1)
            return state.SkipWithError("a text did not come back to where the round began");
        state.SetIterationTime(kit.rounds.back());
    }
    reportSteps(state, kit, qt, redone, qtRedone, double(told));
    state.counters["paste_median_ms"] = bench::medianOf(pasted) * 1e3;
    state.counters["qt_paste_median_ms"] = bench::medianOf(qtPasted) * 1e3;
}
BENCHMARK(textAreaWholeTextPastedOverToldInsertions)
    ->Arg(0)
    ->Arg(3'600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A megabyte and ten images, written as a package and read back.
void textAreaRTFDWriteAndRead(benchmark::State& state) {
    objc::AutoreleasePool pool;
    ShownTextPage shown;
    if (!shown.exposed())
        return state.SkipWithError("the window was never exposed");
    shown.openPage().TextArea1()->setText(megabyteOfText().toStdString());
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QTextCursor cursor(cocoa::appkit::textEditorOf(shown.textView())->document());
    for (int index = 0; index < 10; ++index) {
        cursor.setPosition(index * 100000);
        cursor.insertImage(image);
    }
    const auto package = std::filesystem::temp_directory_path() / "kivo-bench.rtfd";
    id path = Foundation::NSString(package.string());
    double writing = 0;
    double reading = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!objc::send<BOOL>(shown.textView(), "writeRTFDToFile:atomically:"_sel, path, YES))
            return state.SkipWithError("the package was not written");
        writing += bench::secondsSince(start);
        start = std::chrono::steady_clock::now();
        if (!objc::send<BOOL>(shown.textView(), "readRTFDFromFile:"_sel, path))
            return state.SkipWithError("the package was not read");
        reading += bench::secondsSince(start);
        state.SetIterationTime(bench::secondsSince(start));
    }
    std::filesystem::remove_all(package);
    state.counters["write_ms"] = writing * 1e3 / double(state.iterations());
    state.counters["read_ms"] = reading * 1e3 / double(state.iterations());
}
BENCHMARK(textAreaRTFDWriteAndRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
