#include "UNetShell.h"

#include "URtNetlink.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cerrno>
#include <fstream>

extern char** environ;

namespace
{
bool PrefixFromMask(const std::string& text, uint8_t& prefix)
{
    in_addr mask{};
    if (::inet_pton(AF_INET, text.c_str(), &mask) != 1)
        return false;
    const uint32_t bits = ntohl(mask.s_addr);
    // A mask is a run of ones followed by zeros.
    if ((~bits & (~bits + 1)) != 0 && bits != 0)
        return false;
    prefix = static_cast<uint8_t>(__builtin_popcount(bits));
    return true;
}

} // namespace

pid_t NetSpawn(const std::vector<std::string>& args, int stdoutFd)
{
    if (args.empty() || args[0].empty())
        return 0;
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

bool NetWaitSucceeded(pid_t pid)
{
    if (pid <= 0)
        return false;
    int status = 0;
    pid_t waited = 0;
    while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR)
    {
    }
    return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool NetRunProgram(const std::vector<std::string>& args, int stdoutFd)
{
    return NetWaitSucceeded(NetSpawn(args, stdoutFd));
}

URtNetShell::URtNetShell() : m_dhcpClient{"dhclient", "-nw"} {}

bool URtNetShell::SetStatic(const std::string& name, const std::string& ip, const std::string& mask,
                            const std::string& gateway)
{
    const int index = static_cast<int>(::if_nametoindex(name.c_str()));
    in_addr address{};
    in_addr gatewayAddress{};
    uint8_t prefix = 0;
    if (index == 0 || ::inet_pton(AF_INET, ip.c_str(), &address) != 1 || !PrefixFromMask(mask, prefix) ||
        (!gateway.empty() && ::inet_pton(AF_INET, gateway.c_str(), &gatewayAddress) != 1))
        return false;

    std::vector<rtnl::AddressRow> addresses;
    std::vector<rtnl::RouteRow> routes;
    if (!rtnl::DumpAddresses(addresses) || !rtnl::DumpDefaultRoutes(routes))
        return false;
    for (const auto& row : routes)
        if (row.ifIndex == index)
            rtnl::DeleteDefaultRoute(index, row.gateway);
    for (const auto& row : addresses)
        if (row.ifIndex == index)
            rtnl::ChangeAddress(index, row.address, row.prefixLength, false);
    if (!rtnl::ChangeAddress(index, address, prefix, true))
        return false;
    return gateway.empty() || rtnl::AddDefaultRoute(index, gatewayAddress);
}

bool URtNetShell::SetDhcp(const std::string& name)
{
    if (m_dhcpClient.empty())
        return false;
    std::vector<std::string> argv = m_dhcpClient;
    argv.push_back(name);
    return NetRunProgram(argv);
}

bool URtNetShell::SetLinkUp(const std::string& name, bool up)
{
    const int index = static_cast<int>(::if_nametoindex(name.c_str()));
    return index != 0 && rtnl::SetLinkUp(index, up);
}

bool URtNetShell::Dump(const std::string& path)
{
    std::vector<rtnl::AddressRow> addresses;
    std::vector<rtnl::RouteRow> routes;
    if (!rtnl::DumpAddresses(addresses) || !rtnl::DumpDefaultRoutes(routes))
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    // Loading puts back exactly what was saved: each adapter's addresses are
    // flushed first. Only addresses set by hand are saved: leases come back
    // from their DHCP client, and the loopback adapter keeps its own.
    if (struct if_nameindex* names = ::if_nameindex())
    {
        for (const struct if_nameindex* n = names; n->if_index != 0; ++n)
            if (std::string(n->if_name) != "lo")
                file << "address flush dev " << n->if_name << " scope global\n";
        ::if_freenameindex(names);
    }
    for (const auto& row : addresses)
    {
        char name[IF_NAMESIZE] = {};
        if (!row.permanent || ::if_indextoname(static_cast<unsigned>(row.ifIndex), name) == nullptr ||
            std::string(name) == "lo")
            continue;
        file << "address replace " << rtnl::Dotted(row.address) << "/" << static_cast<int>(row.prefixLength) << " dev "
             << name << "\n";
    }
    for (const auto& row : routes)
    {
        char name[IF_NAMESIZE] = {};
        if (::if_indextoname(static_cast<unsigned>(row.ifIndex), name) == nullptr)
            continue;
        file << "route replace default via " << rtnl::Dotted(row.gateway) << " dev " << name << "\n";
    }
    file.flush();
    return static_cast<bool>(file);
}

bool URtNetShell::Load(const std::string& path)
{
    return NetRunProgram({"ip", "-batch", path});
}
