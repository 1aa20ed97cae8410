// Spelling dictionaries that cost the loader most for their size: one word repeated 100,000 times,
// 1 MB of empty lines, 100,000 entries of one word under different flags, 200,000 distinct words
// under a count of 1, 200,000 distinct words in one chain of the library's hash table (a byte above
// 0x7F among its first four wipes out those before it: "abcé", "abdé"...), and the installed
// American English one for scale.
// `spellDictionaryLoad` times the platform's load; `spellLibraryAsGiven` gives the library the word
// list as it stands (what the load did before it prepared the list), at smaller sizes, since it
// grows with the square: 100,000 repeats take close to a minute on a busy machine. Goal: every load
// within about a second. Peak resident memory is reported as `peak_rss_MB`: run one case per
// process (--benchmark_filter) to read it for that case.

#include "bench/OnScreen.h"
#include "platform/cocoa/appkit/text/SpellDictionary.h"

#include <benchmark/benchmark.h>
#include <hunspell/hunspell.hxx>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

enum class WordListCase { RepeatedWord, EmptyLines, Homonyms, UndercountedWords, WordsInOneChain, Installed };

// The `index`th word of three letters or digits before "é".
std::string wordInOneChain(int index) {
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string word;
    for (int place = 0; place < 3; ++place, index /= int(alphabet.size()))
        word += alphabet[std::size_t(index) % alphabet.size()];
    return word + "\u00E9";
}

// The word list of a case, `entries` lines under a count of 1.
std::string wordListOf(WordListCase kind, int entries) {
    std::string list = "1\n";
    for (int i = 0; i < entries; ++i) {
        if (kind == WordListCase::RepeatedWord)
            list += 'a';
        else if (kind == WordListCase::Homonyms)
            list.append("world/").append(std::to_string(i));
        else if (kind == WordListCase::UndercountedWords)
            list.append("w").append(std::to_string(i));
        else if (kind == WordListCase::WordsInOneChain)
            list.append(wordInOneChain(i));
        list += '\n';
    }
    return list;
}

// The files' common name ("<base>.aff", "<base>.dic").
fs::path dictionaryFiles(WordListCase kind, int entries) {
    if (kind == WordListCase::Installed)
        return "/usr/share/hunspell/en_US";
    const fs::path folder = fs::temp_directory_path() / "kivo-bench-dictionaries";
    fs::create_directories(folder);
    const fs::path base = folder / ("case" + std::to_string(int(kind)) + "-" + std::to_string(entries));
    std::ofstream(fs::path(base).replace_extension(".aff"), std::ios::binary) << "SET UTF-8\nFLAG num\n";
    std::ofstream(fs::path(base).replace_extension(".dic"), std::ios::binary) << wordListOf(kind, entries);
    return base;
}

template <class Load> void timeDictionaryLoad(benchmark::State& state, Load load) {
    const auto kind = WordListCase(state.range(0));
    const fs::path base = dictionaryFiles(kind, int(state.range(1)));
    if (!fs::exists(fs::path(base).replace_extension(".dic")))
        return state.SkipWithError("no dictionary installed");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        state.counters["loaded"] = load(base);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_rss_MB"] = bench::peakResidentMegabytes();
}

void spellDictionaryLoad(benchmark::State& state) {
    timeDictionaryLoad(state, [](const fs::path& base) {
        return cocoa::appkit::SpellDictionary::load(QString::fromStdString(base.string())) != nullptr;
    });
}
BENCHMARK(spellDictionaryLoad)
    ->ArgNames({ "case", "entries" })
    ->Args({ int(WordListCase::RepeatedWord), 100'000 })
    ->Args({ int(WordListCase::EmptyLines), 1 << 20 })
    ->Args({ int(WordListCase::Homonyms), 100'000 })
    ->Args({ int(WordListCase::UndercountedWords), 200'000 })
    ->Args({ int(WordListCase::WordsInOneChain), 200'000 })
    ->Args({ int(WordListCase::Installed), 0 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void spellLibraryAsGiven(benchmark::State& state) {
    timeDictionaryLoad(state, [](const fs::path& base) {
        Hunspell library(fs::path(base).replace_extension(".aff").c_str(),
                         fs::path(base).replace_extension(".dic").c_str());
        return !library.get_dict_encoding().empty();
    });
}
BENCHMARK(spellLibraryAsGiven)
    ->ArgNames({ "case", "entries" })
    ->Args({ int(WordListCase::RepeatedWord), 10'000 })
    ->Args({ int(WordListCase::RepeatedWord), 20'000 })
    ->Args({ int(WordListCase::EmptyLines), 10'000 })
    ->Args({ int(WordListCase::EmptyLines), 20'000 })
    ->Args({ int(WordListCase::Homonyms), 20'000 })
    ->Args({ int(WordListCase::UndercountedWords), 200'000 })
    ->Args({ int(WordListCase::WordsInOneChain), 20'000 })
    ->Args({ int(WordListCase::Installed), 0 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
