#include "UExecutableFile.h"
#include "UPrivateProfile.h"
#include "UTestToolConfigMng.h"

#include "MonitorTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <functional>

namespace
{
// The switches are read from the current folder: the test's file there is
// put in place for the test and removed after, with the object forgotten.
class TestToolConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::remove(kFile);
        UTestToolConfigMng::ResetForTesting();
    }
    void TearDown() override
    {
        std::filesystem::remove(kFile);
        UTestToolConfigMng::ResetForTesting();
    }
    void WriteOptions(const std::string& lines) { WriteWholeFile(kFile, "[Options]\r\n" + lines); }

    static constexpr const char* kFile = "test_tool_config.ini";
};

using Getter = std::function<bool(UTestToolConfigMng&)>;
struct SwitchCase
{
    const char* key;
    Getter get;
};

const SwitchCase kSwitches[] = {
    {"BullseyeCoverage", &UTestToolConfigMng::GetBullseyeStatus},
    {"ModeChangeTest", &UTestToolConfigMng::GetModeChangeStatus},
    {"ModeChangeTestAutoStart", &UTestToolConfigMng::GetModeChangeAutoStatus},
    {"ModeChangeTestResultVerify", &UTestToolConfigMng::GetModeChangeResultVerifyStatus},
    {"ModeChangeTestCaseResultVerify", &UTestToolConfigMng::GetModeChangeTestCaseVerifyStatus},
    {"ModeChangeTestWithServer", &UTestToolConfigMng::GetModeChangeTestWithServer},
    {"ModeChangeTestServerAutoStart", &UTestToolConfigMng::GetModeChangeTestAutoStartWithServer},
    {"MultiLanguageTest", &UTestToolConfigMng::GetMultiLanguageStatus},
    {"TimeAccuracyTest", &UTestToolConfigMng::GetTimeAccuracyStatus},
    {"PODCoverage", &UTestToolConfigMng::GetPodCoverageStatus},
    {"AutoPerfTest", &UTestToolConfigMng::GetAutoPerfStatus},
    {"FunctionProfile", &UTestToolConfigMng::GetFuncProfileStatus},
    {"MsgProfile", &UTestToolConfigMng::GetMsgProfileStatus},
    {"VLDImplicit", &UTestToolConfigMng::GetVLDImplicitStatus},
    {"KeyboardTestOff", &UTestToolConfigMng::GetKeyboardTestOffStatus},
    {"KeyPressTestAutoStart", &UTestToolConfigMng::GetKeyboardTestAutoPowerOnStatus},
    {"ErrorImageNeedPause", &UTestToolConfigMng::GetErrorImageNeedStatus},
};

TEST_F(TestToolConfigTest, MissingFileGivesTheDefaults)
{
    UTestToolConfigMng* config = UTestToolConfigMng::GetInstance();
    EXPECT_EQ(config, UTestToolConfigMng::GetInstance());
    EXPECT_TRUE(config->GetVLDStatus());
    for (const SwitchCase& c : kSwitches)
        EXPECT_FALSE(c.get(*config)) << c.key;
    EXPECT_EQ(config->GetExceptionHandleStatus(), 0);
    EXPECT_FALSE(config->GetExceptionSwitch());
    EXPECT_EQ(config->GetMaxReplayCrashTime(), 0);
    EXPECT_FALSE(config->GetAutoReplayStatus());
}

TEST_F(TestToolConfigTest, EachSwitchIsReadFromItsKey)
{
    for (const SwitchCase& c : kSwitches)
    {
        UTestToolConfigMng::ResetForTesting();
        WriteOptions(std::string(c.key) + "=yes\r\n");
        UTestToolConfigMng* config = UTestToolConfigMng::GetInstance();
        for (const SwitchCase& other : kSwitches)
            EXPECT_EQ(other.get(*config), &other == &c) << c.key << " set, " << other.key << " read";
    }
}

