// The wpa_supplicant backend against a real wpa_supplicant (wired driver)
// on a veth in a private network namespace.

#include "BoundedWait.h"
#include "NetNamespaceChild.h"
#include "RunProgram.h"
#include "WpaSupplicantBackend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// The layer has no base library to lean on: small file helpers of its own.
struct TempDir
{
    TempDir()
    {
        char pattern[] = "/tmp/zuf_wlan_XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

const char kPskProfile[] = "<?xml version=\"1.0\"?>\n<WLANProfile>\n<name>a&lt;b&amp;c</name>\n<SSIDConfig>\n<SSID>\n"
                           "<hex>613C622663</hex>\n<name>a&lt;b&amp;c</name>\n</SSID>\n</SSIDConfig>\n"
                           "<connectionType>ESS</connectionType>\n<MSM>\n<security>\n<authEncryption>\n"
                           "<authentication>WPA2PSK</authentication>\n<encryption>AES</encryption>\n"
                           "<useOneX>false</useOneX>\n</authEncryption>\n<sharedKey>\n<keyType>passPhrase</keyType>\n"
                           "<protected>false</protected>\n<keyMaterial>secret-pass-42</keyMaterial>\n</sharedKey>\n"
                           "</security>\n</MSM>\n</WLANProfile>";

const char kEapProfile[] = "<?xml version=\"1.0\"?>\n<WLANProfile>\n<name>corp</name>\n<SSIDConfig>\n<SSID>\n"
                           "<hex>636F7270</hex>\n<name>corp</name>\n</SSID>\n</SSIDConfig>\n"
                           "<connectionType>ESS</connectionType>\n<MSM>\n<security>\n<authEncryption>\n"
                           "<authentication>WPA2</authentication>\n<encryption>AES</encryption>\n"
                           "<useOneX>true</useOneX>\n</authEncryption>\n</security>\n</MSM>\n</WLANProfile>";

const char kEapUser[] = "<EapHostUserCredentials>\n<Credentials>\n     <MsChapV2:Username>alice</MsChapV2:Username>\n"
                        "     <MsChapV2:Password>eap-secret-7</MsChapV2:Password>\n"
                        "     <MsChapV2:LogonDomain>LAB</MsChapV2:LogonDomain>\n</Credentials>\n"
                        "</EapHostUserCredentials>";

extern "C" char** environ;

TEST(ElementText, DecodesEntitiesOfTheFirstElement)
{
    struct Case
    {
        const char* xml;
        const char* tag;
        bool found;
        const char* text;
    } cases[] = {
        {"<a><name>x&lt;y&amp;z&gt;&quot;&apos;</name><name>2</name></a>", "name", true, "x<y&z>\"'"},
        {"<name>open", "name", false, ""},
        {"<a/>", "name", false, ""},
        {"<MsChapV2:Username></MsChapV2:Username>", "MsChapV2:Username", true, ""},
    };
    for (const auto& c : cases)
    {
        std::string text;
        EXPECT_EQ(wlan::ElementText(c.xml, c.tag, text), c.found) << c.xml;
        if (c.found)
        {
            EXPECT_EQ(text, c.text) << c.xml;
        }
    }
}

TEST(ParseScanResults, FlagsGiveAuthenticationCipherAndBssType)
{
    const std::string reply = "bssid / frequency / signal level / flags / ssid\n"
                              "02:00:00:00:00:01\t2412\t-50\t[WPA2-PSK-CCMP][ESS]\thome\n"
                              "02:00:00:00:00:02\t2437\t-75\t[WPA-EAP-TKIP][ESS]\tcorp\\x20net\n"
                              "02:00:00:00:00:03\t2462\t-90\t[WPA2-EAP-CCMP][ESS]\tlab\n"
                              "02:00:00:00:00:04\t5180\t-30\t[WEP][ESS]\told\n"
                              "02:00:00:00:00:05\t5200\t-120\t[IBSS]\tadhoc\n"
                              "02:00:00:00:00:06\t5220\t-60\t[ESS]\t\n"
                              "short line\n";
    struct Expected
    {
        std::string ssid;
        int auth, cipher, bss;
        bool security;
        unsigned quality;
    } expected[] = {
        {"home", 7, 4, 1, true, 100}, {"corp net", 3, 2, 1, true, 50}, {"lab", 6, 4, 1, true, 20},
        {"old", 1, 257, 1, true, 100}, {"adhoc", 1, 0, 2, false, 0},   {"", 1, 0, 1, false, 80},
    };
    std::vector<wlan::Network> networks;
    wlan::ParseScanResults(reply, networks);
    ASSERT_EQ(networks.size(), std::size(expected));
    for (size_t i = 0; i < networks.size(); ++i)
    {
        EXPECT_EQ(networks[i].ssid, expected[i].ssid) << i;
        EXPECT_EQ(networks[i].authAlgorithm, expected[i].auth) << i;
        EXPECT_EQ(networks[i].cipherAlgorithm, expected[i].cipher) << i;
        EXPECT_EQ(networks[i].bssType, expected[i].bss) << i;
        EXPECT_EQ(networks[i].securityEnabled, expected[i].security) << i;
        EXPECT_EQ(networks[i].signalQuality, expected[i].quality) << i;
    }
}

TEST(NullBackend, EveryCallFailsAsAMissingService)
{
    wlan::NullBackend backend;
    std::vector<wlan::Interface> interfaces(1);
    EXPECT_EQ(backend.ListInterfaces(interfaces), wlan::kServiceNotActive);
    EXPECT_TRUE(interfaces.empty());
    EXPECT_EQ(backend.Connect("wlan0", "x"), wlan::kServiceNotActive);
    EXPECT_EQ(backend.SetProfile("wlan0", kPskProfile, false), wlan::kServiceNotActive);
}

TEST(WpaSupplicantBackend, AddsListsSelectsAndRemovesNetworks)
{
    TempDir dir;
    RUN_IN_NET_NAMESPACE([&dir](ChildChecks& checks) {
        checks.Check(RunProgram({"ip", "link", "add", "veth0", "type", "veth", "peer", "name", "veth1"}) == 0,
                     "veth pair");
        WriteWholeFile(dir / "wpa.conf", "ctrl_interface=/run/wpa_supplicant\n");
        std::vector<std::string> args = {"wpa_supplicant", "-D", "wired", "-i", "veth0", "-c", dir / "wpa.conf"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "wpa.log").c_str(), O_WRONLY | O_CREAT, 0600);
        pid_t daemon = 0;
        const bool started = ::posix_spawnp(&daemon, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!started)
        {
            checks.Check(false, "wpa_supplicant did not start (package wpasupplicant)");
            return;
        }
        synctest::WaitUntil([] { return FileExists("/run/wpa_supplicant/veth0"); }, "wpa_supplicant control socket");

        wlan::WpaSupplicantBackend backend("/run/wpa_supplicant", dir / "profiles");
        std::vector<wlan::Interface> interfaces;
        checks.Check(backend.ListInterfaces(interfaces) == wlan::kSuccess && interfaces.size() == 1 &&
                         interfaces[0].name == "veth0",
                     "one interface");
        const std::string mac = ReadWholeFile("/sys/class/net/veth0/address");
        char text[18] = {};
        if (!interfaces.empty())
        {
            const uint8_t* m = interfaces[0].mac;
            std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
        }
        checks.Check(mac.compare(0, 17, text) == 0, std::string("MAC ") + text);

        checks.Check(backend.SetProfile("veth0", kPskProfile, false) == wlan::kSuccess, "add the PSK profile");
        checks.Check(backend.SetProfile("veth0", kPskProfile, false) == wlan::kAlreadyExists, "no overwrite");
        std::string reply;
        backend.Request("veth0", "LIST_NETWORKS", reply);
        checks.Check(reply.find("0\ta<b&c") != std::string::npos && reply.find("[DISABLED]") != std::string::npos,
                     "network 0 carries the SSID and waits for selection: " + reply);
        backend.Request("veth0", "GET_NETWORK 0 key_mgmt", reply);
        checks.Check(reply == "WPA-PSK", "key management " + reply);

        const std::string file = dir / "profiles/veth0/613C622663.xml";
        struct stat info;
        checks.Check(::stat(file.c_str(), &info) == 0 && (info.st_mode & 0777) == 0600, "profile file 0600");
        std::vector<std::string> names;
        checks.Check(backend.ListProfiles("veth0", names) == wlan::kSuccess &&
                         names == std::vector<std::string>{"a<b&c"},
                     "profile list");
        std::string exported;
        checks.Check(backend.GetProfile("veth0", "a<b&c", exported) == wlan::kSuccess &&
                         exported.find("secret-pass-42") == std::string::npos &&
                         exported.find("<hex>613C622663</hex>") != std::string::npos,
                     "exported without the key");

        checks.Check(backend.Connect("veth0", "a<b&c") == wlan::kSuccess, "select the network");
        backend.Request("veth0", "LIST_NETWORKS", reply);
        checks.Check(reply.find("0\ta<b&c") != std::string::npos && reply.find("[DISABLED]") == std::string::npos,
                     "network 0 selected: " + reply);
        wlan::Connection connection;
        checks.Check(backend.QueryConnection("veth0", connection) == wlan::kSuccess, "status");

        checks.Check(backend.SetProfile("veth0", kEapProfile, false) == wlan::kSuccess, "add the EAP profile");
        checks.Check(backend.SetEapUserData("veth0", "corp", kEapUser) == wlan::kSuccess, "EAP user data");
        checks.Check(backend.SetEapUserData("veth0", "nothere", kEapUser) == wlan::kNotFound, "EAP of no profile");
        backend.Request("veth0", "GET_NETWORK 1 identity", reply);
        checks.Check(reply == "\"LAB\\alice\"", "identity " + reply);
        checks.Check(ReadWholeFile(dir / "profiles/veth0/636F7270.xml").find("eap-secret-7") == std::string::npos,
                     "the EAP password is in no file");

        checks.Check(backend.DeleteProfile("veth0", "a<b&c") == wlan::kSuccess, "remove");
        checks.Check(backend.DeleteProfile("veth0", "a<b&c") == wlan::kNotFound, "remove twice");
        backend.Request("veth0", "LIST_NETWORKS", reply);
        checks.Check(reply.find("a<b&c") == std::string::npos && reply.find("corp") != std::string::npos,
                     "only corp left: " + reply);
        checks.Check(!FileExists(file), "profile file removed");
        checks.Check(backend.Connect("veth0", "missing") == wlan::kNotFound, "connect to no profile");
        checks.Check(backend.SetProfile("../x", kPskProfile, false) == wlan::kBadProfile, "bad interface name");

        ::kill(daemon, SIGTERM);
        ::waitpid(daemon, nullptr, 0);
    });
}
} // namespace
