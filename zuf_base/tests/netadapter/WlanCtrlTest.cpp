#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "NetAdapterFakes.h"
#include "RunProgram.h"
#include "UWlanCtrl.h"
#include "WlanBackend.h"

#include <gtest/gtest.h>

#include <map>

class UWlanCtrlTestAccess
{
public:
    static bool InportProfile(UWlanCtrl& ctrl, const GUID& guid, const char* file, const char* eap)
    {
        return ctrl.InportProfile(guid, file, eap);
    }
};

namespace
{
const uint8_t kWlanMac[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

// A WLAN service in memory that records what it was handed.
class FakeWlanBackend : public wlan::Backend
{
public:
    struct Shared
    {
        std::map<std::string, std::string> profiles; // name -> document
        std::map<std::string, std::string> eap;      // profile -> document
        std::vector<wlan::Network> networks;
        std::vector<std::string> connects;
        uint32_t setProfileError = wlan::kSuccess;
    };
    explicit FakeWlanBackend(Shared* shared) : m(shared) {}

    uint32_t ListInterfaces(std::vector<wlan::Interface>& interfaces) override
    {
        wlan::Interface item;
        item.name = "wlan0";
        std::memcpy(item.mac, kWlanMac, 6);
        item.description = "test radio";
        item.state = wlan::kDisconnected;
        interfaces = {item};
        return wlan::kSuccess;
    }
    uint32_t Scan(const std::string&, const std::string*) override { return wlan::kSuccess; }
    uint32_t ListNetworks(const std::string&, std::vector<wlan::Network>& networks) override
    {
        networks = m->networks;
        return wlan::kSuccess;
    }
    uint32_t Connect(const std::string&, const std::string& profile) override
    {
        m->connects.push_back(profile);
        return m->profiles.count(profile) ? wlan::kSuccess : wlan::kNotFound;
    }
    uint32_t Disconnect(const std::string&) override { return wlan::kSuccess; }
    uint32_t SetProfile(const std::string&, const std::string& xml, bool overwrite) override
    {
        if (m->setProfileError != wlan::kSuccess)
            return m->setProfileError;
        std::string name;
        if (!wlan::ElementText(xml, "name", name))
            return wlan::kBadProfile;
        if (m->profiles.count(name) && !overwrite)
            return wlan::kAlreadyExists;
        m->profiles[name] = xml;
        return wlan::kSuccess;
    }
    uint32_t GetProfile(const std::string&, const std::string& name, std::string& xml) override
    {
        if (!m->profiles.count(name))
            return wlan::kNotFound;
        xml = m->profiles[name];
        return wlan::kSuccess;
    }
    uint32_t DeleteProfile(const std::string&, const std::string& name) override
    {
        return m->profiles.erase(name) ? wlan::kSuccess : wlan::kNotFound;
    }
    uint32_t ListProfiles(const std::string&, std::vector<std::string>& names) override
    {
        names.clear();
        for (const auto& p : m->profiles)
            names.push_back(p.first);
        return wlan::kSuccess;
    }
    uint32_t SetEapUserData(const std::string&, const std::string& profile, const std::string& xml) override
    {
        if (!m->profiles.count(profile))
            return wlan::kNotFound;
        m->eap[profile] = xml;
        return wlan::kSuccess;
    }
    uint32_t QueryConnection(const std::string&, wlan::Connection& connection) override
    {
        connection.state = wlan::kConnected;
        return wlan::kSuccess;
    }

private:
    Shared* m;
};

class WlanCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UWlanCtrl::Instance()->SetBackendForTesting(std::make_unique<FakeWlanBackend>(&shared));
        guid = NetGuidFromMac(kWlanMac);
    }
    void TearDown() override { UWlanCtrl::Instance()->SetBackendForTesting(nullptr); }

    FakeWlanBackend::Shared shared;
    GUID guid;
};

wlan::Network MakeNetwork(const std::string& ssid)
{
    wlan::Network n;
    n.ssid = ssid;
    return n;
}

