#include "URtNetlink.h"

#include <net/if.h> // before the kernel headers, which would define the same names

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace rtnl
{
namespace
{
struct Request
{
    nlmsghdr header;
    union
    {
        ifinfomsg link;
        ifaddrmsg address;
        rtmsg route;
    };
    char attributes[64];
};

// Whether a whole message starts at `message` among the `left` bytes of a
// reply (what NLMSG_OK tests, with the count known not to be negative before
// the message's unsigned length is compared with it).
bool MessageFits(const nlmsghdr* message, int left)
{
    return left >= static_cast<int>(sizeof(nlmsghdr)) && message->nlmsg_len >= sizeof(nlmsghdr) &&
           message->nlmsg_len <= static_cast<unsigned>(left);
}

void AddAttribute(Request& request, uint16_t type, const void* data, size_t length)
{
    auto* attribute = reinterpret_cast<rtattr*>(reinterpret_cast<char*>(&request) +
                                                NLMSG_ALIGN(request.header.nlmsg_len));
    attribute->rta_type = type;
    attribute->rta_len = static_cast<uint16_t>(RTA_LENGTH(length));
    std::memcpy(RTA_DATA(attribute), data, length);
    request.header.nlmsg_len = NLMSG_ALIGN(request.header.nlmsg_len) + RTA_ALIGN(attribute->rta_len);
}

// Sends one request and reads the replies until the dump ends or the
// acknowledgement arrives; `each` sees every data message.
bool Exchange(Request& request, const std::function<void(const nlmsghdr&)>& each)
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        return false;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    request.header.nlmsg_seq = 1;
    bool ok = ::sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
                       sizeof(kernel)) == static_cast<ssize_t>(request.header.nlmsg_len);
    bool done = false;
    alignas(nlmsghdr) char buffer[16384];
    while (ok && !done)
    {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = false;
            break;
        }
        int left = static_cast<int>(n);
        for (auto* message = reinterpret_cast<nlmsghdr*>(buffer); MessageFits(message, left);
             message = NLMSG_NEXT(message, left))
        {
            if (message->nlmsg_type == NLMSG_DONE)
            {
                done = true;
                break;
            }
            if (message->nlmsg_type == NLMSG_ERROR)
            {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(message));
                ok = error->error == 0;
                done = true;
                break;
            }
            if (each)
                each(*message);
        }
    }
    ::close(fd);
    return ok;
}

Request NewRequest(uint16_t type, uint16_t flags, size_t bodyLength)
{
    Request request;
    std::memset(&request, 0, sizeof(request));
    request.header.nlmsg_len = static_cast<uint32_t>(NLMSG_LENGTH(bodyLength));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = static_cast<uint16_t>(NLM_F_REQUEST | flags);
    return request;
}

bool ChangeRoute(uint16_t type, uint16_t flags, int ifIndex, in_addr gateway)
{
    Request request = NewRequest(type, flags | NLM_F_ACK, sizeof(rtmsg));
    request.route.rtm_family = AF_INET;
    request.route.rtm_table = RT_TABLE_MAIN;
    request.route.rtm_protocol = RTPROT_STATIC;
    request.route.rtm_scope = RT_SCOPE_UNIVERSE;
    request.route.rtm_type = RTN_UNICAST;
    const uint32_t index = static_cast<uint32_t>(ifIndex);
    AddAttribute(request, RTA_GATEWAY, &gateway, sizeof(gateway));
    AddAttribute(request, RTA_OIF, &index, sizeof(index));
    return Exchange(request, {});
}
} // namespace

std::string Dotted(in_addr address)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

