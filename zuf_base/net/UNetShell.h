#pragma once

// Changes to an adapter's set-up: addresses, default route, link up or
// down, DHCP, and saving or restoring the address set-up as a file. The
// controller checks every name and address before it calls here.

#include "ZufBaseExport.h"

#include <sys/types.h>

#include <string>
#include <vector>

class ZUF_BASE_EXPORT UNetShell
{
public:
    virtual ~UNetShell() = default;
    // Replaces the adapter's IPv4 addresses by one; an empty gateway removes
    // the default route through the adapter.
    virtual bool SetStatic(const std::string& name, const std::string& ip, const std::string& mask,
                           const std::string& gateway) = 0;
    virtual bool SetDhcp(const std::string& name) = 0;
    virtual bool SetLinkUp(const std::string& name, bool up) = 0;
    virtual bool Dump(const std::string& path) = 0;
    virtual bool Load(const std::string& path) = 0;
};

// Over rtnetlink in the caller's network namespace. The address set-up is
// dumped as an `ip -batch` file and loaded by running `ip -batch` on it.
// DHCP runs the configured client program with the adapter name appended.
class ZUF_BASE_EXPORT URtNetShell : public UNetShell
{
public:
    URtNetShell();
    bool SetStatic(const std::string& name, const std::string& ip, const std::string& mask,
                   const std::string& gateway) override;
    bool SetDhcp(const std::string& name) override;
    bool SetLinkUp(const std::string& name, bool up) override;
    bool Dump(const std::string& path) override;
    bool Load(const std::string& path) override;

    // Program and leading arguments of the DHCP client; "dhclient -nw" by default.
    void SetDhcpClient(std::vector<std::string> argv) { m_dhcpClient = std::move(argv); }

private:
    std::vector<std::string> m_dhcpClient;
};

// Starts a program found on PATH with an argument vector (argv[0] is the
// program), never through a shell, with no terminal input and its standard
// output on `stdoutFd` when given; the process id, 0 when it did not start.
ZUF_BASE_EXPORT pid_t NetSpawn(const std::vector<std::string>& argv, int stdoutFd = -1);
// Waits for a started program; true when it exited with status 0.
ZUF_BASE_EXPORT bool NetWaitSucceeded(pid_t pid);
// Both in one.
ZUF_BASE_EXPORT bool NetRunProgram(const std::vector<std::string>& argv, int stdoutFd = -1);
