/*
 * Finds the windows stacked above a given one, and asks the window manager to keep a window on
 * top, over Qt's own X11 connection. windowsAbove goes from the window to its root, climbs to the
 * top-level window that holds it, and collects the rectangles of the root's children above that.
 * setKeepAbove only sends a request, so the manager decides whether and when the order changes.
 * createWindowStacking picks the implementation by platform and returns an object in either case.
 */
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they need free, not delete.
template <typename T>
struct FreeReply {
    void operator()(T *reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

// Every request is sent before any reply is read, so one walk costs a few round
// trips however many windows there are. Errors come back in-band: a window that
// vanished meanwhile is skipped.
class X11WindowStacking final : public WindowStacking {
public:
    explicit X11WindowStacking(xcb_connection_t *connection) : m_connection(connection) {}

    // The rectangles are in root coordinates, since the measured windows are children of the root.
    // own is that of the frame if there is one, and others runs from the topmost window down. An
    // empty others means nothing visible lies above; nullopt means the order could not be found
    // out.
    std::optional<Above> windowsAbove(quintptr window) override
    {
        const xcb_window_t root = rootOf(static_cast<xcb_window_t>(window));
        const xcb_window_t top = topLevelOf(static_cast<xcb_window_t>(window), root);
        if (root == XCB_NONE || top == XCB_NONE)
            return std::nullopt;

        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr));
        if (!tree)
            return std::nullopt;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        // Children come bottom to top: the ones after ours are above it.
        int index = -1;
        for (int i = 0; i < count; ++i) {
            if (children[i] == top) {
                index = i;
                break;
            }
        }
        // The window can be gone from the root's children by now, as this is a later query than
        // the climb to top.
        if (index < 0)
            return std::nullopt;

        std::vector<xcb_window_t> candidates;
        // Our own window takes slot 0, which the loop over the replies relies on. With children A,
        // B, ours, C, D the index is 2 and the candidates become ours, D, C.
        candidates.push_back(top);
        for (int i = count - 1; i > index; --i)
            candidates.push_back(children[i]);

        std::vector<xcb_get_window_attributes_cookie_t> attributes;
        std::vector<xcb_get_geometry_cookie_t> geometries;
        // attributes[i] and geometries[i] must belong to candidates[i], so all three grow in step.
        for (xcb_window_t w : candidates) {
            attributes.push_back(xcb_get_window_attributes(m_connection, w));
            geometries.push_back(xcb_get_geometry(m_connection, w));
        }

        Above result;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            Reply<xcb_get_window_attributes_reply_t> attr(
                xcb_get_window_attributes_reply(m_connection, attributes[i], nullptr));
            Reply<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(m_connection, geometries[i], nullptr));
            if (!attr || !geo) {
                // Without our own rectangle there is nothing to compare the others with, so this
                // failure ends the query.
                if (i == 0)
                    return std::nullopt;
                continue;
            }
            // X reports the position of the border's outer corner but the size inside the border:
            // a width of 100 with a border of 2 covers 104 pixels.
            const QRect rect(geo->x, geo->y, geo->width + 2 * geo->border_width,
                             geo->height + 2 * geo->border_width);
            // Our own rectangle is taken before the visibility test, so it is reported even while
            // the window is unmapped.
            if (i == 0) {
                result.own = rect;
                continue;
            }
            // Input-only windows draw nothing; unmapped ones are not on screen.
            if (attr->map_state != XCB_MAP_STATE_VIEWABLE || attr->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
                continue;
            result.others.append(rect);
        }
        return result;
    }

    void setKeepAbove(quintptr window, bool above) override
    {
        const xcb_window_t root = rootOf(static_cast<xcb_window_t>(window));
        // The atoms are looked up on first use and kept. A failed lookup leaves XCB_NONE, so the
        // next call tries again.
        if (m_state == XCB_NONE)
            m_state = atom("_NET_WM_STATE");
        if (m_keepAbove == XCB_NONE)
            m_keepAbove = atom("_NET_WM_STATE_ABOVE");
        const xcb_atom_t state = m_state;
        const xcb_atom_t keepAbove = m_keepAbove;
        if (root == XCB_NONE || state == XCB_NONE || keepAbove == XCB_NONE)
            return;
        // The window manager's protocol for a mapped window: a request to the root.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        // Names the client window itself, not its frame, although the event is sent to the root.
        event.window = static_cast<xcb_window_t>(window);
        event.type = state;
        event.data.data32[0] = above ? 1 : 0; // add : remove
        event.data.data32[1] = keepAbove;
        event.data.data32[2] = 0;
        event.data.data32[3] = 1; // from a normal application
        // A window manager selects for these masks on the root, which is how the event reaches it.
        xcb_send_event(m_connection, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

private:
    // A geometry reply carries the root of the window's screen. XCB_NONE also tells the callers
    // that the window no longer exists.
    xcb_window_t rootOf(xcb_window_t window) const
    {
        Reply<xcb_get_geometry_reply_t> geo(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
        return geo ? geo->root : XCB_NONE;
    }

    // A reparenting window manager puts our window inside a frame: the root's child
    // that holds it is what the stacking order lists.
    xcb_window_t topLevelOf(xcb_window_t window, xcb_window_t root) const
    {
        xcb_window_t current = window;
        // Each step costs a round trip, and the climb gives up after 32. For a window inside a
        // frame on the root, the first step moves to the frame and the second returns it; a window
        // directly on the root is returned at once. The root itself has no parent, so asking for
        // it ends in XCB_NONE.
        for (int depth = 0; depth < 32 && current != XCB_NONE; ++depth) {
            Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, current), nullptr));
            if (!tree)
                return XCB_NONE;
            if (tree->parent == root)
                return current;
            current = tree->parent;
        }
        return XCB_NONE;
    }

    xcb_atom_t atom(const char *name) const
    {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // Borrowed from Qt, which closes it; this object must not be used after the application object
    // is gone.
    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_state = XCB_NONE;
    xcb_atom_t m_keepAbove = XCB_NONE;
};

} // namespace

std::unique_ptr<WindowStacking> createWindowStacking()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            if (xcb_connection_t *connection = x11->connection())
                return std::make_unique<X11WindowStacking>(connection);
        }
    }
    return std::make_unique<NoWindowStacking>();
}
