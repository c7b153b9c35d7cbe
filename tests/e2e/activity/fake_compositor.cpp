// A Wayland server that offers a seat and, as asked on the command line, the idle
// protocols; the test tells it on stdin when the user goes idle or comes back.
//
//   fake_compositor [ext] [kde]
//
// Prints "socket <name>" once it listens, then one line per request it gets
// ("ext-notification <timeout>", "kde-timeout <timeout>", "released") and "ok" after
// each command. Commands: "idle", "resume", "quit".
#include <wayland-server.h>

#include "ext-idle-notify-v1-server-protocol.h"
#include "idle-server-protocol.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// State shared by the protocol callbacks and the stdin commands. The lists hold live resources
// only: each is added when created and taken out by its destroy callback.
struct Server {
    wl_display *display = nullptr;
    std::vector<wl_resource *> extNotifications;
    std::vector<wl_resource *> kdeTimeouts;
};
Server server;

// Flushed at once, because stdout into a pipe is block-buffered and a test waiting for the line
// would hang.
void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void forget(std::vector<wl_resource *> &list, wl_resource *resource)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == resource) {
            list.erase(it);
            return;
        }
    }
}

// Destroying a resource also runs the destroy callback set with its implementation, which is how
// the lists learn of it.
void destroyResource(wl_client *, wl_resource *resource) { wl_resource_destroy(resource); }

// The seat is only a handle the idle requests name.
void seatGetDevice(wl_client *, wl_resource *, uint32_t) {}
const struct wl_seat_interface SeatImpl = {seatGetDevice, seatGetDevice, seatGetDevice, destroyResource};

// Runs once for each bind by a client, so every bind gets its own resource under the id the client
// chose.
void bindSeat(wl_client *client, void *, uint32_t version, uint32_t id)
{
    wl_resource *resource = wl_resource_create(client, &wl_seat_interface, int(version), id);
    wl_resource_set_implementation(resource, &SeatImpl, nullptr, nullptr);
}

const struct ext_idle_notification_v1_interface ExtNotificationImpl = {destroyResource};

// Called when the client destroys the notification and also when the client disconnects, so
// "released" is printed in both cases. Without the removal, the next command would send to a freed
// resource.
void extNotificationGone(wl_resource *resource)
{
    forget(server.extNotifications, resource);
    say("released");
}

// The timeout is only printed: no timer is started, and idleness comes solely from the commands.
// The seat is ignored.
void extGetNotification(wl_client *client, wl_resource *notifier, uint32_t id, uint32_t timeout, wl_resource *)
{
    wl_resource *resource = wl_resource_create(client, &ext_idle_notification_v1_interface,
                                               wl_resource_get_version(notifier), id);
    wl_resource_set_implementation(resource, &ExtNotificationImpl, nullptr, extNotificationGone);
    server.extNotifications.push_back(resource);
    say("ext-notification " + std::to_string(timeout));
}

const struct ext_idle_notifier_v1_interface ExtNotifierImpl = {destroyResource, extGetNotification};

void bindExt(wl_client *client, void *, uint32_t version, uint32_t id)
{
    wl_resource *resource = wl_resource_create(client, &ext_idle_notifier_v1_interface, int(version), id);
    wl_resource_set_implementation(resource, &ExtNotifierImpl, nullptr, nullptr);
}

// Only reported; it does not send a resume to the client.
void kdeSimulateActivity(wl_client *, wl_resource *) { say("simulated-activity"); }
const struct org_kde_kwin_idle_timeout_interface KdeTimeoutImpl = {destroyResource, kdeSimulateActivity};

void kdeTimeoutGone(wl_resource *resource)
{
    forget(server.kdeTimeouts, resource);
    say("released");
}

