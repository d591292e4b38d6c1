// The colour values that the GUI's painting code reads from the colour-role
// library and the colour information file named by the base library's
// configuration.

#include "UColorInfoFile.h"
#include "UStringArray.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FirstUseRace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using Centre = UZufBaseDataExchangeCenter;

const char* const kBothLocations = "[CONFIG]\n"
                                   "ColorRoleLib=%ZufBaseDataDir%/colorrole.ini\n"
                                   "ColorInfo=%ZufBaseDataDir%/colorinfo.ini\n";

// A module root in a temporary folder whose envconfig.ini names the colour
// files; the files themselves are written only when a test asks for them.
class ColorRoot
{
public:
    explicit ColorRoot(const std::string& envconfig = kBothLocations)
    {
        std::filesystem::create_directories(DataDir());
        WriteWholeFile(DataDir() + "/envconfig.ini", envconfig);
    }
    std::string DataDir() const { return m_Dir / "platform/zuf_base/data"; }
    void WriteRoles(const std::string& text) const { WriteWholeFile(DataDir() + "/colorrole.ini", text); }
    void WriteInfo(const std::string& text) const { WriteWholeFile(DataDir() + "/colorinfo.ini", text); }
    void HandOver() const
    {
        UString root(m_Dir.Path().c_str());
        Centre::Instance()->SetModuleRootDir(root);
    }

private:
    ScopedTempDir m_Dir;
};

// The singleton is made once per process from the configuration in force
// then, so the tests build their own tables through the same constructor.
class FreshColorInfoFile : public UColorInfoFile
{
};

// The configuration manager and the exchange centre are process-wide: every
// test starts and ends with nothing handed over and no configuration made.
class ColorInfoFileTest : public ::testing::Test
{
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore()
    {
        UZufBaseConfigManager::ReleaseResource();
        UString none;
        Centre::Instance()->SetModuleRootDir(none);
        UStringArray noNames;
        UStringArray noValues;
        Centre::Instance()->SetEnvironmentMacrosConfig(noNames, noValues);
    }
};
} // namespace

TEST_F(ColorInfoFileTest, InformationFileOverridesTheRoleLibraryAcrossSections)
{
    ColorRoot root;
    root.WriteRoles("[Roles]\n"
                    "ButtonBorderColor=0x00FF00\n"
                    "ScrollAreaBkGroundColor=0x101010\n"
                    "[Icons]\n"
                    "ICON_MASK_COLOR=16711935\n");
    root.WriteInfo("[Custom]\n"
                   "ScrollAreaBkGroundColor=0xFFFFFF\n"
                   "MOVING_LINE=-1\n");
    root.HandOver();

    FreshColorInfoFile colors;
    ScopedCaptureLog log;
    const struct
    {
        const char* key;
        int value;
    } cases[] = {
        {"ButtonBorderColor", 0x00FF00},       // role library only
        {"ICON_MASK_COLOR", 16711935},         // another section of it
        {"ScrollAreaBkGroundColor", 0xFFFFFF}, // in both: the information file wins
        {"MOVING_LINE", -1},                   // information file only
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(colors.GetColorValue(c.key), c.value);
    }
    EXPECT_EQ(log.AssertCount(), 0);

    // A key in neither file reads as 0, and the caller's typo is reported.
    EXPECT_EQ(colors.GetColorValue("NoSuchColor"), 0);
    EXPECT_EQ(log.AssertCount("result"), 1);
}

