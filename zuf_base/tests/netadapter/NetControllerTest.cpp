#include "FileTestSupport.h"
#include "NetAdapterFakes.h"
#include "UNetController.h"
#include "UProbeAdapterSource.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace
{
std::string WriteConfig(const ScopedTempDir& dir, const std::string& text)
{
    const std::string path = dir / "netconfig.ini";
    WriteWholeFile(path, text);
    return path;
}

TEST(NetGuid, TextIsBracedUpperCaseAndFollowsTheMac)
{
    GUID guid;
    guid.Data1 = 0x0123abcd;
    guid.Data2 = 0x00ef;
    guid.Data3 = 0xa;
    const uint8_t tail[8] = {0xfe, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xb7};
    std::memcpy(guid.Data4, tail, 8);
    EXPECT_EQ(UNetController::GUIDToString(guid), "{0123ABCD-00EF-000A-FE01-0203040506B7}");

    const uint8_t a[6] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x56};
    const uint8_t b[6] = {0x52, 0x54, 0x00, 0x12, 0x34, 0x57};
    EXPECT_EQ(NetGuidFromMac(a), NetGuidFromMac(a));
    EXPECT_FALSE(NetGuidFromMac(a) == NetGuidFromMac(b));
    const std::string text = NetGuidText(NetGuidFromMac(a));
    EXPECT_EQ(text.size(), 38u);
    EXPECT_NE(text.find("525400123456"), std::string::npos);
}

TEST(NetConfigFile, ReadsCountedListsAndSkipsMissingKeys)
{
    ScopedTempDir dir;
    const std::string path = WriteConfig(dir,
                                         "[LIST_4G]\nCOUNT=3\nDescription_name_0=Modem A\nDescription_name_1=Modem "
                                         "B\nDescription_name_3=Not counted\n"
                                         "[LIST_USBTOLAN]\nCOUNT=12\nDescription_name_:=Eleventh\n");
    UNetConfigFile::ResetForTesting(path.c_str());
    UNetConfigFile* config = UNetConfigFile::Instance();
    std::vector<std::string> list;
    config->Get4GConfig(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Modem A", "Modem B"}));
    config->GetOtherConfig(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Eleventh"}));
    EXPECT_TRUE(config->Is4GNetWork("Modem B"));
    EXPECT_FALSE(config->Is4GNetWork("modem b"));
    EXPECT_FALSE(config->Is4GNetWork(nullptr));
    EXPECT_FALSE(config->Is4GNetWork(""));
    EXPECT_TRUE(config->IsUsbToLan("Eleventh"));
    EXPECT_EQ(config->Folder(), dir.Path());

    UNetConfigFile::ResetForTesting((dir / "missing.ini").c_str());
    UNetConfigFile::Instance()->Get4GConfig(list);
    EXPECT_TRUE(list.empty());
    UNetConfigFile::ResetForTesting();
}

TEST(NetController, ListingAppliesHiddenVirtualAnd4GRules)
{
    ScopedTempDir dir;
    ScopedNetFakes fakes(WriteConfig(dir, "[LIST_4G]\nCOUNT=1\nDescription_name_0=modem-driver\n").c_str());
    NetAdapterEntry lo = MakeEntry("lo", 1, "/sys/devices/virtual/net/lo");
    lo.hidden = true;
    NetAdapterEntry veth = MakeEntry("veth0", 2, "/sys/devices/virtual/net/veth0");
    veth.isVirtual = true;
    NetAdapterEntry modem = MakeEntry("modem", 3, "/sys/devices/pci/modem");
    NetAdapterEntry eth = MakeEntry("eth0", 4, "/sys/devices/pci/eth0");
    fakes.source->entries = {lo, veth, modem, eth};

    std::vector<NetAdapterInfo> list;
    UNetController::EnumNetAdapterInfo(list, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].connectionName, "modem");
    EXPECT_TRUE(list[0].wireless);
    EXPECT_EQ(list[1].connectionName, "eth0");
    EXPECT_FALSE(list[1].wireless);
    UNetController::EnumNetAdapterInfo(list, true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].connectionName, "veth0");

    NetAdapterInfo info;
    EXPECT_TRUE(UNetController::GetAdapterInfo("eth0", info, false));
    EXPECT_EQ(info.currentMac[5], 4);
    EXPECT_FALSE(UNetController::GetAdapterInfo("veth0", info, false));
    EXPECT_TRUE(UNetController::GetAdapterInfo(NetGuidFromMac(veth.info.permanentMac), info, true));
    EXPECT_EQ(info.connectionName, "veth0");
}

