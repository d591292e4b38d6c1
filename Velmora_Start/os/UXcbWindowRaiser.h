#pragma once

#include <string>

// Finds a top-level window of the X display by its title (among those with
// a window class, as a program's own windows have) and brings it to
// the user: mapped (restored when it was iconified), raised, and activated
// through the window manager's _NET_ACTIVE_WINDOW request.
class UXcbWindowRaiser
{
public:
    // False when no display can be opened or no window has the title.
    static bool RaiseByTitle(const std::string& title);
    // The top-level window with the title, 0 when none has it (for tests).
    static unsigned int FindByTitle(const std::string& title);
};