WLAN_AVAILABLE_NETWORK Available(bool security, int auth, int cipher, DOT11_BSS_TYPE type = dot11_BSS_type_infrastructure)
{
    WLAN_AVAILABLE_NETWORK n;
    n.bSecurityEnabled = security;
    n.dot11DefaultAuthAlgorithm = auth;
    n.dot11DefaultCipherAlgorithm = cipher;
    n.dot11BssType = type;
    return n;
}

bool WellFormed(const std::string& xml)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "doc.xml", xml);
    return RunProgram({"xmllint", "--noout", "--nonet", dir / "doc.xml"}) == 0;
}

TEST(WlanNames, AuthenticationAndCipherTables)
{
    const std::pair<int, const char*> auth[] = {{1, "open"}, {2, "shared"}, {3, "WPA"}, {4, "WPAPSK"}, {5, "open"},
                                                {6, "WPA2"}, {7, "WPA2PSK"}, {8, "open"}, {-1, "open"}};
    for (const auto& [value, text] : auth)
        EXPECT_STREQ(UWlanCtrl::GetAuthStr(value), text) << value;
    const std::pair<int, const char*> cipher[] = {{0, "none"}, {1, "WEP"}, {2, "TKIP"}, {3, "none"},
                                                  {4, "AES"},  {5, "WEP"}, {257, "WEP"}, {256, "none"}};
    for (const auto& [value, text] : cipher)
        EXPECT_STREQ(UWlanCtrl::GetAlgorithmStr(value), text) << value;
    for (int a = 0; a < 9; ++a)
        EXPECT_EQ(UWlanCtrl::IsOneX(a), a == 3 || a == 6) << a;
}

TEST(WlanProfileXml, DocumentsForEachKindOfNetwork)
{
    struct Case
    {
        const char* label;
        WLAN_AVAILABLE_NETWORK network;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"escaped name",
         Available(false, 7, 4),
         {"\n<name>a&lt;b&amp;c</name>\n<SSIDConfig>\n<SSID>\n<hex>613C622663</hex>\n<name>a&lt;b&amp;c</name>\n"},
         {"a<b"}},
        {"open", Available(false, 7, 4),
         {"<authentication>open</authentication>\n<encryption>none</encryption>\n<useOneX>false</useOneX>"},
         {"keyMaterial", "sharedKey"}},
        {"WEP", Available(true, 1, 5),
         {"<keyType>networkKey</keyType>\n<protected>false</protected>\n<keyMaterial>k&amp;ey</keyMaterial>\n"
          "</sharedKey>\n<keyIndex>0</keyIndex>\n</security>"},
         {"passPhrase"}},
        {"WPA2-PSK", Available(true, 7, 4),
         {"<authentication>WPA2PSK</authentication>\n<encryption>AES</encryption>",
          "<keyType>passPhrase</keyType>\n<protected>false</protected>\n<keyMaterial>k&amp;ey</keyMaterial>\n"
          "</sharedKey>\n</security>\n</MSM>\n</WLANProfile>"},
         {"keyIndex"}},
        {"ad hoc", Available(false, 1, 0, dot11_BSS_type_independent),
         {"<name>a&lt;b&amp;c-adhoc</name>", "<connectionType>IBSS</connectionType>"},
         {"<connectionType>ESS"}},
        {"enterprise", Available(true, 6, 4),
         {"<useOneX>true</useOneX>\n</authEncryption>\n<OneX xmlns=", "<Type>26</Type>",
          "<ServerNames />\n</ServerValidation>\n<FastReconnect>true</FastReconnect>"},
         {"keyMaterial", "k&amp;ey"}},
    };
    _WlanAuth auth{"a<b&c", "", "", "k&ey"};
    for (const auto& c : cases)
    {
        const std::string xml = UWlanCtrl::ProfileXml(c.network, auth, false, true);
        EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n", 0), 0u) << c.label;
        EXPECT_NE(xml.find("<connectionMode>auto</connectionMode>"), std::string::npos) << c.label;
        EXPECT_EQ(xml.back(), '>') << c.label;
        for (const auto& p : c.present)
            EXPECT_NE(xml.find(p), std::string::npos) << c.label << ": " << p << "\n" << xml;
        for (const auto& a : c.absent)
            EXPECT_EQ(xml.find(a), std::string::npos) << c.label << ": " << a;
        EXPECT_TRUE(WellFormed(xml)) << c.label << "\n" << xml;
    }
    const std::string manual = UWlanCtrl::ProfileXml(Available(false, 1, 0), auth, true, false);
    EXPECT_NE(manual.find("<nonBroadcast>true</nonBroadcast>"), std::string::npos);
    EXPECT_NE(manual.find("<connectionMode>manual</connectionMode>"), std::string::npos);
}

