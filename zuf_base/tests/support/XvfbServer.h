#pragma once

// A private X server (Xvfb) for tests that need a real desktop. It picks a
// free display number itself (-displayfd) and reports it once it accepts
// connections, so nothing waits by time. Started from an argument vector;
// stopped and reaped when the object goes.

#include "ScopedEnvironmentVariable.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class XvfbServer
{
public:
    // screen: the one screen's "WIDTHxHEIGHTxDEPTH".
    explicit XvfbServer(const char* screen = "640x480x24")
    {
        int fds[2] = {-1, -1};
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        // The server writes the display number to fd 3 when it is ready.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // -noreset: by default the server resets when its last client
        // leaves, and a test connecting during that reset is refused.
        const char* argv[] = {"Xvfb",       "-displayfd", "3",   "-screen", "0", screen,
                              "-nolisten", "tcp",        "-noreset", nullptr};
        const int rc =
            ::posix_spawnp(&m_Pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0)
        {
            m_Pid = -1;
            m_Error = "Xvfb is not installed (Debian package xvfb)";
            ::close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        // A guard against a server that never comes up, not a timing.
        while (::poll(&p, 1, 30000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            m_Error = "Xvfb did not report a display";
        else
            m_Display = ":" + number;
    }

    ~XvfbServer()
    {
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            int status = 0;
            ::waitpid(m_Pid, &status, 0);
        }
    }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N" once the server runs, empty otherwise (Error says why).
    const std::string& Display() const { return m_Display; }
    const std::string& Error() const { return m_Error; }
    bool Missing() const { return m_Pid < 0 && !m_Error.empty(); }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
    std::string m_Error;
};

// A private X server as the display of this process's Qt for the scope:
// DISPLAY and the xcb platform name it, and Qt loads no OpenGL integration
// (the tests paint with the raster engine, and the GL driver it would load
// keeps blocks past its unloading, which the leak checker reports). Programs
// the tests start inherit all three.
class ScopedXvfbDisplay
{
public:
    explicit ScopedXvfbDisplay(const char* screen = "640x480x24")
        : m_Server(screen), m_Display("DISPLAY", m_Server.Display().c_str()), m_Platform("QT_QPA_PLATFORM", "xcb"),
          m_NoGl("QT_XCB_GL_INTEGRATION", "none")
    {
    }

    bool IsUp() const { return !m_Server.Display().empty(); }
    const XvfbServer& Server() const { return m_Server; }

private:
    XvfbServer m_Server;
    ScopedEnvironmentVariable m_Display;
    ScopedEnvironmentVariable m_Platform;
    ScopedEnvironmentVariable m_NoGl;
};
