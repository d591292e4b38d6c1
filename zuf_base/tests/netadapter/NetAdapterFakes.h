#pragma once

// Fakes of the controller's system interfaces, and a scope that installs
// them and puts the system ones back.

#include "UNetAdapterSource.h"
#include "UNetConfigFile.h"
#include "UNetController.h"
#include "UNetProber.h"
#include "UNetShell.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class UNetControllerTestAccess
{
public:
    static bool LoadConfigFile(const char* path) { return UNetController::LoadConfigFile(path); }
};

class FakeAdapterSource : public UNetAdapterSource
{
public:
    std::vector<NetAdapterEntry> List() override
    {
        ++listCount;
        return entries;
    }
    std::vector<NetAdapterEntry> entries;
    std::atomic<int> listCount{0};
};

class FakeShell : public UNetShell
{
public:
    bool SetStatic(const std::string& name, const std::string& ip, const std::string& mask,
                   const std::string& gateway) override
    {
        calls.push_back("static " + name + " " + ip + " " + mask + " [" + gateway + "]");
        return true;
    }
    bool SetDhcp(const std::string& name) override
    {
        calls.push_back("dhcp " + name);
        return true;
    }
    bool SetLinkUp(const std::string& name, bool up) override
    {
        calls.push_back((up ? "up " : "down ") + name);
        return true;
    }
    bool Dump(const std::string& path) override
    {
        calls.push_back("dump " + path);
        return true;
    }
    bool Load(const std::string& path) override
    {
        calls.push_back("load " + path);
        return true;
    }
    std::vector<std::string> calls;
};

class FakeProber : public UNetProber
{
public:
    ArpResult Arp(const std::string& ifName, const std::string& ip, uint8_t mac[6]) override
    {
        ++arpCount;
        std::memcpy(mac, arpMac, 6);
        return arpResult;
    }
    bool Echo(const std::string& ip, const std::string& payload, unsigned timeoutMs) override
    {
        lastPayload = payload;
        return echoCount++ < echoAnswers;
    }
    ArpResult arpResult = ARP_NO_ANSWER;
    uint8_t arpMac[6] = {};
    int arpCount = 0;
    int echoAnswers = 0;
    int echoCount = 0;
    std::string lastPayload;
};

inline NetAdapterEntry MakeEntry(const std::string& name, uint8_t lastMacByte, const std::string& devicePath)
{
    NetAdapterEntry entry;
    entry.info.connectionName = name;
    entry.info.description = name + "-driver";
    entry.info.physical = true;
    entry.devicePath = devicePath;
    entry.ethernet = true;
    const uint8_t mac[6] = {0x02, 0x00, 0x00, 0x00, 0x00, lastMacByte};
    std::memcpy(entry.info.permanentMac, mac, 6);
    std::memcpy(entry.info.currentMac, mac, 6);
    entry.info.adapterGuid = NetGuidText(NetGuidFromMac(mac));
    return entry;
}

// Installs fresh fakes; the destructor puts the system interfaces and an
// empty configuration back.
struct ScopedNetFakes
{
    std::shared_ptr<FakeAdapterSource> source = std::make_shared<FakeAdapterSource>();
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeProber> prober = std::make_shared<FakeProber>();
    std::vector<unsigned> pauses;

    explicit ScopedNetFakes(const char* configPath = "")
    {
        UNetController::ResetForTesting();
        UNetConfigFile::ResetForTesting(configPath);
        UNetController::SetSourceForTesting(source);
        UNetController::SetShellForTesting(shell);
        UNetController::SetProberForTesting(prober);
        UNetController::SetPauseForTesting([this](unsigned ms) { pauses.push_back(ms); });
    }
    ~ScopedNetFakes()
    {
        UNetController::ResetForTesting();
        UNetConfigFile::ResetForTesting();
    }
    ScopedNetFakes(const ScopedNetFakes&) = delete;
    ScopedNetFakes& operator=(const ScopedNetFakes&) = delete;
};
