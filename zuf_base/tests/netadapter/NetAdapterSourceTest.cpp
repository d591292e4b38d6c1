#include "FileTestSupport.h"
#include "NetAdapterFakes.h"
#include "NetNamespaceChild.h"
#include "RunProgram.h"
#include "UNetAdapterSource.h"
#include "UNetController.h"

#include <gtest/gtest.h>

#include <net/if.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
// A /sys tree as the kernel lays it out: class/net holds links into the
// device folders.
class FakeSysfs
{
public:
    FakeSysfs() { std::filesystem::create_directories(m_dir / "class/net"); }

    // `device` is the folder under devices/; `extra` names folders or
    // files (with "=content") to make in the adapter's folder.
    void Add(const std::string& name, const std::string& device, const std::string& flags, int type,
             const std::string& mac, const std::vector<std::string>& extra = {})
    {
        const std::string folder = m_dir / ("devices/" + device + "/net/" + name);
        std::filesystem::create_directories(folder);
        WriteWholeFile(folder + "/flags", flags + "\n");
        WriteWholeFile(folder + "/type", std::to_string(type) + "\n");
        WriteWholeFile(folder + "/address", mac + "\n");
        WriteWholeFile(folder + "/operstate", "up\n");
        WriteWholeFile(folder + "/ifindex", "7\n");
        for (const auto& item : extra)
        {
            const auto eq = item.find('=');
            if (eq == std::string::npos)
                std::filesystem::create_directories(folder + "/" + item);
            else
                WriteWholeFile(folder + "/" + item.substr(0, eq), item.substr(eq + 1));
        }
        std::filesystem::create_symlink("../../devices/" + device + "/net/" + name, m_dir / ("class/net/" + name));
    }

    void AddDevice(const std::string& name, const std::string& device, const std::string& driver)
    {
        std::filesystem::create_directories(m_dir / ("bus/pci/drivers/" + driver));
        std::filesystem::create_symlink(m_dir / ("bus/pci/drivers/" + driver), m_dir / ("devices/" + device + "/driver"));
        std::filesystem::create_symlink("../../../" + device.substr(device.find('/') + 1),
                                        m_dir / ("devices/" + device + "/net/" + name + "/device"));
    }

    std::string Root() const { return m_dir / "class/net"; }

private:
    ScopedTempDir m_dir;
};

const NetAdapterEntry* Find(const std::vector<NetAdapterEntry>& entries, const std::string& name)
{
    for (const auto& e : entries)
        if (e.info.connectionName == name)
            return &e;
    return nullptr;
}

TEST(NetAdapterSource, ClassifiesAFakeSysfsTree)
{
    FakeSysfs sys;
    sys.Add("lo", "virtual", "0x9", 772, "00:00:00:00:00:00");
    sys.Add("veth0", "virtual", "0x1003", 1, "0a:00:00:00:00:01");
    sys.Add("enp0s3", "pci0000:00/0000:00:03.0", "0x1002", 1, "52:54:00:12:34:56");
    sys.AddDevice("enp0s3", "pci0000:00/0000:00:03.0", "e1000");
    sys.Add("wlp2s0", "pci0000:00/0000:02:00.0", "0x1003", 1, "52:54:00:00:00:02", {"wireless"});
    sys.Add("wlan1", "usb1/1-1", "0x1003", 1, "52:54:00:00:00:03", {"phy80211"});
    sys.Add("wwan0", "usb1/1-2", "0x1003", 1, "52:54:00:00:00:04", {"uevent=INTERFACE=wwan0\nDEVTYPE=wwan\n"});

    USysNetAdapterSource source(sys.Root());
    const auto entries = source.List();
    ASSERT_EQ(entries.size(), 6u);
    struct Case
    {
        const char* name;
        bool hidden, isVirtual, physical, wireless, enabled;
        const char* description;
    } cases[] = {
        {"lo", true, true, false, false, true, "lo"},
        {"veth0", false, true, false, false, true, "veth0"},
        {"enp0s3", false, false, true, false, false, "e1000"},
        {"wlp2s0", false, false, false, true, true, "wlp2s0"},
        {"wlan1", false, false, false, true, true, "wlan1"},
        {"wwan0", false, false, false, true, true, "wwan"},
    };
    for (const auto& c : cases)
    {
        const NetAdapterEntry* e = Find(entries, c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->hidden, c.hidden) << c.name;
        EXPECT_EQ(e->isVirtual, c.isVirtual) << c.name;
        EXPECT_EQ(e->info.physical, c.physical) << c.name;
        EXPECT_EQ(e->info.wireless, c.wireless) << c.name;
        EXPECT_EQ(e->info.enabled, c.enabled) << c.name;
        EXPECT_EQ(e->info.description, c.description) << c.name;
    }
    const NetAdapterEntry* eth = Find(entries, "enp0s3");
    EXPECT_EQ(eth->info.macText, "52:54:00:12:34:56");
    const uint8_t mac[6] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
    EXPECT_EQ(std::memcmp(eth->info.permanentMac, mac, 6), 0);
    EXPECT_EQ(eth->info.adapterGuid, NetGuidText(NetGuidFromMac(mac)));
    EXPECT_NE(eth->devicePath.find("/devices/pci0000:00/0000:00:03.0/net/enp0s3"), std::string::npos);
    EXPECT_EQ(eth->operState, "up");

    // Through the controller: the physical adapter gives the machine's MAC.
    ScopedNetFakes fakes;
    UNetController::SetSourceForTesting(std::make_shared<USysNetAdapterSource>(sys.Root()));
    uint8_t local[6] = {};
    ASSERT_TRUE(UNetController::GetLocalMac(local));
    EXPECT_EQ(std::memcmp(local, mac, 6), 0);
}

