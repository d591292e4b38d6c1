#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UEnvironmentConfigParser.h"
#include "UString.h"
#include "UStringArray.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <link.h>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> ToVector(const UStringArray& array)
{
    std::vector<std::string> out;
    for (int i = 0; i < array.size(); ++i)
        out.push_back(array[i]);
    return out;
}

UStringArray Array(std::initializer_list<const char*> texts)
{
    UStringArray out;
    for (const char* t : texts)
        out.insert(UString(t));
    return out;
}

std::string Str(const char* text)
{
    return text ? std::string(text) : std::string("<null>");
}

// Each test gets its own base folder, an empty built-in table at the start
// and the library's own folder back at the end.
class EnvConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEnvironmentConfig::OverrideBaseDirForTesting(m_Dir.Path().c_str());
        UEnvironmentConfigParser().setMacro({});
    }
    void TearDown() override
    {
        UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
        UEnvironmentConfigParser().setMacro({});
    }

    std::string WriteConfig(const std::string& text, const std::string& name = "envconfig.ini")
    {
        std::string path = m_Dir / name;
        WriteWholeFile(path, text);
        return path;
    }

    void WriteUserSettings(const std::string& text)
    {
        std::filesystem::create_directories(m_Dir / "UserData/Setting/Basic");
        WriteWholeFile(m_Dir / "UserData/Setting/Basic/Basic_Setting.ini", text);
    }

    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(EnvConfigTest, MacroExpansionRules)
{
    std::string base = m_Dir.Path();
    std::string path = WriteConfig("[MACROS]\n"
                                   "A = alpha\n"
                                   "B=beta\n"
                                   "Root=%BaseDir%/x\n"
                                   "BaseDir=from-file\n"
                                   "A=second\n"
                                   "[ CONFIG ]\n"
                                   "Log=%BaseDir%/Log\n"
                                   "Spaced=% BaseDir\t%/Log\n"
                                   "Lower=%basedir%/Log\n"
                                   "Joined=%A%%B%\n"
                                   "Percent=50%\n"
                                   "Middle=a%b\n"
                                   "Empty=%%\n"
                                   "Blank=x% %y\n"
                                   "Nested=%Root%\n"
                                   "Unknown=%Nope%/z\n"
                                   "Open=%A%/%B\n"
                                   "Both=[%UserBaseDir%][%LogDir%][%PatientDataDir%][%BaseTempDir%]\n"
                                   "Nls=%NLS%\n"
                                   "Twice=first\n"
                                   "Twice=second\n"
                                   "Blankvalue=\n"
                                   "Number=12abc\n"
                                   "Word=abc\n"
                                   "Negative= -7\n"
                                   "[config]\n"
                                   "Hidden=1\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();

    struct Case
    {
        const char* key;
        std::string value;
    } cases[] = {
        {"Log", base + "/data/Log"},
        {"Spaced", base + "/data/Log"},
        {"Lower", "%basedir%/Log"},
        {"Joined", "alphabeta"},
        {"Percent", "50%"},
        {"Middle", "a%b"},
        {"Empty", "%%"},
        {"Blank", "x% %y"},
        {"Nested", "%BaseDir%/x"},
        {"Unknown", "%Nope%/z"},
        {"Open", "alpha/%B"},
        {"Both", "[" + base + "/UserData][" + base + "/UserData/Log][" + base + "/UserData][" + base +
                     "/UserData/temporary]"},
        {"Nls", "%NLS%"},
        {"Twice", "first"},
        {"Blankvalue", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(config.GetLocation(c.key, true)), c.value) << c.key;

    EXPECT_EQ(config.GetLocation("Hidden", true), nullptr);
    EXPECT_EQ(config.GetLocation("Absent", true), nullptr);
    EXPECT_EQ(config.GetLocation(nullptr, true), nullptr);
    EXPECT_EQ(config.GetKeyValue("Number"), 12);
    EXPECT_EQ(config.GetKeyValue("Word"), 0);
    EXPECT_EQ(config.GetKeyValue("Blankvalue"), 0);
    EXPECT_EQ(config.GetKeyValue("Negative"), -7);
    EXPECT_EQ(config.GetKeyValue("Absent"), -1);
    EXPECT_EQ(config.GetKeyValue("Hidden"), -1);
}

TEST_F(EnvConfigTest, NlsComesFromMacrosWhenTheSettingsHaveNoLanguage)
{
    std::string path = WriteConfig("[MACROS]\nNLS=from-macros\n[CONFIG]\nN=%NLS%/t.txt\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(Str(config.GetLocation("N", true)), "from-macros/t.txt");
}

TEST_F(EnvConfigTest, BuiltInMacrosFromTheUserSettingsFile)
{
    WriteUserSettings("[General]\nPatientDBPath = /patients\nTempFilePath=/scratch\nLanguage=de\n");
    std::string path = WriteConfig("[MACROS]\nNLS=from-macros\n[CONFIG]\nP=%PatientDataDir%\nT=%BaseTempDir%\n"
                                   "N=%NLS%\nU=%UserBaseDir%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(Str(config.GetLocation("P", true)), "/patients");
    EXPECT_EQ(Str(config.GetLocation("T", true)), "/scratch");
    EXPECT_EQ(Str(config.GetLocation("N", true)), "de"); // the built-in wins
    EXPECT_EQ(Str(config.GetLocation("U", true)), m_Dir / "UserData");
}

TEST_F(EnvConfigTest, EmptySettingsFallBackToTheDefaults)
{
    WriteUserSettings("[General]\nPatientDBPath=\nTempFilePath=\nLanguage=\n[Other]\nLanguage=fr\n");
    std::string path = WriteConfig("[CONFIG]\nP=%PatientDataDir%\nT=%BaseTempDir%\nN=%NLS%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(Str(config.GetLocation("P", true)), m_Dir / "UserData");
    EXPECT_EQ(Str(config.GetLocation("T", true)), m_Dir / "UserData/temporary");
    EXPECT_EQ(Str(config.GetLocation("N", true)), "%NLS%");
}

TEST_F(EnvConfigTest, BaseDirIsTheFolderOfTheLibraryFile)
{
    UEnvironmentConfig::OverrideBaseDirForTesting(nullptr);
    // Find the loaded base library among the program's modules.
    std::string library;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("libzuf_base.so") != std::string::npos)
            {
                *static_cast<std::string*>(out) = name;
                return 1;
            }
            return 0;
        },
        &library);
    ASSERT_FALSE(library.empty());
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(library.c_str(), resolved), nullptr);
    std::string folder = resolved;
    folder = folder.substr(0, folder.rfind('/'));

    std::string path = WriteConfig("[CONFIG]\nB=%BaseDir%\nL=%LogDir%\n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    EXPECT_EQ(Str(config.GetLocation("B", true)), folder + "/data");
    EXPECT_EQ(Str(config.GetLocation("L", true)), folder + "/UserData/Log");
}

TEST_F(EnvConfigTest, MissingOrEmptyFileIsTriedAgain)
{
    std::string path = m_Dir / "envconfig.ini";
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    EXPECT_EQ(parser.GetLocation("K", true), nullptr);
    EXPECT_EQ(parser.GetKeyValue("K", 42), 42);

    WriteConfig("");
    EXPECT_EQ(parser.GetLocation("K", true), nullptr);

    WriteConfig("[CONFIG]\nK=5\n");
    EXPECT_EQ(Str(parser.GetLocation("K", true)), "5");
    EXPECT_EQ(parser.GetKeyValue("K", 42), 5);
    EXPECT_EQ(parser.GetKeyValue("Other", 42), 42);

    // Loaded for good: neither a changed file nor a new binding is read.
    WriteConfig("[CONFIG]\nK=6\n");
    parser.BindProfileFile((m_Dir / "other.ini").c_str());
    EXPECT_EQ(Str(parser.GetLocation("K", true)), "5");

    UEnvironmentConfigParser unbound;
    EXPECT_EQ(unbound.GetLocation("K", true), nullptr);
    EXPECT_EQ(unbound.GetKeyValue("K", -3), -3);
}

TEST_F(EnvConfigTest, MacrosInstalledAfterLoadingChangeNothing)
{
    std::string path = WriteConfig("[CONFIG]\nV=%M%\nW=%M%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    parser.setMacro({{"M", "one"}});
    const char* before = parser.GetLocation("V", true);
    EXPECT_EQ(Str(before), "one");
    parser.setMacro({{"M", "two"}});
    EXPECT_EQ(parser.GetLocation("V", true), before);
    EXPECT_EQ(Str(parser.GetLocation("W", true)), "one");

    // The table is shared: a second parser loaded now sees the new value.
    UEnvironmentConfigParser second;
    second.BindProfileFile(path.c_str());
    EXPECT_EQ(Str(second.GetLocation("V", true)), "two");
}

TEST_F(EnvConfigTest, AddedMacrosComeFirst)
{
    std::string path = WriteConfig("[MACROS]\nHome=file-home\nOnly=file-only\n[CONFIG]\nH=%Home%\nO=%Only%\n"
                                   "X=%Extra%\nN=%Named%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    parser.setMacro({{"Named", "built-in"}});
    UStringArray names = Array({"Home", "Extra", "Named"});
    UStringArray values = Array({"added-home", "added-extra", "added-named"});
    ScopedCaptureLog capture;
    parser.AddEnumSectionKeys("MACROS", names, values);
    EXPECT_EQ(capture.AssertCount(), 0);

    EXPECT_EQ(Str(parser.GetLocation("H", true)), "added-home");
    EXPECT_EQ(Str(parser.GetLocation("O", true)), "file-only");
    EXPECT_EQ(Str(parser.GetLocation("X", true)), "added-extra");
    EXPECT_EQ(Str(parser.GetLocation("N", true)), "built-in");

    UStringArray keys, vals;
    parser.EnumSectionKeys("MACROS", keys, vals);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"Home", "Extra", "Named", "Home", "Only"}));
    EXPECT_EQ(ToVector(vals),
              (std::vector<std::string>{"added-home", "added-extra", "added-named", "file-home", "file-only"}));
}

TEST_F(EnvConfigTest, AddEnumSectionKeysReportsMisuse)
{
    std::string path = WriteConfig("[CONFIG]\nC=%Late%\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    ScopedCaptureLog capture;

    UStringArray names = Array({"A", "B", "C"});
    UStringArray values = Array({"1"});
    parser.AddEnumSectionKeys("Extra", names, values);
    EXPECT_EQ(capture.AssertCount("key_name_list.size() == value_list.size()"), 1);
    UStringArray keys, vals;
    parser.EnumSectionKeys("Extra", keys, vals); // loads the file
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"A"}));

    UStringArray few = Array({"X"});
    UStringArray many = Array({"1", "2", "3"});
    parser.AddEnumSectionKeys("Extra", few, many);
    EXPECT_EQ(capture.AssertCount("key_name_list.size() == value_list.size()"), 2);

    UStringArray late = Array({"Late"});
    UStringArray lateValue = Array({"now"});
    parser.AddEnumSectionKeys("MACROS", late, lateValue);
    EXPECT_EQ(capture.AssertCount("!m_bLoaded"), 2); // the earlier call came after loading too
    EXPECT_EQ(Str(parser.GetLocation("C", true)), "%Late%");
    parser.EnumSectionKeys("MACROS", keys);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"Late"}));
    parser.EnumSectionKeys("Extra", keys, vals);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"A", "X"}));
}

