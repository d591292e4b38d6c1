#pragma once

// Reachability questions the controller asks of the network: who answers
// ARP for an address on an adapter, and whether a host answers an ICMP echo.

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class ZUF_BASE_EXPORT UNetProber
{
public:
    enum ArpResult
    {
        ARP_ANSWERED,
        ARP_NO_ANSWER,
        ARP_FAILED,
    };

    virtual ~UNetProber() = default;
    // Asks on adapter `ifName` who holds the dotted address; the answering
    // MAC goes to `mac`.
    virtual ArpResult Arp(const std::string& ifName, const std::string& ip, uint8_t mac[6]) = 0;
    // One echo request carrying `payload`; true when the reply came in time.
    virtual bool Echo(const std::string& ip, const std::string& payload, unsigned timeoutMs) = 0;
};

// An AF_PACKET ARP probe and a raw ICMP socket.
class ZUF_BASE_EXPORT USysNetProber : public UNetProber
{
public:
    explicit USysNetProber(unsigned arpTimeoutMs = 1000) : m_arpTimeoutMs(arpTimeoutMs) {}
    ArpResult Arp(const std::string& ifName, const std::string& ip, uint8_t mac[6]) override;
    bool Echo(const std::string& ip, const std::string& payload, unsigned timeoutMs) override;

private:
    unsigned m_arpTimeoutMs;
};
