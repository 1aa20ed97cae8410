// Times a program's launch until its first top-level window is mapped and until that window's first
// paint has covered it, for tools/measure-startup.sh:
//
//     kivo_launch_timer [--core N] [--drawn X,Y,W,H]... program [arguments...]
//
// prints "<map ms> <paint ms> <processor ms at the map> <processor ms at the paint> <resident kB>
// <page faults at the map> <page faults at the paint> <final look ms>": the wall time from just
// before the program starts until the display reports its window mapped, and until the pixels the
// program drew into it have covered the whole window (what a person first sees of its content); the
// processor time its threads had used by each; its resident set a second after the paint; the minor
// page faults it took until each (which a virtual machine can make forty times dearer than bare
// hardware does); and the wall time until the last drawing into the window before it settled (the
// final look: a window that painted inactive paints again once the display's activation reaches
// it). The window has settled when nothing was drawn into it, and it was given no focus, for
// kSettled. With --core the program runs pinned to that processor. Each --drawn rectangle of the
// window (pixels from its top left) must hold a drawn picture once it settled, not one flat colour,
// so a program whose views did not draw gives no figure. The program's standard output is
// discarded; its standard error is the timer's.
//
// The timer listens on the display instead of asking it over and over: a polling tool started every
// few milliseconds took 10 to 50 ms a question on a busy virtual display, which blurred every figure
// by as much and loaded the display both programs talk to. It hears of every top-level window the
// moment it is made, and from then on of every rectangle drawn into it (the DAMAGE extension), so no
// paint can come before it listens. The program is stopped the moment its paint is complete, so its
// processor time is read there, not after the work that follows.
//
// Exit status: 0 with a figure; 1 when the program ended or did not show and paint a window within a
// minute, did not settle within kSettleLimit of its paint, or left a --drawn rectangle flat.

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
#include <unordered_set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Quiet for this long after the paint, the last drawing and the focus, the window has its final look:
// longer than the gap between the paint and the activation's repaint on a busy machine, shorter than
// half a text caret's blink.
constexpr auto kSettled = std::chrono::milliseconds(300);
constexpr auto kSettleLimit = std::chrono::seconds(5);

struct Options {
    std::optional<int> core;
    std::vector<xcb_rectangle_t> drawn;
    char** program = nullptr;
};

std::optional<xcb_rectangle_t> parseRectangle(const char* text) {
    int x = 0, y = 0, width = 0, height = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &width, &height) != 4 || width <= 0 || height <= 0)
        return std::nullopt;
    return xcb_rectangle_t { int16_t(x), int16_t(y), uint16_t(width), uint16_t(height) };
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    int next = 1;
    for (; next + 1 < argc && std::strncmp(argv[next], "--", 2) == 0; next += 2) {
        if (std::strcmp(argv[next], "--core") == 0)
            options.core = std::atoi(argv[next + 1]);
        else if (const auto rectangle = parseRectangle(argv[next + 1]);
                 rectangle && std::strcmp(argv[next], "--drawn") == 0)
            options.drawn.push_back(*rectangle);
        else
            return std::nullopt;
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
// rectangle drawn into it is reported, and its focus changes are heard; the first one mapped is the
// one timed, until what was drawn into it since the map covers it, and then until it settles.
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
        else if (type == XCB_FOCUS_IN)
            focused(*reinterpret_cast<const xcb_focus_in_event_t*>(event));
        else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY)
            return drawn(*reinterpret_cast<const xcb_damage_notify_event_t*>(event));
        return false;
    }

    const std::optional<Moment>& map() const { return m_map; }
    xcb_window_t window() const { return m_window; }
    // When the window was last drawn into; the last drawing, the focus or the paint, whichever came
    // last, starts the quiet it settles in.
    Clock::time_point lastDrawn() const { return m_lastDrawn; }
    Clock::time_point lastChange() const { return std::max(m_lastDrawn, m_focused); }

