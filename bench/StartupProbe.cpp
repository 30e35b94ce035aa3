// Starts one program on the X display and times it to its first window on
// the screen: bench/startup runs it on Ostrel and on a bare Qt dialog in
// turn. It watches the root window for top-level windows being mapped,
// starts the program, and notes the moment its first window and the window
// titled TITLE are mapped, with the processor time the program has used up
// to then. 300 ms later it reads the program's resident memory, ends it and
// prints one line:
//
//   <ms to first window> <ms to TITLE> <processor ms to TITLE> <resident KiB>
//
// Usage: ostrel_startup_probe TITLE PROGRAM [ARGUMENTS...]
// With --stop-at-window before TITLE the program is ended as soon as TITLE
// is mapped and nothing is measured after it (for a run under callgrind,
// which writes its counts as the program ends).

#include <xcb/xcb.h>

#include <poll.h>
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
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Generous: under callgrind on a busy machine a start takes a minute or more.
constexpr auto WindowLimit = std::chrono::minutes(5);
constexpr auto SettleTime = std::chrono::milliseconds(300);
constexpr auto PollStep = std::chrono::milliseconds(100);

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "ostrel_startup_probe: " << message << '\n';
    std::exit(1);
}

double MillisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Processor time of all the program's threads so far, from the scheduler's
// own nanosecond count: less disturbed by other work on the machine than the
// time on the wall.
double ProcessorMilliseconds(pid_t pid) {
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpuNanoseconds = 0;
        if (schedstat >> onCpuNanoseconds)
            total += double(onCpuNanoseconds) / 1e6;
    }
    return total;
}

long ResidentKibibytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    Fail("no resident size for the program");
}

std::string WindowTitle(xcb_connection_t* connection, xcb_window_t window) {
    const auto cookie = xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return {};
    const std::string title(static_cast<const char*>(xcb_get_property_value(reply)),
                            std::size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return title;
}

xcb_connection_t* WatchTopLevelWindows() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        Fail("cannot connect to the X display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* error = xcb_request_check(
        connection,
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error != nullptr)
        Fail("cannot watch the root window");
    return connection;
}

pid_t Start(char** argv) {
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        execv(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

xcb_generic_event_t* NextEvent(xcb_connection_t* connection, Clock::time_point deadline) {
    while (true) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        if (xcb_connection_has_error(connection))
            Fail("the X connection broke");
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, int(left.count()));
    }
}

struct Arrival {
    double firstWindowMs = -1;
    double titledWindowMs = -1;
    double processorMs = -1;
};

bool Ended(pid_t pid) {
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

Arrival AwaitWindow(xcb_connection_t* connection, const std::string& title, pid_t pid,
                    Clock::time_point start) {
    Arrival arrival;
    const auto deadline = start + WindowLimit;
    while (Clock::now() < deadline) {
        xcb_generic_event_t* event =
            NextEvent(connection, std::min(deadline, Clock::now() + PollStep));
        if (event == nullptr) {
            if (Ended(pid))
                Fail("the program ended before showing \"" + title + "\"");
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        std::free(event);
        if (!mapped)
            continue;
        const auto now = Clock::now();
        const double processor = ProcessorMilliseconds(pid);
        if (arrival.firstWindowMs < 0)
            arrival.firstWindowMs = MillisecondsBetween(start, now);
        if (WindowTitle(connection, window) == title) {
            arrival.titledWindowMs = MillisecondsBetween(start, now);
            arrival.processorMs = processor;
            return arrival;
        }
    }
    Fail("no window \"" + title + "\" within five minutes");
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool stopAtWindow = argc > 1 && std::strcmp(argv[1], "--stop-at-window") == 0;
    if (stopAtWindow)
        ++first;
    if (argc < first + 2)
        Fail("usage: ostrel_startup_probe [--stop-at-window] TITLE PROGRAM [ARGUMENTS...]");
    const std::string title = argv[first];

    xcb_connection_t* connection = WatchTopLevelWindows();
    const auto start = Clock::now();
    const pid_t pid = Start(argv + first + 1);
    const Arrival arrival = AwaitWindow(connection, title, pid, start);
    long resident = 0;
    if (!stopAtWindow) {
        std::this_thread::sleep_until(Clock::now() + SettleTime);
        resident = ResidentKibibytes(pid);
    }
    End(pid);
    xcb_disconnect(connection);
    std::printf("%.1f %.1f %.1f %ld\n", arrival.firstWindowMs, arrival.titledWindowMs,
                arrival.processorMs, resident);
    return 0;
}