TEST(NetController, LocalMacIsTheFirstWiredAdapterByDevicePathAndCached)
{
    ScopedTempDir dir;
    ScopedNetFakes fakes(WriteConfig(dir, "[LIST_4G]\nCOUNT=1\nDescription_name_0=a-modem-driver\n"
                                          "[LIST_USBTOLAN]\nCOUNT=1\nDescription_name_0=b-usb-driver\n")
                             .c_str());
    // Listed in reverse order of device path: the choice must not follow
    // the listing order.
    NetAdapterEntry late = MakeEntry("z-late", 9, "/sys/devices/pci/3");
    NetAdapterEntry early = MakeEntry("c-early", 7, "/sys/devices/pci/2");
    NetAdapterEntry usb = MakeEntry("b-usb", 6, "/sys/devices/pci/1");
    NetAdapterEntry modem = MakeEntry("a-modem", 5, "/sys/devices/pci/0");
    NetAdapterEntry wifi = MakeEntry("wlan", 4, "/sys/devices/pci/00");
    wifi.info.wireless = true;
    fakes.source->entries = {late, early, usb, modem, wifi};

    uint8_t mac[6] = {};
    ASSERT_TRUE(UNetController::GetLocalMac(mac));
    EXPECT_EQ(mac[5], 7);
    const int listed = fakes.source->listCount;
    fakes.source->entries.clear();
    uint8_t again[6] = {};
    ASSERT_TRUE(UNetController::GetLocalMac(again));
    EXPECT_EQ(std::memcmp(mac, again, 6), 0);
    EXPECT_EQ(fakes.source->listCount, listed);

    // The background worker fills the same cache.
    UNetController::ResetForTesting();
    UNetController::SetSourceForTesting(fakes.source);
    fakes.source->entries = {late};
    UNetController::Init();
    UNetController::DeInit();
    fakes.source->entries.clear();
    ASSERT_TRUE(UNetController::GetLocalMac(mac));
    EXPECT_EQ(mac[5], 9);
}

TEST(NetController, LocalMacWithoutAWiredAdapterIsFalse)
{
    ScopedNetFakes fakes;
    NetAdapterEntry veth = MakeEntry("veth0", 2, "/sys/devices/virtual/net/veth0");
    veth.isVirtual = true;
    fakes.source->entries = {veth};
    uint8_t mac[6] = {};
    EXPECT_FALSE(UNetController::GetLocalMac(mac));
}

TEST(NetController, AdapterStateFollowsOperState)
{
    struct Case
    {
        const char* operState;
        NetState expected;
    } cases[] = {{"up", NET_STATE_CONNECTED},
                 {"dormant", NET_STATE_CONNECTING},
                 {"down", NET_STATE_DISCONNECTED},
                 {"lowerlayerdown", NET_STATE_DISCONNECTED}};
    ScopedNetFakes fakes;
    for (const auto& c : cases)
    {
        NetAdapterEntry eth = MakeEntry("eth0", 4, "/sys/devices/pci/eth0");
        eth.operState = c.operState;
        fakes.source->entries = {eth};
        NetState state = NET_STATE_IP_CONFLICT;
        EXPECT_TRUE(UNetController::GetAdapterState("eth0", state)) << c.operState;
        EXPECT_EQ(state, c.expected) << c.operState;
    }
    NetState state = NET_STATE_IP_CONFLICT;
    EXPECT_FALSE(UNetController::GetAdapterState("eth9", state));
}

