#include "UNetProber.h"

#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if_arp.h>
#include <net/if.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

namespace
{
struct __attribute__((packed)) ArpPacket
{
    uint16_t hardwareType;
    uint16_t protocolType;
    uint8_t hardwareLength;
    uint8_t protocolLength;
    uint16_t operation;
    uint8_t senderMac[6];
    uint8_t senderIp[4];
    uint8_t targetMac[6];
    uint8_t targetIp[4];
};
static_assert(sizeof(ArpPacket) == 28, "an Ethernet/IPv4 ARP packet is 28 bytes");
static_assert(offsetof(ArpPacket, senderMac) == 8 && offsetof(ArpPacket, targetIp) == 24,
              "ARP field offsets");

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Milliseconds left until `deadline`, 0 when past.
int Remaining(std::chrono::steady_clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

uint16_t Checksum(const uint8_t* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length & 1)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}
} // namespace

UNetProber::ArpResult USysNetProber::Arp(const std::string& ifName, const std::string& ip, uint8_t mac[6])
{
    in_addr target{};
    const unsigned index = ::if_nametoindex(ifName.c_str());
    if (index == 0 || ::inet_pton(AF_INET, ip.c_str(), &target) != 1)
        return ARP_FAILED;
    Fd fd(::socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP)));
    if (fd.get() < 0)
        return ARP_FAILED;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, ifName.c_str(), IFNAMSIZ - 1);
    if (::ioctl(fd.get(), SIOCGIFHWADDR, &ifr) != 0)
        return ARP_FAILED;
    sockaddr_ll link{};
    link.sll_family = AF_PACKET;
    link.sll_protocol = htons(ETH_P_ARP);
    link.sll_ifindex = static_cast<int>(index);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&link), sizeof(link)) != 0)
        return ARP_FAILED;

    // An address probe (sender address 0): every holder of the address
    // answers it, and it teaches no neighbour a wrong mapping.
    ArpPacket request{};
    request.hardwareType = htons(ARPHRD_ETHER);
    request.protocolType = htons(ETH_P_IP);
    request.hardwareLength = 6;
    request.protocolLength = 4;
    request.operation = htons(ARPOP_REQUEST);
    std::memcpy(request.senderMac, ifr.ifr_hwaddr.sa_data, 6);
    std::memcpy(request.targetIp, &target, 4);
    sockaddr_ll broadcast = link;
    broadcast.sll_halen = 6;
    std::memset(broadcast.sll_addr, 0xff, 6);
    if (::sendto(fd.get(), &request, sizeof(request), 0, reinterpret_cast<sockaddr*>(&broadcast),
                 sizeof(broadcast)) != static_cast<ssize_t>(sizeof(request)))
        return ARP_FAILED;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_arpTimeoutMs);
    for (;;)
    {
        pollfd waiter{fd.get(), POLLIN, 0};
        const int ready = ::poll(&waiter, 1, Remaining(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return ARP_FAILED;
        if (ready == 0)
            return ARP_NO_ANSWER;
        ArpPacket reply{};
        const ssize_t n = ::recv(fd.get(), &reply, sizeof(reply), 0);
        if (n == static_cast<ssize_t>(sizeof(reply)) && reply.operation == htons(ARPOP_REPLY) &&
            std::memcmp(reply.senderIp, &target, 4) == 0)
        {
            std::memcpy(mac, reply.senderMac, 6);
            return ARP_ANSWERED;
        }
    }
}

bool USysNetProber::Echo(const std::string& ip, const std::string& payload, unsigned timeoutMs)
{
    static std::atomic<uint16_t> sequence{0};
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    if (::inet_pton(AF_INET, ip.c_str(), &peer.sin_addr) != 1)
        return false;
    Fd fd(::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (fd.get() < 0)
        return false;
    const uint16_t id = static_cast<uint16_t>(::getpid());
    const uint16_t seq = ++sequence;
    std::vector<uint8_t> packet(sizeof(icmphdr) + payload.size());
    auto* header = reinterpret_cast<icmphdr*>(packet.data());
    header->type = ICMP_ECHO;
    header->un.echo.id = htons(id);
    header->un.echo.sequence = htons(seq);
    std::memcpy(packet.data() + sizeof(icmphdr), payload.data(), payload.size());
    header->checksum = Checksum(packet.data(), packet.size());
    if (::sendto(fd.get(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&peer), sizeof(peer)) !=
        static_cast<ssize_t>(packet.size()))
        return false;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    uint8_t buffer[1500];
    for (;;)
    {
        pollfd waiter{fd.get(), POLLIN, 0};
        const int ready = ::poll(&waiter, 1, Remaining(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        sockaddr_in from{};
        socklen_t fromLength = sizeof(from);
        const ssize_t n =
            ::recvfrom(fd.get(), buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < static_cast<ssize_t>(sizeof(iphdr)))
            continue;
        const size_t headerLength = static_cast<size_t>(reinterpret_cast<const iphdr*>(buffer)->ihl) * 4;
        if (static_cast<size_t>(n) < headerLength + sizeof(icmphdr))
            continue;
        icmphdr reply;
        std::memcpy(&reply, buffer + headerLength, sizeof(reply));
        if (from.sin_addr.s_addr == peer.sin_addr.s_addr && reply.type == ICMP_ECHOREPLY &&
            reply.un.echo.id == htons(id) && reply.un.echo.sequence == htons(seq))
            return true;
    }
}