// A configuration saved by a Windows editor starts with a UTF-8 byte-order
// mark; its first section is read all the same.
TEST_F(EnvConfigTest, FileWithAByteOrderMark)
{
    std::string path = WriteConfig("\xEF\xBB\xBF[CONFIG]\r\nLog=%Root%/log\r\nLevel=3\r\n[MACROS]\r\nRoot=/r\r\n");
    UEnvironmentConfigParser parser;
    parser.BindProfileFile(path.c_str());
    EXPECT_EQ(Str(parser.GetLocation("Log", true)), "/r/log");
    EXPECT_EQ(parser.GetKeyValue("Level", -1), 3);
}

TEST_F(EnvConfigTest, OtherSectionsAreListedAsWritten)
{
    std::string path = WriteConfig("[CONFIG]\nA=%BaseDir%\n[Paths]\np1=%BaseDir%/one\np2 = two \n");
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();
    UStringArray keys, values;
    config.EnumSectionKeys("Paths", keys);
    EXPECT_EQ(ToVector(keys), (std::vector<std::string>{"p1", "p2"}));
    config.EnumSectionKeys("Paths", keys, values);
    EXPECT_EQ(ToVector(values), (std::vector<std::string>{"%BaseDir%/one", "two"}));
    config.EnumSectionKeys("CONFIG", keys, values);
    EXPECT_EQ(ToVector(values), (std::vector<std::string>{"%BaseDir%"}));
}

TEST_F(EnvConfigTest, ConcurrentFirstLookupsLoadOnce)
{
    std::string text = "[CONFIG]\n";
    for (int i = 0; i < 200; ++i)
        text += "K" + std::to_string(i) + "=%BaseDir%/" + std::to_string(i) + "\n";
    std::string path = WriteConfig(text);
    UEnvironmentConfig config;
    config.BindProfileFile(path.c_str());
    config.setMacro();

    std::vector<const char*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 199; i >= 0; --i)
                if (i == t)
                    seen[t] = config.GetLocation(("K" + std::to_string(i)).c_str(), true);
                else
                    config.GetLocation(("K" + std::to_string(i)).c_str(), true);
            seen[t] = config.GetLocation("K0", true);
        });
    for (auto& th : threads)
        th.join();
    for (const char* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(Str(seen[0]), m_Dir / "data/0");
}

TEST(UEnvironmentConfigTest, OneInstanceForTheProcess)
{
    std::vector<UEnvironmentConfig*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { seen[t] = UEnvironmentConfig::GetInstance(); });
    for (auto& th : threads)
        th.join();
    EXPECT_NE(seen[0], nullptr);
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(UEnvironmentConfig::GetInstance(), seen[0]);
}
