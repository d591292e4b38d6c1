#pragma once

// Times programs from their start to their first window on screen: a
// private X server that the programs draw on (xcb, neither a session bus nor
// OpenGL: what a start-up timing must not wait for), and a connection to it
// that hears every window mapped. Each program is started as a child process
// from an argument vector and killed once its window is mapped. Any failure
// aborts: a benchmark has no result without its programs.

#include "XvfbServer.h"

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

class WindowStartClock
{
public:
    WindowStartClock()
    {
        if (m_Server.Display().empty())
            std::abort();
        ::setenv("DISPLAY", m_Server.Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ::setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        m_pDisplay = XOpenDisplay(nullptr);
        if (m_pDisplay == nullptr)
            std::abort();
        XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureNotifyMask);
    }
    ~WindowStartClock() { XCloseDisplay(m_pDisplay); }
    WindowStartClock(const WindowStartClock&) = delete;
    WindowStartClock& operator=(const WindowStartClock&) = delete;

    // Seconds from the start of the program to its first mapped window.
    double TimeToWindow(const std::vector<std::string>& args)
    {
        while (XPending(m_pDisplay) > 0)
        {
            XEvent stale;
            XNextEvent(m_pDisplay, &stale);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            std::abort();
        bool mapped = false;
        const int fd = ConnectionNumber(m_pDisplay);
        while (!mapped)
        {
            while (!mapped && XPending(m_pDisplay) > 0)
            {
                XEvent event;
                XNextEvent(m_pDisplay, &event);
                mapped = event.type == MapNotify;
            }
            if (mapped)
                break;
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval bound{60, 0};
            if (::select(fd + 1, &set, nullptr, nullptr, &bound) <= 0)
                std::abort();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return seconds;
    }

private:
    XvfbServer m_Server;
    Display* m_pDisplay = nullptr;
};