// Same pattern as the ext request, but here the seat comes before the timeout in the argument
// list.
void kdeGetTimeout(wl_client *client, wl_resource *idle, uint32_t id, wl_resource *, uint32_t timeout)
{
    wl_resource *resource = wl_resource_create(client, &org_kde_kwin_idle_timeout_interface,
                                               wl_resource_get_version(idle), id);
    wl_resource_set_implementation(resource, &KdeTimeoutImpl, nullptr, kdeTimeoutGone);
    server.kdeTimeouts.push_back(resource);
    say("kde-timeout " + std::to_string(timeout));
}

const struct org_kde_kwin_idle_interface KdeIdleImpl = {kdeGetTimeout};

void bindKde(wl_client *client, void *, uint32_t version, uint32_t id)
{
    wl_resource *resource = wl_resource_create(client, &org_kde_kwin_idle_interface, int(version), id);
    wl_resource_set_implementation(resource, &KdeIdleImpl, nullptr, nullptr);
}

// Input not yet ended by a newline, kept between reads because a read may stop in the middle of a
// command.
std::string pendingInput;

int onStdin(int fd, uint32_t, void *)
{
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // End of input or a read error stops the server, so it does not outlive the test that started
    // it.
    if (n <= 0) {
        wl_display_terminate(server.display);
        return 0;
    }
    pendingInput.append(buffer, size_t(n));
    // One read may carry several commands: "idle\nres" runs idle and leaves "res" for the next
    // read.
    for (size_t end; (end = pendingInput.find('\n')) != std::string::npos;) {
        const std::string command = pendingInput.substr(0, end);
        pendingInput.erase(0, end + 1);
        if (command == "idle") {
            for (wl_resource *r : server.extNotifications)
                ext_idle_notification_v1_send_idled(r);
            for (wl_resource *r : server.kdeTimeouts)
                org_kde_kwin_idle_timeout_send_idle(r);
        } else if (command == "resume") {
            for (wl_resource *r : server.extNotifications)
                ext_idle_notification_v1_send_resumed(r);
            for (wl_resource *r : server.kdeTimeouts)
                org_kde_kwin_idle_timeout_send_resumed(r);
        } else if (command == "quit") {
            // This only asks the event loop to stop; the rest of this function still runs, so quit
            // is answered with "ok" too.
            wl_display_terminate(server.display);
        }
        // Events are buffered for each client. Flushing here hands them to the sockets before the
        // test reads "ok". Unknown commands are acknowledged as well.
        wl_display_flush_clients(server.display);
        say("ok");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    server.display = wl_display_create();
    // Takes the first free wayland-N name, so the server can run beside a real compositor; the
    // test learns the name from the "socket" line.
    const char *socket = wl_display_add_socket_auto(server.display);
    if (!socket) {
        std::fprintf(stderr, "fake_compositor: cannot listen (is XDG_RUNTIME_DIR set?)\n");
        return 1;
    }
    // The seat is offered whatever the arguments, since the idle requests of both protocols name
    // one.
    wl_global_create(server.display, &wl_seat_interface, 1, nullptr, bindSeat);
    // Without arguments no idle protocol is offered; unknown words are skipped.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "ext") == 0)
            wl_global_create(server.display, &ext_idle_notifier_v1_interface, 1, nullptr, bindExt);
        else if (std::strcmp(argv[i], "kde") == 0)
            wl_global_create(server.display, &org_kde_kwin_idle_interface, 1, nullptr, bindKde);
    }
    // Commands arrive through the same event loop as the client requests, so everything runs on
    // one thread and the lists need no lock.
    wl_event_loop_add_fd(wl_display_get_event_loop(server.display), STDIN_FILENO, WL_EVENT_READABLE, onStdin, nullptr);
    say(std::string("socket ") + socket);
    // Blocks until a quit command or the end of input.
    wl_display_run(server.display);
    // Clients go before the display, which does not destroy them itself. Their remaining
    // notifications are destroyed here, so "released" lines can still follow the last "ok".
    wl_display_destroy_clients(server.display);
    wl_display_destroy(server.display);
    return 0;
}
