// Starts a program again and again and measures how long it takes until a viewable
// top-level window with the given title exists on the X display.
//
//   bench_startup_probe <runs> <title> <program> [args...]
//
// Prints each run and the median in milliseconds. The program is killed after each run.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Searches the window tree depth first. The root comes in at depth 0 and is not compared; windows
// at depths 1 to 3 are, so a titled window is still found when a window manager has put it inside
// a frame. A window whose name differs still has its children searched.
bool hasViewable(Display *display, Window window, const std::string &title, int depth)
{
    XWindowAttributes attributes{};
    if (depth > 0 && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        char *name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            const bool match = title == name;
            XFree(name);
            if (match)
                return true;
        }
    }
    // Windows at depth 3 have been compared by now, but their children are not listed, which
    // bounds the cost of one poll.
    if (depth > 2)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    // The loop ends through its condition, not a return, so the child list is freed on a match
    // too.
    for (unsigned i = 0; i < count && !found; ++i)
        found = hasViewable(display, children[i], title, depth + 1);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <runs> <title> <program> [args...]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string title = argv[2];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // Taken before the fork, so the figure includes creating the process and loading the
        // program.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // argv ends with a null pointer, so its tail serves as the child's argument list as it
            // is. execv does not search PATH.
            execv(argv[3], argv + 3);
            _exit(127);
        }
        // Stays -1 when nothing matches within ten seconds; such a run is printed but kept out of
        // the median.
        double ms = -1;
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
            // The whole display is searched, not just the child's windows, so no other window may
            // carry this title.
            if (hasViewable(display, DefaultRootWindow(display), title, 0)) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        std::printf("run %d: %.1f ms\n", run + 1, ms);
        if (ms >= 0)
            times.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    XCloseDisplay(display);
    if (times.empty())
        return 1;
    std::sort(times.begin(), times.end());
    // An even count gives the upper of the two middle values: with 4 times, index 2, the third
    // smallest.
    std::printf("median: %.1f ms over %zu runs\n", times[times.size() / 2], times.size());
    return 0;
}