TEST(WlanProfileXml, EapUserDocument)
{
    const std::string empty = UWlanCtrl::EapUserXml({"corp", "", "", "p<w"});
    EXPECT_NE(empty.find("\n     <MsChapV2:Username></MsChapV2:Username>\n     <MsChapV2:Password>p&lt;w</MsChapV2:"
                         "Password>\n     </MsChapV2:EapType>\n"),
              std::string::npos)
        << empty;
    EXPECT_EQ(empty.find("LogonDomain"), std::string::npos);
    EXPECT_NE(empty.find("\"\n\txmlns:MsPeap="), std::string::npos);
    EXPECT_NE(empty.find("\"\n  xmlns:eapTls="), std::string::npos);
    EXPECT_TRUE(WellFormed(empty)) << empty;
    const std::string full = UWlanCtrl::EapUserXml({"corp", "al&ice", "LAB", "pw"});
    EXPECT_NE(full.find("     <MsChapV2:Username>al&amp;ice</MsChapV2:Username>"), std::string::npos);
    EXPECT_NE(full.find("     <MsChapV2:LogonDomain>LAB</MsChapV2:LogonDomain>\n"), std::string::npos);
    EXPECT_EQ(full.substr(full.size() - 25), "</EapHostUserCredentials>");
    EXPECT_TRUE(WellFormed(full)) << full;
}