bool DumpAddresses(std::vector<AddressRow>& rows)
{
    rows.clear();
    Request request = NewRequest(RTM_GETADDR, NLM_F_DUMP, sizeof(ifaddrmsg));
    request.address.ifa_family = AF_INET;
    return Exchange(request, [&rows](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWADDR)
            return;
        const auto* body = static_cast<const ifaddrmsg*>(NLMSG_DATA(&message));
        AddressRow row;
        row.ifIndex = static_cast<int>(body->ifa_index);
        row.prefixLength = body->ifa_prefixlen;
        uint32_t flags = body->ifa_flags;
        bool haveAddress = false;
        int length = static_cast<int>(IFA_PAYLOAD(&message));
        for (auto* attribute = IFA_RTA(body); RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        {
            if (attribute->rta_type == IFA_LOCAL || (attribute->rta_type == IFA_ADDRESS && !haveAddress))
            {
                std::memcpy(&row.address, RTA_DATA(attribute), sizeof(row.address));
                haveAddress = true;
            }
            else if (attribute->rta_type == IFA_FLAGS)
                std::memcpy(&flags, RTA_DATA(attribute), sizeof(flags));
        }
        row.permanent = (flags & IFA_F_PERMANENT) != 0;
        if (haveAddress)
            rows.push_back(row);
    });
}

bool DumpDefaultRoutes(std::vector<RouteRow>& rows)
{
    rows.clear();
    Request request = NewRequest(RTM_GETROUTE, NLM_F_DUMP, sizeof(rtmsg));
    request.route.rtm_family = AF_INET;
    return Exchange(request, [&rows](const nlmsghdr& message) {
        if (message.nlmsg_type != RTM_NEWROUTE)
            return;
        const auto* body = static_cast<const rtmsg*>(NLMSG_DATA(&message));
        if (body->rtm_dst_len != 0 || body->rtm_table != RT_TABLE_MAIN)
            return;
        RouteRow row;
        bool haveGateway = false;
        int length = static_cast<int>(RTM_PAYLOAD(&message));
        for (auto* attribute = RTM_RTA(body); RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        {
            if (attribute->rta_type == RTA_GATEWAY)
            {
                std::memcpy(&row.gateway, RTA_DATA(attribute), sizeof(row.gateway));
                haveGateway = true;
            }
            else if (attribute->rta_type == RTA_OIF)
            {
                uint32_t index = 0;
                std::memcpy(&index, RTA_DATA(attribute), sizeof(index));
                row.ifIndex = static_cast<int>(index);
            }
        }
        if (haveGateway)
            rows.push_back(row);
    });
}

bool SetLinkUp(int ifIndex, bool up)
{
    Request request = NewRequest(RTM_NEWLINK, NLM_F_ACK, sizeof(ifinfomsg));
    request.link.ifi_family = AF_UNSPEC;
    request.link.ifi_index = ifIndex;
    request.link.ifi_change = IFF_UP;
    request.link.ifi_flags = up ? IFF_UP : 0;
    return Exchange(request, {});
}

bool ChangeAddress(int ifIndex, in_addr address, uint8_t prefixLength, bool add)
{
    Request request = NewRequest(add ? RTM_NEWADDR : RTM_DELADDR,
                                 add ? NLM_F_ACK | NLM_F_CREATE | NLM_F_REPLACE : NLM_F_ACK, sizeof(ifaddrmsg));
    request.address.ifa_family = AF_INET;
    request.address.ifa_prefixlen = prefixLength;
    request.address.ifa_index = static_cast<uint32_t>(ifIndex);
    request.address.ifa_scope = RT_SCOPE_UNIVERSE;
    AddAttribute(request, IFA_LOCAL, &address, sizeof(address));
    AddAttribute(request, IFA_ADDRESS, &address, sizeof(address));
    return Exchange(request, {});
}

bool AddDefaultRoute(int ifIndex, in_addr gateway)
{
    return ChangeRoute(RTM_NEWROUTE, NLM_F_CREATE | NLM_F_REPLACE, ifIndex, gateway);
}

bool DeleteDefaultRoute(int ifIndex, in_addr gateway)
{
    return ChangeRoute(RTM_DELROUTE, 0, ifIndex, gateway);
}
} // namespace rtnl
