/*
 * Looks up a top-level window by its exact title over a short-lived X connection and asks the
 * window manager to activate it. Both public functions get the connection and the root window from
 * Open() and search with Find(), which reads class and name of the windows TopLevelWindows()
 * collects. A failed lookup comes back as a null reply and counts as an empty property, an empty
 * list or no atom.
 */
#include "UXcbWindowRaiser.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
struct ConnectionCloser
{
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// xcb allocates replies with malloc, so they have to be released with free() and not with delete.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create a missing atom, so XCB_ATOM_NONE means that the request failed,
    // not that the name is unknown.
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The property's bytes; empty when the window lacks it.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The length counts 4-byte units: at most 4096 bytes are read, and a longer value is cut.
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    // A missing property answers with format 0. One of another type answers with no bytes, so it
    // reads as empty too.
    if (!reply || reply->format != 8)
        return std::string();
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

// The windows a window manager lists as clients, else the root's children
// (no window manager: top-level windows are the root's own).
std::vector<xcb_window_t> TopLevelWindows(xcb_connection_t* connection, xcb_window_t root)
{
    std::vector<xcb_window_t> windows;
    const xcb_atom_t clients = Atom(connection, "_NET_CLIENT_LIST");
    if (clients != XCB_ATOM_NONE)
    {
        ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, root, clients, XCB_ATOM_WINDOW, 0, 4096), nullptr),
            &std::free);
        if (reply && reply->format == 32)
        {
            const auto* listed = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
            // The length is in bytes and a window id takes 4: 12 bytes are 3 windows. They are
            // copied because the reply is freed at the end of this block.
            windows.assign(listed, listed + xcb_get_property_value_length(reply.get()) / 4);
        }
    }
    // The root's children are added after a client list too, so a window can occur twice; Find()
    // takes the first match, clients before children.
    ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                          &std::free);
    if (tree)
    {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

xcb_window_t Find(xcb_connection_t* connection, xcb_window_t root, const std::string& title)
{
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    for (const xcb_window_t window : TopLevelWindows(connection, root))
    {
        // A program's windows have a class; its hidden group leader, which
        // carries the program's title too, has none.
        if (Property(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).empty())
            continue;
        std::string name = netName != XCB_ATOM_NONE ? Property(connection, window, netName, utf8) : std::string();
        if (name.empty())
            name = Property(connection, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (name == title)
            return window;
    }
    return XCB_WINDOW_NONE;
}

Connection Open(xcb_window_t& root)
{
    int screenNumber = 0;
    Connection connection(xcb_connect(nullptr, &screenNumber));
    // xcb_connect() returns an object even on failure, so the error has to be asked for; the
    // unique_ptr disconnects that object too.
    if (!connection || xcb_connection_has_error(connection.get()))
        return Connection();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // For display :0.1 the screen number is 1, so one step leads to the second screen.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return Connection();
    root = screens.data->root;
    return connection;
}
} // namespace

unsigned int UXcbWindowRaiser::FindByTitle(const std::string& title)
{
    xcb_window_t root = XCB_WINDOW_NONE;
    Connection connection = Open(root);
    return connection ? Find(connection.get(), root, title) : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

bool UXcbWindowRaiser::RaiseByTitle(const std::string& title)
{
    xcb_window_t root = XCB_WINDOW_NONE;
    Connection connection = Open(root);
    if (!connection)
        return false;
    xcb_connection_t* c = connection.get();
    const xcb_window_t window = Find(c, root, title);
    if (window == XCB_WINDOW_NONE)
        return false;
    xcb_map_window(c, window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // The window manager activates the window (source 2: a pager-like
    // request on the user's behalf).
    xcb_client_message_event_t activate = {};
    activate.response_type = XCB_CLIENT_MESSAGE;
    activate.format = 32;
    activate.window = window;
    activate.type = Atom(c, "_NET_ACTIVE_WINDOW");
    activate.data.data32[0] = 2;
    activate.data.data32[1] = XCB_CURRENT_TIME;
    // Sent to the root with these masks because the window manager listens there; the event's
    // window field names the target.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&activate));
    // Requests wait in a buffer that xcb_disconnect() does not send. Waiting for a reply sends
    // them and has the server take them before the connection closes; the focus itself is not
    // used.
    ReplyPtr<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                               &std::free);
    return true;
}
