#pragma once

// Where a hosted program's window stands on the X server: the tests of
// programs landed in a tab check that the window the program made sits
// inside the tab's page, as the server sees it, not only as Qt believes.

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace hosted_test
{
// The X parent of a window; 0 when the server does not know it.
inline unsigned int ServerParentOf(unsigned int window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const unsigned int parent = tree != nullptr ? tree->parent : 0;
    std::free(tree);
    xcb_disconnect(connection);
    return parent;
}

// The program's window this process holds: the last foreign window; null
// when there is none.
inline QWindow* HostedForeignWindow()
{
    QWindow* hosted = nullptr;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->type() == Qt::ForeignWindow)
            hosted = window;
    return hosted;
}

// Whether the server shows the hosted window inside the page: its parent is
// the page's native window, or the top-level one's when the page has none
// of its own.
inline bool ShownInside(QWindow& hosted, QWidget& page)
{
    const unsigned int parent = ServerParentOf(static_cast<unsigned int>(hosted.winId()));
    return parent != 0 && (parent == page.winId() || parent == page.window()->winId());
}
} // namespace hosted_test