TEST(WlanSsid, CleanRepeatKeepsTheFirstOfEachAndCleanHidenDropsEmpty)
{
    auto make = [](const std::string& ssid) {
        WLAN_AVAILABLE_NETWORK n;
        n.dot11Ssid.uSSIDLength = static_cast<uint32_t>(ssid.size());
        std::memcpy(n.dot11Ssid.ucSSID, ssid.data(), ssid.size());
        return n;
    };
    auto names = [](const std::list<WLAN_AVAILABLE_NETWORK>& list) {
        std::vector<std::string> out;
        for (const auto& n : list)
            out.emplace_back(reinterpret_cast<const char*>(n.dot11Ssid.ucSSID), n.dot11Ssid.uSSIDLength);
        return out;
    };
    std::list<WLAN_AVAILABLE_NETWORK> list = {make("A"), make("B"), make("A"), make("C"), make("B")};
    UWlanCtrl::CleanRepeat(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B", "C"}));
    list = {make(""), make("A"), make(std::string("\0x", 2)), make("B"), make("")};
    UWlanCtrl::CleanHiden(list);
    EXPECT_EQ(names(list), (std::vector<std::string>{"A", "B"}));
}

TEST(WlanSsid, EqualEssidComparesLengthsFirst)
{
    // Exactly one SSID in its own allocation: reading past its 32 bytes is
    // caught by the address sanitizer.
    auto* full = new DOT11_SSID;
    full->uSSIDLength = 32;
    std::memset(full->ucSSID, 'x', 32);
    const std::string x32(32, 'x');
    EXPECT_TRUE(UWlanCtrl::EqualEssid(x32.c_str(), *full));
    EXPECT_FALSE(UWlanCtrl::EqualEssid((x32 + "x").c_str(), *full));
    EXPECT_FALSE(UWlanCtrl::EqualEssid(x32.substr(1).c_str(), *full));
    delete full;

    DOT11_SSID zero;
    zero.uSSIDLength = 4;
    std::memcpy(zero.ucSSID, "ab\0c", 4);
    EXPECT_FALSE(UWlanCtrl::EqualEssid("ab", zero));
    DOT11_SSID ab;
    ab.uSSIDLength = 2;
    std::memcpy(ab.ucSSID, "ab", 2);
    EXPECT_TRUE(UWlanCtrl::EqualEssid("ab", ab));
    EXPECT_FALSE(UWlanCtrl::EqualEssid(nullptr, ab));
    EXPECT_FALSE(UWlanCtrl::EqualEssid(zero, ab));
    EXPECT_TRUE(UWlanCtrl::EqualEssid(ab, ab));
}

TEST_F(WlanCtrlTest, InterfaceGuidIsTheAdapterGuidOfTheSameMac)
{
    WLAN_INTERFACE_INFO info;
    ASSERT_TRUE(UWlanCtrl::Instance()->GetInterfaceInfo(NetGuidText(guid).c_str(), info));
    EXPECT_EQ(info.InterfaceGuid, guid);
    EXPECT_EQ(info.strInterfaceDescription, "test radio");
    EXPECT_FALSE(UWlanCtrl::Instance()->GetInterfaceInfo("{00000000-0000-0000-0000-000000000000}", info));

    ScopedNetFakes fakes;
    NetAdapterEntry radio = MakeEntry("wlan0", 0, "/sys/devices/pci/wlan0");
    std::memcpy(radio.info.permanentMac, kWlanMac, 6);
    radio.info.adapterGuid = NetGuidText(NetGuidFromMac(kWlanMac));
    radio.info.wireless = true;
    fakes.source->entries = {radio, MakeEntry("eth0", 4, "/sys/devices/pci/eth0")};
    std::vector<NetAdapterInfo> list;
    UNetController::EnumNetAdapterInfo(list, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].wlanInterfaceGuid, guid);
    EXPECT_EQ(list[1].wlanInterfaceGuid, GUID());
}

TEST_F(WlanCtrlTest, ConnectMakesTheProfileAndFailsWhenItCannot)
{
    ScopedCaptureLog log;
    WLAN_AVAILABLE_NETWORK network = Available(true, 7, 4);
    _WlanAuth auth{"home", "", "", "very-secret-key"};
    EXPECT_TRUE(UWlanCtrl::Instance()->Connect(guid, network, auth, false, true));
    EXPECT_EQ(shared.connects, std::vector<std::string>{"home"});
    EXPECT_TRUE(UWlanCtrl::Instance()->FindProfile(guid, "home"));
    EXPECT_FALSE(UWlanCtrl::Instance()->FindProfile(guid, ""));

    shared.setProfileError = wlan::kAccessDenied;
    EXPECT_FALSE(UWlanCtrl::Instance()->Connect(guid, network, auth, false, true));
    EXPECT_EQ(shared.connects.size(), 1u) << "no connect without a profile";
    bool logged = false;
    for (const auto& line : log.Lines())
    {
        EXPECT_EQ(line.text.find("very-secret-key"), std::string::npos) << line.text;
        if (line.text.find("<UWlanCtrl::CreateProfile>:wlan error: 5") != std::string::npos)
            logged = line.logger == "zuvavir.peripheral" && line.level == "Error";
    }
    EXPECT_TRUE(logged);
}

TEST_F(WlanCtrlTest, EnterpriseProfileCarriesItsUserData)
{
    WLAN_AVAILABLE_NETWORK network = Available(true, 6, 4);
    _WlanAuth auth{"corp", "", "", "pw-123"};
    ASSERT_TRUE(UWlanCtrl::Instance()->Connect(guid, network, auth, false, true));
    ASSERT_EQ(shared.eap.count("corp"), 1u);
    EXPECT_NE(shared.eap["corp"].find("<MsChapV2:Username></MsChapV2:Username>"), std::string::npos);
}