private:
    void made(const xcb_create_notify_event_t& event) {
        if (event.override_redirect)
            return;
        xcb_damage_create(m_connection, xcb_generate_id(m_connection), event.window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // Heard from its making on: a program may give its window the focus as the map is reported.
        const uint32_t mask = XCB_EVENT_MASK_FOCUS_CHANGE;
        xcb_change_window_attributes(m_connection, event.window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }

    void focused(const xcb_focus_in_event_t& event) {
        if (event.event == m_window)
            m_focused = Clock::now();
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
        m_lastDrawn = Clock::now();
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
    Clock::time_point m_lastDrawn;
    Clock::time_point m_focused;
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

// Whether the window shows a picture in the rectangle: text or an icon, drawn smooth, has many
// shades, where a view that did not draw leaves its window's flat background, or an edge or two.
bool holdsDrawing(xcb_connection_t* connection, xcb_window_t window, const xcb_rectangle_t& area) {
    constexpr std::size_t kShades = 16;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, area.x, area.y,
                                          area.width, area.height, ~0u),
                            nullptr);
    if (!image)
        return false;
    const uint8_t* bytes = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    std::unordered_set<uint32_t> shades;
    for (int at = 0; at + 4 <= length && shades.size() < kShades; at += 4)
        shades.insert(uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16);
    free(image);
    return shades.size() >= kShades;
}

// The first of the rectangles the window does not show a drawing in; nullopt when it shows one in
// each.
std::optional<xcb_rectangle_t> undrawnArea(xcb_connection_t* connection, xcb_window_t window,
                                           const std::vector<xcb_rectangle_t>& areas) {
    for (const xcb_rectangle_t& area : areas)
        if (!holdsDrawing(connection, window, area))
            return area;
    return std::nullopt;
}

// Follows the window's drawing after its first paint until it settles with a drawing in each of the
// areas; the area still undrawn when it kept changing past kSettleLimit, or the program ended. A
// window may cover itself with its backgrounds before its views draw into them.
std::optional<xcb_rectangle_t> waitUntilSettled(xcb_connection_t* connection, LaunchWatch& watch,
                                                pid_t program, const std::vector<xcb_rectangle_t>& areas) {
    const auto limit = Clock::now() + kSettleLimit;
    pollfd display { xcb_get_file_descriptor(connection), POLLIN, 0 };
    std::optional<xcb_rectangle_t> undrawn = areas.empty() ? std::nullopt : std::optional(areas.front());
    while (Clock::now() < limit) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            watch.handle(event);
            free(event);
        }
        if (Clock::now() - watch.lastChange() >= kSettled &&
            !(undrawn = undrawnArea(connection, watch.window(), areas)))
            return std::nullopt;
        if (waitpid(program, nullptr, WNOHANG) != 0 || xcb_connection_has_error(connection))
            break;
        poll(&display, 1, 10);
    }
    return undrawn ? undrawn : xcb_rectangle_t { 0, 0, 0, 0 };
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
        std::fprintf(stderr,
                     "usage: kivo_launch_timer [--core N] [--drawn X,Y,W,H]... program [arguments...]\n");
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
    const auto paintedAt = Clock::now();
    kill(program, SIGSTOP);
    const Moment paint { paintedAt - start, processorMilliseconds(program), minorFaults(program) };
    kill(program, SIGCONT);
    if (const auto undrawn = waitUntilSettled(connection, watch, program, options->drawn)) {
        std::fprintf(
            stderr,
            "kivo_launch_timer: %s did not settle with a drawing at %d,%d,%d,%d within %lld s of its "
            "first paint\n",
            options->program[0], undrawn->x, undrawn->y, undrawn->width, undrawn->height,
            static_cast<long long>(kSettleLimit.count()));
        stop(program);
        return 1;
    }
    const std::chrono::duration<double, std::milli> finalLook = watch.lastDrawn() - start;
    std::this_thread::sleep_until(paintedAt + std::chrono::seconds(1));
    const long resident = residentKilobytes(program);
    stop(program);
    const Moment& map = *watch.map();
    std::printf("%.1f %.1f %.1f %.1f %ld %ld %ld %.1f\n", map.wall.count(), paint.wall.count(), map.processor,
                paint.processor, resident, map.faults, paint.faults, finalLook.count());
    xcb_disconnect(connection);
    return 0;
}
