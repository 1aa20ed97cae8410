// The keystroke benchmark's check, a program of its own: it types the benchmark's sentences at the end
// of a megabyte into the text areas page, every option on, and into a bare QTextEdit of the same text,
// font and size, in one process, as a person types into the window in front, and prints what a key and
// a Return took on each side, from the key reaching the window to its last paint (bench::PaintClock).
// Outside any benchmark: no rounds, no count of the views drawn. What the benchmark's process adds
// to a key shows as a difference between its row and these figures, taken in the same run
// (tools/check-keystroke-bench.sh). The sides take whole passes in turn, kit, Qt, Qt, kit, ..., so a
// load that drifts falls on both.
//
//   kivo_keystroke_typist [passes per side, 2 by default]
//
// Ends with 1 when a window was never exposed or active, a key drew nothing, or a pass left other
// text than it typed.

#include "bench/TextAreaTyping.h"
#include "platform/objc/AutoreleasePool.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Seconds each key took, Returns apart.
struct Typed {
    std::vector<double> keys;
    std::vector<double> returns;

    std::vector<double> all() const {
        std::vector<double> every = keys;
        every.insert(every.end(), returns.begin(), returns.end());
        return every;
    }
};

double sumOf(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// Brings the window to the front and runs the loop until it is active and what that drew has drawn.
bool activated(QWidget* window) {
    window->activateWindow();
    if (!bench::runUntil([window] { return window->isActiveWindow(); }))
        return false;
    bench::untilIdle();
    return true;
}

// Types every sentence into `window`, whose text `text` tells, each key timed to its last paint.
bool typePass(QWidget* window, QTextEdit& text, Typed& typed) {
    if (!activated(window))
        return false;
    bench::PaintClock clock;
    QString expected;
    for (const std::string_view sentence : bench::kTypedSentences) {
        for (const char letter : sentence) {
            clock.start(window);
            QTest::keyClick(window->windowHandle(), bench::typedKey(letter));
            bench::untilIdle();
            if (!clock.painted())
                return false;
            (letter == '\n' ? typed.returns : typed.keys).push_back(clock.stop());
        }
        expected += QString::fromLatin1(sentence.data(), qsizetype(sentence.size()));
    }
    return text.toPlainText().endsWith(expected);
}

double slowestOf(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::ranges::max_element(values);
}

void print(const char* side, const Typed& typed) {
    std::printf("%s: %zu keys, median %.3f ms, mean %.3f ms, slowest %.3f ms; %zu Returns, median %.3f ms, "
                "slowest %.3f ms\n",
                side, typed.keys.size(), bench::medianOf(typed.keys) * 1e3,
                sumOf(typed.keys) * 1e3 / double(typed.keys.size()), slowestOf(typed.keys) * 1e3,
                typed.returns.size(), bench::medianOf(typed.returns) * 1e3, slowestOf(typed.returns) * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    objc::AutoreleasePool pool;
    bench::ShownTextPage shown;
    bench::openWithEveryOption(shown, bench::megabyteOfText());
    QTextEdit bare;
    bench::matchEditor(bare, shown.editor());
    bare.show();
    if (!shown.exposed() || !bench::waitUntilExposed(&bare) || !bench::waitForTheDictionary()) {
        std::fprintf(stderr, "a window was never exposed, or the dictionary never loaded\n");
        return 1;
    }
    Typed kit;
    Typed qt;
    for (int pass = 0; pass < 2 * passes; ++pass) {
        // Kit, Qt, Qt, kit, kit, Qt, ...
        const bool kitsTurn = (pass % 4 == 0) || (pass % 4 == 3);
        const bool typedAll =
            kitsTurn ? typePass(shown.topLevel(), shown.editor(), kit) : typePass(&bare, bare, qt);
        if (!typedAll) {
            std::fprintf(stderr,
                         "%s: a key drew nothing, the window was not active, or other text was left\n",
                         kitsTurn ? "kit" : "QTextEdit");
            return 1;
        }
    }
    print("kit", kit);
    print("QTextEdit", qt);
    // The ratios of the sums, of every key, of the keys but Returns and of the Returns; then of the
    // medians of every key.
    std::printf("ratio %.3f keys %.3f returns %.3f medians %.3f\n", sumOf(kit.all()) / sumOf(qt.all()),
                sumOf(kit.keys) / sumOf(qt.keys), sumOf(kit.returns) / sumOf(qt.returns),
                bench::medianOf(kit.all()) / bench::medianOf(qt.all()));
    return 0;
}