TEST_F(ColorInfoFileTest, ByteOrderMarkAndCrLfAreNotPartOfKeysOrValues)
{
    ColorRoot root;
    root.WriteRoles("\xEF\xBB\xBF[Roles]\r\nButtonBorderColor=0x123456\r\nMOVING_LINE=7\r\n");
    root.WriteInfo("\xEF\xBB\xBF[Custom]\r\nMOVING_LINE=0xABCDEF\r\n");
    root.HandOver();

    FreshColorInfoFile colors;
    ScopedCaptureLog log;
    EXPECT_EQ(colors.GetColorValue("ButtonBorderColor"), 0x123456);
    EXPECT_EQ(colors.GetColorValue("MOVING_LINE"), 0xABCDEF);
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(ColorInfoFileTest, MissingFileOrLocationIsSkippedWithoutReport)
{
    const std::string roleOnly = "[CONFIG]\nColorRoleLib=%ZufBaseDataDir%/colorrole.ini\n";
    const std::string infoOnly = "[CONFIG]\nColorInfo=%ZufBaseDataDir%/colorinfo.ini\n";
    const struct
    {
        const char* name;
        std::string envconfig;
        bool writeRoles;
        bool writeInfo;
        int roleValue; // of the key only the role library has
        int bothValue; // of the key both files have
    } cases[] = {
        {"both present", kBothLocations, true, true, 1, 20},
        {"information file missing", kBothLocations, true, false, 1, 10},
        {"role library missing", kBothLocations, false, true, 0, 20},
        {"no information location", roleOnly, true, true, 1, 10},
        {"no role library location", infoOnly, true, true, 0, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restore();
        ColorRoot root(c.envconfig);
        if (c.writeRoles)
            root.WriteRoles("[R]\nRoleOnly=1\nBoth=10\n");
        if (c.writeInfo)
            root.WriteInfo("[I]\nBoth=20\n");
        root.HandOver();

        ScopedCaptureLog log;
        FreshColorInfoFile colors;
        EXPECT_EQ(log.AssertCount(), 0);
        EXPECT_EQ(colors.GetColorValue("RoleOnly"), c.roleValue);
        EXPECT_EQ(colors.GetColorValue("Both"), c.bothValue);
    }
}

TEST_F(ColorInfoFileTest, NothingLoadedReadsZeroForEveryKey)
{
    const struct
    {
        const char* name;
        bool handOver;
        const char* envconfig;
    } cases[] = {
        {"no module root", false, kBothLocations},
        {"neither file exists", true, kBothLocations},
        {"no colour locations", true, "[CONFIG]\nOther=x\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restore();
        ColorRoot root(c.envconfig);
        if (c.handOver)
            root.HandOver();
        ScopedCaptureLog log;
        FreshColorInfoFile colors;
        EXPECT_EQ(colors.GetColorValue("ButtonBorderColor"), 0);
        EXPECT_EQ(colors.GetColorValue(nullptr), 0);
        // An empty table answers every key with 0 and reports nothing.
        EXPECT_EQ(log.AssertCount(), 0);
    }
}

TEST_F(ColorInfoFileTest, BadValuesReadAsZeroAndAreReported)
{
    ColorRoot root;
    root.WriteRoles("[R]\n"
                    "Empty=\n"
                    "Garbage=12px\n"
                    "HexWithoutDigits=0x\n"
                    "SelfLoop=SelfLoop\n"
                    "Alias=Base\n"
                    "Base=0x0000FF\n"
                    "TooLong=0x1FFFFFFFF\n");
    root.HandOver();
    FreshColorInfoFile colors;

    const struct
    {
        const char* key;
        int value;
        int reports; // "result": a key named by the value, or the key itself, is missing or loops
    } cases[] = {
        {"Empty", 0, 0},
        {"Garbage", 0, 1},          // "12px" is no number, so it names a key that is absent
        {"HexWithoutDigits", 0, 1}, // "0x" likewise
        {"SelfLoop", 0, 1},         // a value naming its own key does not loop forever
        {"Alias", 0xFF, 0},         // a value naming another key takes that key's value
        {"TooLong", -1, 0},         // wraps in 32 bits rather than overflowing
        {nullptr, 0, 1},            // no key at all
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key == nullptr ? "(null key)" : c.key);
        ScopedCaptureLog log;
        EXPECT_EQ(colors.GetColorValue(c.key), c.value);
        EXPECT_EQ(log.AssertCount("result"), c.reports);
    }
}

// The instance is made once per process, so it is checked in a child
// process that leaves this one's configuration and instance untouched;
// "threadsafe" runs the child as a new process, as its threads need.
TEST_F(ColorInfoFileTest, FirstUseFromManyThreadsMakesOneTableFromTheConfiguration)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int value = 0;
            bool one = false;
            {
                ColorRoot root;
                root.WriteRoles("[R]\nButtonBorderColor=0x00FF00\n");
                root.WriteInfo("[I]\nButtonBorderColor=0x0000FF\n");
                root.HandOver();
                one = FirstUseFromManyThreads([] { return UColorInfoFile::GetInstance(); }) != nullptr;
                // Made already: removing the files changes nothing.
                Restore();
                value = one ? UColorInfoFile::GetInstance()->GetColorValue("ButtonBorderColor") : 0;
            }
            std::fprintf(stderr, "%s instance, value %#x\n", one ? "one" : "several", value);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "one instance, value 0xff\n");
    GTEST_FLAG_SET(death_test_style, style);
}