TEST(NetAdapterSource, MissingTreeListsNothing)
{
    USysNetAdapterSource source("/nonexistent/class/net");
    EXPECT_TRUE(source.List().empty());
}

// Two veth ends: veth0 here at 192.0.2.1, veth1 in the namespace "peer" at
// 192.0.2.2.
void MakeVethPair(ChildChecks& checks)
{
    const std::vector<std::vector<std::string>> steps = {
        {"ip", "link", "set", "lo", "up"},
        {"ip", "link", "add", "veth0", "type", "veth", "peer", "name", "veth1"},
        {"ip", "netns", "add", "peer"},
        {"ip", "link", "set", "veth1", "netns", "peer"},
        {"ip", "-n", "peer", "address", "add", "192.0.2.2/24", "dev", "veth1"},
        {"ip", "-n", "peer", "link", "set", "veth1", "up"},
        {"ip", "link", "set", "veth0", "up"},
    };
    for (const auto& step : steps)
        checks.Check(RunProgram(step) == 0, "setting up: " + step[1] + " " + step[2] + " " + step[3]);
}

TEST(NetAdapterNamespace, ListsConfiguresAndSwitchesVeth)
{
    ScopedTempDir dir;
    RUN_IN_NET_NAMESPACE([&dir](ChildChecks& checks) {
        MakeVethPair(checks);
        WriteWholeFile(dir / "netconfig.ini", "");
        ScopedNetFakes fakes((dir / "netconfig.ini").c_str());
        UNetController::ResetForTesting(); // the system's source, shell and prober
        std::vector<unsigned> pauses;
        UNetController::SetPauseForTesting([&pauses](unsigned ms) { pauses.push_back(ms); });

        std::vector<NetAdapterInfo> list;
        UNetController::EnumNetAdapterInfo(list, false);
        checks.Check(list.empty(), "a veth is virtual and not listed without the flag");
        uint8_t mac[6];
        checks.Check(!UNetController::GetLocalMac(mac), "no physical adapter: no local MAC");

        checks.Check(UNetController::SetupIP("veth0", false, "192.0.2.1", "255.255.255.0", "192.0.2.254"),
                     "SetupIP static");
        NetAdapterInfo info;
        checks.Check(UNetController::GetAdapterInfo("veth0", info, true), "veth0 listed");
        checks.Check(info.ipAddress == "192.0.2.1", "address " + info.ipAddress);
        checks.Check(info.subnetMask == "255.255.255.0", "mask " + info.subnetMask);
        checks.Check(info.defaultGateway == "192.0.2.254", "gateway " + info.defaultGateway);
        checks.Check(!info.dhcp && info.enabled && !info.physical, "flags of veth0");
        checks.Check(info.deviceInstanceId == "/sys/devices/virtual/net/veth0", "device " + info.deviceInstanceId);

        // Saved, changed, restored from the configuration folder.
        checks.Check(UNetController::ExportConfigFile((dir / "saved.batch").c_str()), "export");
        const std::string saved = ReadWholeFile(dir / "saved.batch");
        checks.Check(saved.find("address replace 192.0.2.1/24 dev veth0") != std::string::npos, "dump: " + saved);
        checks.Check(UNetController::SetupIP("veth0", false, "192.0.2.9", "255.255.0.0", ""), "SetupIP again");
        UNetController::GetAdapterInfo("veth0", info, true);
        checks.Check(info.ipAddress == "192.0.2.9" && info.subnetMask == "255.255.0.0" && info.defaultGateway.empty(),
                     "replaced address " + info.ipAddress + " " + info.subnetMask + " " + info.defaultGateway);
        checks.Check(UNetControllerTestAccess::LoadConfigFile((dir / "saved.batch").c_str()), "load");
        UNetController::GetAdapterInfo("veth0", info, true);
        checks.Check(info.ipAddress == "192.0.2.1" && info.defaultGateway == "192.0.2.254",
                     "restored " + info.ipAddress + " " + info.defaultGateway);

        NetState state = NET_STATE_IP_CONFLICT;
        checks.Check(UNetController::GetAdapterState(info, state) && state == NET_STATE_CONNECTED, "veth0 up");
        UNetController::GetIpState(info, state);
        checks.Check(state == NET_STATE_IP_OWN, "own address: nobody else answers");
        NetAdapterInfo foreign = info;
        foreign.ipAddress = "192.0.2.2";
        UNetController::GetIpState(foreign, state);
        checks.Check(state == NET_STATE_IP_CONFLICT, "the peer answers for 192.0.2.2");

        checks.Check(UNetController::Ping("192.0.2.2"), "ping the peer");
        checks.Check(pauses == std::vector<unsigned>(4, 500u), "four pauses of 500 ms");
        checks.Check(!UNetController::Ping("192.0.2.77"), "ping an address nobody holds");

        checks.Check(UNetController::StopNetwork("veth0"), "stop");
        checks.Check(ReadWholeFile("/sys/class/net/veth0/flags").find("0x1002") == 0, "veth0 down");
        UNetController::GetAdapterState(info, state);
        checks.Check(state == NET_STATE_DISCONNECTED, "down state");
        checks.Check(UNetController::StartNetwork("veth0"), "start");
        checks.Check(ReadWholeFile("/sys/class/net/veth0/flags").find("0x1003") == 0, "veth0 up again");

        checks.Check(UNetController::SetHostName("zuf-test-host") == 1, "set host name");
        std::string name;
        checks.Check(UNetController::GetHostName(name) == 1 && name == "zuf-test-host", "host name " + name);
    });
}
} // namespace
