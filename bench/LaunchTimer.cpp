// Times a program's launch until its first top-level window is mapped and until that window's first
// paint has covered it, for tools/measure-startup.sh:
//
//     kivo_launch_timer [--core N] program [arguments...]
//
// prints "<map ms> <paint ms> <processor ms at the map> <processor ms at the paint> <resident kB>
// <page faults at the map> <page faults at the paint>": the wall time from just before the program
// starts until the display reports its window mapped, and until the pixels the program drew into it
// have covered the whole window (what a person first sees of its content); the processor time its
// threads had used by each; its resident set a second later; and the minor page faults it took
// until each (which a virtual machine can make forty times dearer than bare hardware does). With
// --core the program runs pinned to that processor. The program's standard output is discarded;
// its standard error is the timer's.
//
// The timer listens on the display instead of asking it over and over: a polling tool started every
// few milliseconds took 10 to 50 ms a question on a busy virtual display, which blurred every figure
// by as much and loaded the display both programs talk to. It hears of every top-level window the
// moment it is made, and from then on of every rectangle drawn into it (the DAMAGE extension), so no
// paint can come before it listens. The program is stopped the moment its paint is complete, so its
// processor time is read there, not after the work that follows.
//
// Exit status: 0 with a figure; 1 when the program ended or did not show and paint a window within a
// minute.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Asks the display for the making, maps and sizes of the root window's children. The round trip
// makes sure the request took effect before the program starts.
void watchTopLevels(xcb_connection_t* connection, xcb_window_t root) {
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// The first event number of the DAMAGE extension; nullopt when the display lacks it.
std::optional<uint8_t> startDamage(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present)
        return std::nullopt;
    free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    return extension->first_event;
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

// A moment of the launch: when it came, and the processor time and page faults by then.
struct Moment {
    std::chrono::duration<double, std::milli> wall {};
    double processor { 0 };
    long faults { 0 };
};

Moment momentOf(pid_t program, Clock::time_point start);

// Follows the program's top-level windows: each gets a damage record when it is made, so every
// rectangle drawn into it is reported; the first one mapped is the one timed, until what was drawn
// into it since the map covers it.
class LaunchWatch {
public:
    LaunchWatch(xcb_connection_t* connection, uint8_t damageEvent, pid_t program, Clock::time_point start)
        : m_connection(connection)
        , m_damageEvent(damageEvent)
        , m_program(program)
        , m_start(start) {}

    // Handles one event; true once the first window's first paint is complete.
    bool handle(const xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY)
            made(*reinterpret_cast<const xcb_create_notify_event_t*>(event));
        else if (type == XCB_MAP_NOTIFY)
            mapped(*reinterpret_cast<const xcb_map_notify_event_t*>(event));
        else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY)
            return drawn(*reinterpret_cast<const xcb_damage_notify_event_t*>(event));
        return false;
    }

    const std::optional<Moment>& map() const { return m_map; }

private:
    void made(const xcb_create_notify_event_t& event) {
        if (event.override_redirect)
            return;
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), event.window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_connection);
    }

    void mapped(const xcb_map_notify_event_t& event) {
        if (m_map || event.override_redirect)
            return;
        m_window = event.window;
        m_map = momentOf(m_program, m_start);
    }

    bool drawn(const xcb_damage_notify_event_t& event) {
        if (!m_map || event.drawable != m_window)
            return false;
        const int left = std::min<int>(event.area.x, m_covered.x);
        const int top = std::min<int>(event.area.y, m_covered.y);
        const int right = std::max(event.area.x + event.area.width, m_covered.x + m_covered.width);
        const int bottom = std::max(event.area.y + event.area.height, m_covered.y + m_covered.height);
        m_covered = m_covered.width == 0 ? event.area
                                         : xcb_rectangle_t { int16_t(left), int16_t(top),
                                                             uint16_t(right - left), uint16_t(bottom - top) };
        return m_covered.x <= 0 && m_covered.y <= 0 &&
               m_covered.x + m_covered.width >= event.geometry.width &&
               m_covered.y + m_covered.height >= event.geometry.height;
    }

    xcb_connection_t* m_connection;
    uint8_t m_damageEvent;
    pid_t m_program;
    Clock::time_point m_start;
    xcb_window_t m_window { XCB_NONE };
    std::optional<Moment> m_map;
    xcb_rectangle_t m_covered { 0, 0, 0, 0 };
};

enum class Outcome { Painted, Ended, Unpainted };

// Waits for the first top-level window's first whole paint, for the program's end (then reaped), or a
// minute.
Outcome waitForPaint(xcb_connection_t* connection, LaunchWatch& watch, pid_t program) {
    const auto deadline = Clock::now() + std::chrono::minutes(1);
    pollfd display { xcb_get_file_descriptor(connection), POLLIN, 0 };
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool painted = watch.handle(event);
            free(event);
            if (painted)
                return Outcome::Painted;
        }
        if (waitpid(program, nullptr, WNOHANG) != 0)
            return Outcome::Ended;
        if (xcb_connection_has_error(connection))
            return Outcome::Unpainted;
        poll(&display, 1, 20);
    }
    return Outcome::Unpainted;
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

Moment momentOf(pid_t program, Clock::time_point start) {
    return Moment { Clock::now() - start, processorMilliseconds(program), minorFaults(program) };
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
    const std::optional<uint8_t> damageEvent = startDamage(connection);
    if (!damageEvent) {
        std::fprintf(stderr, "kivo_launch_timer: the display has no DAMAGE extension\n");
        return 1;
    }
    watchTopLevels(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);

    const auto start = Clock::now();
    const pid_t program = fork();
    if (program == 0)
        runProgram(*options);
    LaunchWatch watch(connection, *damageEvent, program, start);
    if (const Outcome outcome = waitForPaint(connection, watch, program); outcome != Outcome::Painted) {
        std::fprintf(stderr,
                     "kivo_launch_timer: %s ended or did not show and paint a window within a minute\n",
                     options->program[0]);
        if (outcome == Outcome::Unpainted)
            stop(program);
        return 1;
    }
    const std::chrono::duration<double, std::milli> painted = Clock::now() - start;
    kill(program, SIGSTOP);
    const Moment paint { painted, processorMilliseconds(program), minorFaults(program) };
    kill(program, SIGCONT);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long resident = residentKilobytes(program);
    stop(program);
    const Moment& map = *watch.map();
    std::printf("%.1f %.1f %.1f %.1f %ld %ld %ld\n", map.wall.count(), paint.wall.count(), map.processor,
                paint.processor, resident, map.faults, paint.faults);
    xcb_disconnect(connection);
    return 0;
}
