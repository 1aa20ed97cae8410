// Times a program's launch until its first top-level window is mapped, for tools/measure-startup.sh:
//
//     kivo_launch_timer [--core N] program [arguments...]
//
// prints "<milliseconds> <processor milliseconds> <resident kB> <page faults>": the wall time from
// just before the program starts until the display reports its window mapped, the processor time its
// threads had used by then, its resident set a second later, and the minor page faults it took until
// the map (which a virtual machine can make forty times dearer than bare hardware does). With --core
// the program runs pinned to that processor. The program's standard output is discarded; its
// standard error is the timer's.
//
// The timer listens for the map on the display instead of asking it over and over: a polling tool
// started every few milliseconds took 10 to 50 ms a question on a busy virtual display, which blurred
// every figure by as much and loaded the display both programs talk to. The program is stopped the
// moment its map arrives, so its processor time is read at the map, not after the paint that follows.
//
// Exit status: 0 with a figure; 1 when the program ended or showed no window within a minute.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::optional<int> core;
    char** program = nullptr;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    int next = 1;
    if (next + 1 < argc && std::strcmp(argv[next], "--core") == 0) {
        options.core = std::atoi(argv[next + 1]);
        next += 2;
    }
    if (next >= argc)
        return std::nullopt;
    options.program = argv + next;
    return options;
}

// Asks the display for the maps of the root window's children. The round trip makes sure the
// request took effect before the program starts.
void watchTopLevelMaps(xcb_connection_t* connection, xcb_window_t root) {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

[[noreturn]] void runProgram(const Options& options) {
    if (options.core) {
        cpu_set_t cpus;
        CPU_ZERO(&cpus);
        CPU_SET(*options.core, &cpus);
        sched_setaffinity(0, sizeof cpus, &cpus);
    }
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    execvp(options.program[0], options.program);
    std::fprintf(stderr, "kivo_launch_timer: cannot run %s: %s\n", options.program[0], std::strerror(errno));
    _exit(127);
}

bool isTopLevelMap(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    return !reinterpret_cast<const xcb_map_notify_event_t*>(event)->override_redirect;
}

enum class Outcome { Mapped, Ended, Unmapped };

// Waits for the first top-level window mapped, for the program's end (then reaped), or a minute.
Outcome waitForMap(xcb_connection_t* connection, pid_t program) {
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    pollfd display { xcb_get_file_descriptor(connection), POLLIN, 0 };
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = isTopLevelMap(event);
            free(event);
            if (mapped)
                return Outcome::Mapped;
        }
        if (waitpid(program, nullptr, WNOHANG) != 0)
            return Outcome::Ended;
        if (xcb_connection_has_error(connection))
            return Outcome::Unmapped;
        poll(&display, 1, 20);
    }
    return Outcome::Unmapped;
}

// Processor time of all the process's threads, from the scheduler's nanosecond counts.
double processorMilliseconds(pid_t pid) {
    double nanoseconds = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

// Minor page faults of the whole process: the tenth field of its stat line, counted past the command
// in parentheses, which may hold spaces and parentheses of its own.
long minorFaults(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t commandEnd = line.rfind(')');
    if (commandEnd == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(commandEnd + 1));
    std::string skipped;
    for (int field = 3; field < 10; ++field)
        fields >> skipped;
    long faults = 0;
    fields >> faults;
    return faults;
}

long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

void stop(pid_t program) {
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: kivo_launch_timer [--core N] program [arguments...]\n");
        return 1;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "kivo_launch_timer: could not connect to display\n");
        return 1;
    }
    watchTopLevelMaps(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);

    const auto start = Clock::now();
    const pid_t program = fork();
    if (program == 0)
        runProgram(*options);
    if (const Outcome outcome = waitForMap(connection, program); outcome != Outcome::Mapped) {
        std::fprintf(stderr, "kivo_launch_timer: %s ended or showed no window within a minute\n",
                     options->program[0]);
        if (outcome == Outcome::Unmapped)
            stop(program);
        return 1;
    }
    const std::chrono::duration<double, std::milli> shown = Clock::now() - start;
    kill(program, SIGSTOP);
    const double processor = processorMilliseconds(program);
    const long faults = minorFaults(program);
    kill(program, SIGCONT);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long resident = residentKilobytes(program);
    stop(program);
    std::printf("%.1f %.1f %ld %ld\n", shown.count(), processor, resident, faults);
    xcb_disconnect(connection);
    return 0;
}