TEST_F(WlanCtrlTest, ProfileListIsFilledAndDeleteAllEmptiesIt)
{
    shared.profiles = {{"one", "<name>one</name>"}, {"two", "<name>two</name>"}};
    std::vector<std::string> names = {"stale"};
    ASSERT_TRUE(UWlanCtrl::Instance()->GetProfileList(guid, names));
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(UWlanCtrl::Instance()->DeleteAllProfile(guid));
    EXPECT_TRUE(shared.profiles.empty());
    EXPECT_FALSE(UWlanCtrl::Instance()->DeleteProfile(guid, "one"));
}

TEST_F(WlanCtrlTest, GetNetworkCollectsHiddenNetworksMetBeforeTheMatch)
{
    shared.networks = {MakeNetwork(""), MakeNetwork("A"), MakeNetwork(""), MakeNetwork("B")};
    std::list<WLAN_AVAILABLE_NETWORK> hidden;
    WLAN_AVAILABLE_NETWORK found;
    EXPECT_FALSE(UWlanCtrl::Instance()->GetNetwork(guid, found, hidden, "Z"));
    EXPECT_EQ(hidden.size(), 2u);
    hidden.clear();
    EXPECT_TRUE(UWlanCtrl::Instance()->GetNetwork(guid, found, hidden, "A"));
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_EQ(found.dot11Ssid.uSSIDLength, 1u);
    std::list<WLAN_AVAILABLE_NETWORK> all;
    EXPECT_TRUE(UWlanCtrl::Instance()->GetNetworkList(guid, all, false));
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(WlanCtrlTest, ImportedProfilePathsAreChecked)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "good.xml", "<WLANProfile><name>good</name></WLANProfile>");
    WriteWholeFile(dir / "eap.xml", "<Credentials/>");
    WriteWholeFile(dir / "empty.xml", "");
    ASSERT_EQ(::mkdir((dir / "folder.xml").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    UWlanCtrl& ctrl = *UWlanCtrl::Instance();
    EXPECT_FALSE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, (dir / "sub/../good").c_str(), nullptr));
    EXPECT_FALSE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, (dir / "folder").c_str(), nullptr));
    EXPECT_FALSE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, (dir / "empty").c_str(), nullptr));
    EXPECT_FALSE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, (dir / "missing").c_str(), nullptr));
    EXPECT_FALSE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, nullptr, nullptr));
    EXPECT_TRUE(shared.profiles.empty());
    EXPECT_TRUE(UWlanCtrlTestAccess::InportProfile(ctrl, guid, (dir / "good").c_str(), nullptr));
    EXPECT_EQ(shared.profiles.count("good"), 1u);
}

class WlanNullBackend : public ::testing::Test
{
protected:
    void SetUp() override { UWlanCtrl::Instance()->SetBackendForTesting(std::make_unique<wlan::NullBackend>()); }
    void TearDown() override { UWlanCtrl::Instance()->SetBackendForTesting(nullptr); }
};

TEST_F(WlanNullBackend, AnswersFalseWithAWlanErrorLine)
{
    ScopedCaptureLog log;
    WLAN_INTERFACE_INFO info;
    EXPECT_FALSE(UWlanCtrl::Instance()->GetInterfaceInfo("{00000000-0000-0000-0000-000000000000}", info));
    EXPECT_FALSE(UWlanCtrl::Instance()->DisConnect(GUID()));
    const auto lines = log.LinesOf("zuvavir.peripheral");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("net/wlan/UWlanCtrl("), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("-<UWlanCtrl::GetInterfaceInfo>:wlan error: 1062"), std::string::npos)
        << lines[0].text;
}
} // namespace