TEST_F(TestToolConfigTest, SwitchValuesFollowTheOnRule)
{
    const struct
    {
        const char* value;
        bool on;
    } cases[] = {{"true", true}, {"YES", true}, {"On", true},  {"1", true},   {"01", true},  {"0", false},
                 {"2", false},   {"off", false}, {"no", false}, {"", false},  {"truth", false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(UPrivateProfile::IsSwitchOn(c.value), c.on) << c.value;
        UTestToolConfigMng::ResetForTesting();
        WriteOptions(std::string("MsgProfile=") + c.value + "\r\n");
        EXPECT_EQ(UTestToolConfigMng::GetInstance()->GetMsgProfileStatus(), c.on) << c.value;
    }
}

TEST_F(TestToolConfigTest, LeakDetectionIsOnUnlessTheFileTurnsItOff)
{
    WriteOptions("VLD=0\r\n");
    EXPECT_FALSE(UTestToolConfigMng::GetInstance()->GetVLDStatus());
    UTestToolConfigMng::ResetForTesting();
    WriteOptions("MsgProfile=on\r\n");
    EXPECT_TRUE(UTestToolConfigMng::GetInstance()->GetVLDStatus());
}

TEST_F(TestToolConfigTest, ExceptionHandleTakesOneToSixAndSwitchesOnForTwoToSix)
{
    const struct
    {
        const char* value;
        int number;
        bool on;
    } cases[] = {{"1", 1, false}, {"2", 2, true}, {"4", 4, true}, {"6", 6, true},
                 {"7", 0, false}, {"0", 0, false}, {"44", 0, false}, {"x", 0, false}};
    for (const auto& c : cases)
    {
        UTestToolConfigMng::ResetForTesting();
        WriteOptions(std::string("ModeChangeTestExceptionHandle=") + c.value + "\r\n");
        UTestToolConfigMng* config = UTestToolConfigMng::GetInstance();
        EXPECT_EQ(config->GetExceptionHandleStatus(), c.number) << c.value;
        EXPECT_EQ(config->GetExceptionSwitch(), c.on) << c.value;
    }
}

TEST_F(TestToolConfigTest, SwitchesOnlyTurnOnWhileAutoReplayFollowsTheFile)
{
    WriteOptions("AutoReplay=yes\r\nMsgProfile=yes\r\nModeChangeTestExceptionHandle=4\r\nMaxReplayCrashTime=12\r\n");
    UTestToolConfigMng* config = UTestToolConfigMng::GetInstance();
    EXPECT_TRUE(config->GetAutoReplayStatus());
    EXPECT_EQ(config->GetMaxReplayCrashTime(), 12);

    // The file changes between two questions; only automatic replay follows.
    WriteOptions("AutoReplay=no\r\nMsgProfile=no\r\nModeChangeTestExceptionHandle=7\r\nMaxReplayCrashTime=0\r\n");
    EXPECT_FALSE(config->GetAutoReplayStatus());
    EXPECT_TRUE(config->GetMsgProfileStatus());
    EXPECT_EQ(config->GetExceptionHandleStatus(), 4);
    EXPECT_TRUE(config->GetExceptionSwitch());
    EXPECT_EQ(config->GetMaxReplayCrashTime(), 12);
}

TEST_F(TestToolConfigTest, SetSwitchStatusWritesNextToTheExecutableAndReadsTheCurrentFolder)
{
    {
        // The executable's folder is the current one: the switch takes effect.
        UExecutableFile::SetForTesting(std::filesystem::current_path().c_str(), "zuvavir");
        UTestToolConfigMng::GetInstance()->SetSwitchStatus("FunctionProfile", "true");
        UExecutableFile::ResetForTesting();
        EXPECT_TRUE(UTestToolConfigMng::GetInstance()->GetFuncProfileStatus());
        EXPECT_NE(ReadIfPresent(kFile).find("FunctionProfile=true"), std::string::npos);
    }
    {
        // Elsewhere, the file there changes and the switches read here do not.
        ScopedProgramFolder program;
        UTestToolConfigMng::GetInstance()->SetSwitchStatus("AutoPerfTest", "yes");
        EXPECT_EQ(ReadIfPresent(program / kFile), "[Options]\r\nAutoPerfTest=yes\r\n");
        EXPECT_FALSE(UTestToolConfigMng::GetInstance()->GetAutoPerfStatus());
    }
}

TEST(PrivateProfileTest, ReadsWithoutRegardToCaseBlanksOrQuotes)
{
    ScopedTempDir dir;
    const std::string file = dir / "a.ini";
    WriteWholeFile(file, "\xEF\xBB\xBF[Main]\r\nPath = \"/opt/x\"\r\nname=value\r\n[Other]\r\nname=other\r\n");
    const struct
    {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {{"main", "PATH", "/opt/x"}, {" Main ", "name ", "value"}, {"Other", "name", "other"},
                 {"Main", "missing", "dflt"}, {"Missing", "name", "dflt"}};
    for (const auto& c : cases)
    {
        char out[64];
        EXPECT_EQ(UPrivateProfile::GetString(file.c_str(), c.section, c.key, "dflt", out, sizeof(out)),
                  std::strlen(c.expected));
        EXPECT_STREQ(out, c.expected) << c.section << "/" << c.key;
    }
    char small[4];
    EXPECT_EQ(UPrivateProfile::GetString(file.c_str(), "Main", "name", "", small, sizeof(small)), 3u);
    EXPECT_STREQ(small, "val");
    char out[16];
    EXPECT_EQ(UPrivateProfile::GetString((dir / "none.ini").c_str(), "Main", "name", nullptr, out, sizeof(out)), 0u);

    // Writing keeps the file's spelling of the section and key.
    EXPECT_TRUE(UPrivateProfile::WriteString(file.c_str(), "MAIN", "NAME", "new"));
    EXPECT_TRUE(UPrivateProfile::WriteString(file.c_str(), "Third", "k", "v"));
    EXPECT_EQ(ReadIfPresent(file),
              "\xEF\xBB\xBF[Main]\r\nPath=\"/opt/x\"\r\nname=new\r\n[Other]\r\nname=other\r\n[Third]\r\nk=v\r\n");
    EXPECT_FALSE(UPrivateProfile::WriteString(file.c_str(), "Main", "k", nullptr));
    // A folder in the file's place is not replaced.
    EXPECT_FALSE(UPrivateProfile::WriteString(dir.Path().c_str(), "Main", "k", "v"));
}
} // namespace