TEST(NetController, IpStateFromTheArpProbe)
{
    const uint8_t own[6] = {0x02, 0, 0, 0, 0, 4};
    const uint8_t other[6] = {0x02, 0, 0, 0, 0, 5};
    struct Case
    {
        const char* ip;
        UNetProber::ArpResult arp;
        const uint8_t* answer;
        NetState expected;
        int probes;
    } cases[] = {
        {"169.254.10.1", UNetProber::ARP_ANSWERED, other, NET_STATE_IP_NONE, 0},
        {"192.0.2.1", UNetProber::ARP_NO_ANSWER, own, NET_STATE_IP_OWN, 1},
        {"192.0.2.1", UNetProber::ARP_ANSWERED, own, NET_STATE_IP_OWN, 1},
        {"192.0.2.1", UNetProber::ARP_ANSWERED, other, NET_STATE_IP_CONFLICT, 1},
        {"192.0.2.1", UNetProber::ARP_FAILED, own, NET_STATE_IP_NONE, 1},
    };
    for (const auto& c : cases)
    {
        ScopedNetFakes fakes;
        NetAdapterInfo info;
        info.connectionName = "eth0";
        info.ipAddress = c.ip;
        std::memcpy(info.currentMac, own, 6);
        fakes.prober->arpResult = c.arp;
        std::memcpy(fakes.prober->arpMac, c.answer, 6);
        NetState state = NET_STATE_CONNECTING;
        UNetController::GetIpState(info, state);
        EXPECT_EQ(state, c.expected) << c.ip << " " << c.arp;
        EXPECT_EQ(fakes.prober->arpCount, c.probes);
    }
}

TEST(NetController, SetupIpChecksNamesAndAddressesBeforeRunning)
{
    struct Case
    {
        const char* name;
        bool dhcp;
        const char* ip;
        const char* mask;
        const char* gateway;
        const char* expectedCall; // null: nothing runs
    } cases[] = {
        {"eth0", false, "192.0.2.5", "255.255.255.0", "192.0.2.254", "static eth0 192.0.2.5 255.255.255.0 [192.0.2.254]"},
        {"eth0", false, "192.0.2.5", "255.255.255.0", "", "static eth0 192.0.2.5 255.255.255.0 []"},
        {"eth0", false, "192.0.2.5", "255.255.255.0", nullptr, "static eth0 192.0.2.5 255.255.255.0 []"},
        {"eth0", true, "", "", "", "dhcp eth0"},
        {"eth0", false, "192.0.2", "255.255.255.0", "", nullptr},
        {"eth0", false, "192.0.2.5", "255.255.255.0 ; reboot", "", nullptr},
        {"eth0", false, "192.0.2.256", "255.255.255.0", "", nullptr},
        {"eth0", false, "192.0.2.5", "255.255.255.0", "gw", nullptr},
        {"", false, "192.0.2.5", "255.255.255.0", "", nullptr},
        {nullptr, true, "", "", "", nullptr},
        {"eth0\" dhcp", true, "", "", "", nullptr},
        {"a/b", true, "", "", "", nullptr},
        {"a b", true, "", "", "", nullptr},
        {"..", true, "", "", "", nullptr},
        {"sixteen-chars-xx", true, "", "", "", nullptr},
        {"eth9", true, "", "", "", nullptr}, // no such adapter
    };
    for (const auto& c : cases)
    {
        ScopedNetFakes fakes;
        fakes.source->entries = {MakeEntry("eth0", 4, "/sys/devices/pci/eth0"), MakeEntry("a/b", 5, "x"),
                                 MakeEntry("..", 6, "y")};
        const bool ok = UNetController::SetupIP(c.name, c.dhcp, c.ip, c.mask, c.gateway);
        const std::string label = c.name ? c.name : "(null)";
        if (c.expectedCall)
        {
            EXPECT_TRUE(ok) << label;
            EXPECT_EQ(fakes.shell->calls, std::vector<std::string>{c.expectedCall}) << label;
        }
        else
        {
            EXPECT_FALSE(ok) << label << " " << (c.ip ? c.ip : "");
            EXPECT_TRUE(fakes.shell->calls.empty()) << label;
        }
    }
}

