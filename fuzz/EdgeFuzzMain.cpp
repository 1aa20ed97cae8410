// The project's own fuzzer, built into the sanitizer build beside the tests (so CI compiles the code
// once): it mutates a target's inputs and keeps those that take edges no earlier input took, counted
// by the libraries' edge counters (platform/edges). It takes the options of libFuzzer that
// tools/run-fuzz.sh passes, and prints libFuzzer's closing "Done <n> runs" line:
//     kivo_fuzz <target> [-max_total_time=s] [-timeout=s] [-seed=n] [-artifact_prefix=p]
//               <corpus folder to add to> [more seed folders...]
// A finding (a sanitizer's report, an abort, an input that runs past the timeout) is written to
// <artifact_prefix>crash-<hash> or timeout-<hash> and ends the run with a failure.

#include "fuzz/Targets.h"
#include "platform/edges/EdgeCounters.h"

#include <sanitizer/common_interface_defs.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Fontconfig keeps the font cache it builds at the first text drawn for the rest of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

// Memory a reader may use, however hostile the input (as in the replay of the corpus).
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=2048";
}

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr std::size_t kEdgeSlots = 1 << 16;

struct Options {
    std::string target;
    double seconds = 600;
    unsigned timeout = 60;
    unsigned seed = 0;
    std::string artifactPrefix = "./";
    std::vector<fs::path> folders;
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "kivo_fuzz: %s\nusage: kivo_fuzz <target> [-max_total_time=s] [-timeout=s] [-seed=n] "
                 "[-artifact_prefix=p] <corpus folder> [seed folders...]\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    if (argc < 3)
        usage("a target and a corpus folder are needed");
    Options options;
    options.target = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto value = [&](const char* name) { return argument.substr(std::strlen(name)); };
        if (argument.starts_with("-max_total_time="))
            options.seconds = std::stod(value("-max_total_time="));
        else if (argument.starts_with("-timeout="))
            options.timeout = static_cast<unsigned>(std::stoul(value("-timeout=")));
        else if (argument.starts_with("-seed="))
            options.seed = static_cast<unsigned>(std::stoul(value("-seed=")));
        else if (argument.starts_with("-artifact_prefix="))
            options.artifactPrefix = value("-artifact_prefix=");
        else if (argument.starts_with("-"))
            usage(("unknown option " + argument).c_str());
        else
            options.folders.emplace_back(argument);
    }
    if (options.folders.empty())
        usage("no corpus folder");
    return options;
}

std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// The input being run, for the finding's file: written from a signal handler or the sanitizers'
// death callback, so the path's prefix is kept ready and nothing is allocated.
struct Current {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::array<char, 4096> prefix {};
    volatile std::sig_atomic_t written = 0;
};
Current s_current;

void writeFinding(const char* kind) {
    if (s_current.written || !s_current.data)
        return;
    s_current.written = 1;
    std::array<char, 4200> path {};
    std::uint64_t hash = hashOf(s_current.data, s_current.size);
    char hex[17];
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[i] = "0123456789abcdef"[hash & 15];
    hex[16] = 0;
    std::size_t length = 0;
    const char* const parts[] = { s_current.prefix.data(), kind, "-", hex };
    for (const char* part : parts)
        for (; *part && length + 1 < path.size(); ++part)
            path[length++] = *part;
    const int file = open(path.data(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        for (std::size_t done = 0; done < s_current.size;) {
            const ssize_t n = write(file, s_current.data + done, s_current.size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(file);
    }
    const char note[] = "\nkivo_fuzz: the input is written to ";
    [[maybe_unused]] auto ignored = write(STDERR_FILENO, note, sizeof note - 1);
    ignored = write(STDERR_FILENO, path.data(), length);
    ignored = write(STDERR_FILENO, "\n", 1);
}

void onDeath() {
    writeFinding("crash");
}

void onSignal(int signal) {
    writeFinding(signal == SIGALRM ? "timeout" : "crash");
    if (signal == SIGALRM) {
        const char note[] = "kivo_fuzz: an input ran past the timeout\n";
        [[maybe_unused]] auto ignored = write(STDERR_FILENO, note, sizeof note - 1);
        _exit(70);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void watchFindings(const Options& options) {
    std::snprintf(s_current.prefix.data(), s_current.prefix.size(), "%s", options.artifactPrefix.c_str());
    __sanitizer_set_death_callback(onDeath);
    for (int signal : { SIGABRT, SIGALRM, SIGSEGV, SIGBUS, SIGFPE, SIGILL })
        std::signal(signal, onSignal);
}

Bytes bytesOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return { std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>() };
}

// A hit count in AFL's classes (1, 2, 3, 4-7, 8-15, 16-31, 32-127, 128+), as one bit: an input is
// kept when it takes an edge a new number of times, not only a new edge.
std::uint8_t classOf(std::uint8_t hits) {
    if (hits < 4)
        return static_cast<std::uint8_t>(1u << (hits - 1));
    if (hits < 8)
        return 8;
    if (hits < 16)
        return 16;
    if (hits < 32)
        return 32;
    return hits < 128 ? 64 : 128;
}

class Fuzzer {
public:
    Fuzzer(const Options& options, const kivo::fuzz::Target& target)
        : m_options(options)
        , m_target(target)
        , m_random(options.seed ? options.seed : std::random_device {}()) {
        kivo::fuzz::setEdgeCounters(m_counters.data(), m_counters.size());
    }

    void loadSeeds() {
        for (const fs::path& folder : m_options.folders) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error))
                if (entry.is_regular_file())
                    m_maxSize = std::max(m_maxSize, run(bytesOf(entry.path()), true));
        }
        if (m_corpus.empty())
            run(Bytes {}, true);
        std::printf("kivo_fuzz %s: %zu seeds, %zu edges\n", m_options.target.c_str(), m_corpus.size(),
                    m_edges);
    }

    void fuzz() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_options.seconds);
        while (std::chrono::steady_clock::now() < end) {
            Bytes input = m_corpus[pick(m_corpus.size())];
            const std::size_t steps = 1 + pick(4);
            for (std::size_t i = 0; i < steps; ++i)
                mutate(input);
            if (run(input, false)) {
                write(input);
                std::printf("#%zu NEW edges: %zu corpus: %zu\n", m_runs, m_edges, m_corpus.size());
            }
        }
        std::printf("Done %zu runs in %.0f second(s)\n", m_runs, m_options.seconds);
    }

private:
    // Runs one input; answers its size when it took something new (always keeps it with `keep`).
    std::size_t run(const Bytes& input, bool keep) {
        std::fill(m_counters.begin(), m_counters.end(), 0);
        s_current.data = input.data();
        s_current.size = input.size();
        alarm(m_options.timeout);
        m_target.run({ input.data(), input.size() });
        alarm(0);
        // A report after the run (the leak check at exit) names no input: this one may be freed by then.
        s_current.data = nullptr;
        ++m_runs;
        bool isNew = false;
        for (std::size_t slot = 0; slot < m_counters.size(); ++slot) {
            if (!m_counters[slot])
                continue;
            const std::uint8_t bit = classOf(m_counters[slot]);
            if (!(m_seen[slot] & bit)) {
                m_edges += m_seen[slot] == 0;
                m_seen[slot] |= bit;
                isNew = true;
            }
        }
        if (!isNew && !keep)
            return 0;
        m_corpus.push_back(input);
        return std::max<std::size_t>(input.size(), 1);
    }

    void write(const Bytes& input) const {
        char name[17];
        std::snprintf(name, sizeof name, "%016llx",
                      static_cast<unsigned long long>(hashOf(input.data(), input.size())));
        std::ofstream(m_options.folders.front() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }

    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random);
    }
    std::uint8_t randomByte() { return static_cast<std::uint8_t>(pick(256)); }

    // One of libFuzzer's kinds of change: a bit, a byte, a boundary value, bytes inserted, erased,
    // repeated, or a piece of another input; the input stays within the largest seed's size (4 KB
    // at least).
    void mutate(Bytes& input) {
        static constexpr std::array<std::uint8_t, 8> kBoundaries { 0, 1, 0x7f, 0x80, 0xff, 0x20, '0', '\n' };
        const std::size_t limit = std::max<std::size_t>(m_maxSize, 4096);
        if (input.empty()) {
            input.push_back(randomByte());
            return;
        }
        const std::size_t at = pick(input.size());
        const std::size_t length = 1 + pick(std::min<std::size_t>(input.size() - at, 16));
        switch (pick(7)) {
        case 0:
            input[at] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:
            input[at] = randomByte();
            break;
        case 2:
            input[at] = kBoundaries[pick(kBoundaries.size())];
            break;
        case 3:
            if (input.size() + length <= limit)
                for (std::size_t i = 0; i < length; ++i)
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), randomByte());
            break;
        case 4:
            if (input.size() > length)
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
            break;
        case 5:
            if (input.size() + length <= limit) {
                const Bytes piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                                  input.begin() + static_cast<std::ptrdiff_t>(at + length));
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size())), piece.begin(),
                             piece.end());
            }
            break;
        default:
            splice(input, at);
        }
    }

    // The rest of the input from `at` on is replaced by a piece of another kept input.
    void splice(Bytes& input, std::size_t at) {
        const Bytes& other = m_corpus[pick(m_corpus.size())];
        if (other.empty())
            return;
        const std::size_t from = pick(other.size());
        input.resize(at);
        input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
    }

    const Options& m_options;
    const kivo::fuzz::Target& m_target;
    std::mt19937 m_random;
    std::array<std::uint8_t, kEdgeSlots> m_counters {};
    std::array<std::uint8_t, kEdgeSlots> m_seen {};
    std::vector<Bytes> m_corpus;
    std::size_t m_maxSize = 0;
    std::size_t m_edges = 0;
    std::size_t m_runs = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Each line reaches the log at once: a finding ends the process without flushing.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options options = parse(argc, argv);
    // Targets read files of the source tree (the demo's Info.plist), as the tests do.
    setenv("KIVO_SOURCE_DIR", KIVO_SOURCE_DIR, 0);
    kivo::fuzz::initializeOutsideTests(argv[0]);
    const kivo::fuzz::Target* target = kivo::fuzz::targetNamed(options.target);
    if (!target)
        kivo::fuzz::fail(options.target.c_str(), "no such target");
    watchFindings(options);
    Fuzzer fuzzer(options, *target);
    fuzzer.loadSeeds();
    fuzzer.fuzz();
    return 0;
}