TEST(NetController, StartAndStopNetworkSwitchTheLink)
{
    ScopedNetFakes fakes;
    fakes.source->entries = {MakeEntry("eth0", 4, "/sys/devices/pci/eth0")};
    EXPECT_TRUE(UNetController::StopNetwork("eth0"));
    EXPECT_TRUE(UNetController::StartNetwork("eth0"));
    EXPECT_FALSE(UNetController::StartNetwork("eth1"));
    EXPECT_EQ(fakes.shell->calls, (std::vector<std::string>{"down eth0", "up eth0"}));
}

TEST(NetController, PingNeedsThreeAnsweredRequests)
{
    struct Case
    {
        int answers;
        bool expected;
        int requests;
        size_t pauses;
    } cases[] = {{0, false, 1, 0}, {2, false, 3, 2}, {3, true, 4, 3}, {4, true, 4, 4}};
    for (const auto& c : cases)
    {
        ScopedNetFakes fakes;
        fakes.prober->echoAnswers = c.answers;
        EXPECT_EQ(UNetController::Ping("192.0.2.2"), c.expected) << c.answers;
        EXPECT_EQ(fakes.prober->echoCount, c.requests) << c.answers;
        EXPECT_EQ(fakes.pauses, std::vector<unsigned>(c.pauses, 500u)) << c.answers;
        EXPECT_EQ(fakes.prober->lastPayload, std::string("Data Buffer", 12));
    }
    ScopedNetFakes fakes;
    EXPECT_FALSE(UNetController::Ping("not an address"));
    EXPECT_FALSE(UNetController::Ping(static_cast<const char*>(nullptr)));
    EXPECT_EQ(fakes.prober->echoCount, 0);
}

TEST(NetController, ParametersSplitAtBlanksWithQuotesGrouping)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::vector<std::string> args;
    } cases[] = {
        {"", true, {}},
        {"  a   b ", true, {"a", "b"}},
        {"interface ip set address \"Local Area\" dhcp", true, {"interface", "ip", "set", "address", "Local Area", "dhcp"}},
        {"\"\"", true, {""}},
        {"a\"b c\"d", true, {"ab cd"}},
        {"x; rm -rf /", true, {"x;", "rm", "-rf", "/"}},
        {"\"open", false, {}},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> args;
        EXPECT_EQ(UNetController::SplitParameters(c.text, args), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(args, c.args) << c.text;
        }
    }
}

TEST(NetController, RunBackgroundCmdStartsTheProgramWithoutAShell)
{
    ScopedTempDir dir;
    const std::string grouped = dir / "a b";
    // A shell would run "y" and leave a file "x".
    const std::string injected = dir / "x;y";
    EXPECT_EQ(UNetController::RunBackgroundCmd("touch", ("\"" + grouped + "\" \"" + injected + "\"").c_str(), true),
              0);
    EXPECT_TRUE(FileExists(grouped));
    EXPECT_TRUE(FileExists(injected));
    EXPECT_FALSE(FileExists(dir / "x"));
    EXPECT_FALSE(FileExists(dir / "a"));

    const pid_t pid = UNetController::RunBackgroundCmd("touch", (dir / "later").c_str(), false);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(FileExists(dir / "later"));

    EXPECT_EQ(UNetController::RunBackgroundCmd("touch", "\"unclosed", false), 0);
    EXPECT_EQ(UNetController::RunBackgroundCmd("no-such-program-zuf", "", false), 0);
}

TEST(NetShell, DhcpRunsTheConfiguredClientAndChecksItsExitStatus)
{
    ScopedTempDir dir;
    URtNetShell shell;
    shell.SetDhcpClient({"touch"});
    EXPECT_TRUE(shell.SetDhcp(dir / "eth0"));
    EXPECT_TRUE(FileExists(dir / "eth0"));
    shell.SetDhcpClient({"false"});
    EXPECT_FALSE(shell.SetDhcp("eth0"));
    shell.SetDhcpClient({"no-such-dhcp-client-zuf"});
    EXPECT_FALSE(shell.SetDhcp("eth0"));
    shell.SetDhcpClient({});
    EXPECT_FALSE(shell.SetDhcp("eth0"));
}

TEST(NetController, LoadConfigFileRunsOnlyFilesInTheConfigurationFolder)
{
    ScopedTempDir dir;
    ScopedTempDir elsewhere;
    ScopedNetFakes fakes(WriteConfig(dir, "").c_str());
    WriteWholeFile(dir / "saved.batch", "");
    WriteWholeFile(elsewhere / "other.batch", "");
    ASSERT_EQ(::symlink((elsewhere / "other.batch").c_str(), (dir / "link.batch").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);

    EXPECT_TRUE(UNetControllerTestAccess::LoadConfigFile((dir / "saved.batch").c_str()));
    EXPECT_TRUE(UNetControllerTestAccess::LoadConfigFile((dir / "sub/../saved.batch").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile((elsewhere / "other.batch").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile((dir / "../" + elsewhere.Path().substr(5) + "/other.batch").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile((dir / "link.batch").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile((dir / "sub").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile((dir / "missing").c_str()));
    EXPECT_FALSE(UNetControllerTestAccess::LoadConfigFile(nullptr));
    const std::string expected = "load " + dir.Path() + "/saved.batch";
    EXPECT_EQ(fakes.shell->calls, (std::vector<std::string>{expected, expected}));

    EXPECT_TRUE(UNetController::ExportConfigFile((dir / "out.batch").c_str()));
    EXPECT_FALSE(UNetController::ExportConfigFile(nullptr));
}

TEST(NetController, HostNameLongerThanFifteenIsRefused)
{
    EXPECT_EQ(UNetController::SetHostName("sixteen-chars-xx"), 0);
    EXPECT_EQ(UNetController::SetHostName(""), 0);
    EXPECT_EQ(UNetController::GetOsMajorVersion(), 10u);
    std::string ip;
    EXPECT_EQ(UNetController::GetIpByName("localhost", ip), 0);
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(UNetController::GetIpByName(static_cast<const char*>(nullptr), ip), -1);
}
} // namespace

namespace
{
// The discovery probe broadcasts from what the adapter layer lists: physical
// adapters only, connected by their link state, "0.0.0.0" without an address.
TEST(NetController, ProbeAdaptersComeFromTheAdapterList)
{
    ScopedNetFakes fakes;
    NetAdapterEntry up = MakeEntry("eth0", 4, "/sys/devices/pci/eth0");
    up.info.ipAddress = "192.0.2.10";
    up.operState = "up";
    NetAdapterEntry down = MakeEntry("eth1", 5, "/sys/devices/pci/eth1");
    down.info.ipAddress = "198.51.100.7";
    down.operState = "down";
    NetAdapterEntry bare = MakeEntry("eth2", 6, "/sys/devices/pci/eth2");
    bare.operState = "up";
    NetAdapterEntry veth = MakeEntry("veth0", 2, "/sys/devices/virtual/net/veth0");
    veth.isVirtual = true;
    veth.info.physical = false;
    veth.info.ipAddress = "203.0.113.1";
    veth.operState = "up";
    fakes.source->entries = {up, down, bare, veth};

    const std::vector<UProbeAdapter> adapters = UProbeAdapterSource::System()->ListAdapters();
    ASSERT_EQ(adapters.size(), 3u);
    EXPECT_EQ(adapters[0].address, "192.0.2.10");
    EXPECT_TRUE(adapters[0].connected);
    EXPECT_EQ(adapters[1].address, "198.51.100.7");
    EXPECT_FALSE(adapters[1].connected);
    EXPECT_EQ(adapters[2].address, "0.0.0.0");
    EXPECT_TRUE(adapters[2].connected);
}
} // namespace
