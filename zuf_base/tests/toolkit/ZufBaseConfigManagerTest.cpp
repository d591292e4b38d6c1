// The base library's own configuration: binding it from a handed-over module
// root with the program's macros, and the values that the program hands over
// in place of the layout information file.

#include "UEnvironmentConfigParser.h"
#include "ULayoutInfoFileParser.h"
#include "UStdLog.h"
#include "UStringArray.h"
#include "UZufBaseConfigManager.h"
#include "UZufBaseDataExchangeCenter.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Centre = UZufBaseDataExchangeCenter;

UStringArray Array(const std::vector<std::string>& texts)
{
    UStringArray array;
    for (const auto& t : texts)
        array.insert(UString(t.c_str()));
    return array;
}

std::string Text(const char* value)
{
    return value == nullptr ? std::string("(null)") : std::string(value);
}

// A module root in a temporary folder holding the library's envconfig.ini
// and, when given, a layout information file beside it.
class ModuleRoot
{
public:
    explicit ModuleRoot(const std::string& envconfig)
    {
        std::filesystem::create_directories(DataDir());
        WriteWholeFile(DataDir() + "/envconfig.ini", envconfig);
    }
    const std::string& Path() const { return m_Dir.Path(); }
    std::string DataDir() const { return m_Dir / "platform/zuf_base/data"; }
    void WriteLayout(const std::string& text) const { WriteWholeFile(DataDir() + "/layout.ini", text); }

    // Hands this root over to the library.
    void HandOver() const
    {
        UString root(Path().c_str());
        Centre::Instance()->SetModuleRootDir(root);
    }

private:
    ScopedTempDir m_Dir;
};

// The manager and the exchange centre are process-wide and start with
// nothing handed over and no reader made; every test starts and ends there.
class ZufBaseConfigManagerTest : public ::testing::Test
{
protected:
    // The standard log events are read on first use, through this very
    // configuration: read them before any test binds it, so that a test
    // alone binds it itself and sees its own reports.
    static void SetUpTestSuite() { UStdLog::Instance(); }
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore()
    {
        UZufBaseConfigManager::ReleaseResource();
        Centre* centre = Centre::Instance();
        UString none;
        centre->SetFontDir(none);
        centre->SetSystemLogDir(none);
        centre->SetModuleRootDir(none);
        UStringArray noNames;
        UStringArray noValues;
        centre->SetEnvironmentMacrosConfig(noNames, noValues);
        centre->SetMachinePhysicDPI(-1);
        centre->SetAVIEncodeHighDefinitionBitRate(-1);
        centre->SetAVIEncodeStardardDefinitionBitRate(-1);
        centre->SetAVIEncodeLowDefinitionBitRate(-1);
    }

    static std::string Location(const char* key)
    {
        return Text(UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(key, true));
    }
};

const struct IntValue
{
    const char* key;
    void (Centre::*set)(int);
    int (Centre::*get)();
} kIntValues[] = {
    {"Machine_Physic_DPI", &Centre::SetMachinePhysicDPI, &Centre::GetMachinePhysicDPI},
    {"AVIEncodeHighDefinitionBitRate", &Centre::SetAVIEncodeHighDefinitionBitRate,
     &Centre::GetAVIEncodeHighDefinitionBitRate},
    {"AVIEncodeStardardDefinitionBitRate", &Centre::SetAVIEncodeStardardDefinitionBitRate,
     &Centre::GetAVIEncodeStardardDefinitionBitRate},
    {"AVIEncodeLowDefinitionBitRate", &Centre::SetAVIEncodeLowDefinitionBitRate,
     &Centre::GetAVIEncodeLowDefinitionBitRate},
};

const char* const kLayoutEnvconfig = "[CONFIG]\nLayoutInfo=%ZufBaseDataDir%/layout.ini\n";
} // namespace

TEST_F(ZufBaseConfigManagerTest, WithoutModuleRootNothingIsBoundAndFoldersAreNull)
{
    UEnvironmentConfigParser* parser = UZufBaseConfigManager::GetEnvironmentConfig();
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(UZufBaseConfigManager::GetEnvironmentConfig(), parser);
    EXPECT_EQ(Location("SystemLogDir"), "(null)");

    const struct
    {
        const char* name;
        void (Centre::*set)(UString&);
        const char* (Centre::*get)();
    } folders[] = {
        {"font", &Centre::SetFontDir, &Centre::GetFontDir},
        {"system log", &Centre::SetSystemLogDir, &Centre::GetSystemLogDir},
        {"module root", &Centre::SetModuleRootDir, &Centre::GetModuleRootDir},
    };
    Centre* centre = Centre::Instance();
    for (const auto& f : folders)
    {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Text((centre->*f.get)()), "(null)");
        UString dir("/srv/handed");
        (centre->*f.set)(dir);
        EXPECT_EQ(Text((centre->*f.get)()), "/srv/handed");
        UString none;
        (centre->*f.set)(none);
        EXPECT_EQ(Text((centre->*f.get)()), "(null)");
    }
}

TEST_F(ZufBaseConfigManagerTest, ModuleRootBindsTheLibraryFileWithTheProgramsMacros)
{
    ModuleRoot root("[MACROS]\n"
                    "Extra=from-file\n"
                    "FileOnly=file-macro\n"
                    "ZufBaseDataDir=/wrong\n"
                    "[CONFIG]\n"
                    "SystemLogDir=%ZufBaseDataDir%/log\n"
                    "Fonts=%Extra%/fonts\n"
                    "FromFile=%FileOnly%\n"
                    "Unknown=%Nobody%/x\n");
    // Asked before the root is known: unbound, and asked again later.
    UEnvironmentConfigParser* parser = UZufBaseConfigManager::GetEnvironmentConfig();
    EXPECT_EQ(Location("SystemLogDir"), "(null)");

    UStringArray names = Array({"Extra", "ZufBaseDataDir"});
    UStringArray values = Array({"/handed", "/from-program"});
    Centre::Instance()->SetEnvironmentMacrosConfig(names, values);
    root.HandOver();
    ScopedCaptureLog log;
    EXPECT_EQ(UZufBaseConfigManager::GetEnvironmentConfig(), parser);

    const std::string data = root.DataDir();
    const std::pair<const char*, std::string> expected[] = {
        {"SystemLogDir", data + "/log"},     // the data folder, over both other definitions
        {"Fonts", "/handed/fonts"},          // a handed-over macro wins over the file's
        {"FromFile", "file-macro"},          // the file's own macros still count
        {"Unknown", "%Nobody%/x"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Location(key), value) << key;
    EXPECT_EQ(Text(Centre::Instance()->GetSystemLogDir()), data + "/log");

    // Bound once: a root handed over later changes nothing.
    ModuleRoot other("[CONFIG]\nSystemLogDir=elsewhere\n");
    other.HandOver();
    EXPECT_EQ(Location("SystemLogDir"), data + "/log");
    EXPECT_EQ(log.AssertCount(), 0);

    // A folder handed over wins over the configuration.
    UString handed("/var/log/zuf");
    Centre::Instance()->SetSystemLogDir(handed);
    EXPECT_EQ(Text(Centre::Instance()->GetSystemLogDir()), "/var/log/zuf");
}

TEST_F(ZufBaseConfigManagerTest, ReleasedConfigurationIsBoundAgainFromTheModuleRoot)
{
    ModuleRoot first("[CONFIG]\nWhere=%ZufBaseDataDir%\n");
    first.HandOver();
    EXPECT_EQ(Location("Where"), first.DataDir());

    UZufBaseConfigManager::ReleaseResource();
    ModuleRoot second("[CONFIG]\nWhere=%ZufBaseDataDir%\n");
    second.HandOver();
    EXPECT_EQ(Location("Where"), second.DataDir());
}

TEST_F(ZufBaseConfigManagerTest, MacroArraysOfDifferentSizesAreReportedAndTheDataFolderStillExpands)
{
    ModuleRoot root("[CONFIG]\nA=%A%\nB=%B%\nData=%ZufBaseDataDir%\n");
    UStringArray names = Array({"A", "B"});
    UStringArray values = Array({"a"});
    Centre::Instance()->SetEnvironmentMacrosConfig(names, values);
    root.HandOver();
    ScopedCaptureLog log;
    UZufBaseConfigManager::GetEnvironmentConfig();
    EXPECT_EQ(log.AssertCount("key_name_list.size() == value_list.size()"), 1);
    EXPECT_EQ(Location("A"), "a");
    EXPECT_EQ(Location("B"), "%B%");
    EXPECT_EQ(Location("Data"), root.DataDir());
}

// Handed over before the layout file exists: had a getter read the file, the
// reader would have stayed empty for good and the later reads would give 0.
TEST_F(ZufBaseConfigManagerTest, HandedOverValuesWinOverTheLayoutFileAndMinusOneReadsItAgain)
{
    ModuleRoot root(kLayoutEnvconfig);
    root.HandOver();
    Centre* centre = Centre::Instance();
    ScopedCaptureLog log;
    int handed = 96;
    for (const auto& v : kIntValues)
    {
        SCOPED_TRACE(v.key);
        (centre->*v.set)(handed);
        EXPECT_EQ((centre->*v.get)(), handed);
        ++handed;
    }

    root.WriteLayout("[Screen]\nMachine_Physic_DPI=120\nScreenDPI=144\n"
                     "[Video]\nAVIEncodeHighDefinitionBitRate=0x1000\n"
                     "AVIEncodeStardardDefinitionBitRate=2048\nAVIEncodeLowDefinitionBitRate=ScreenDPI\n");
    const int fromFile[] = {120, 4096, 2048, 144};
    for (size_t i = 0; i < std::size(kIntValues); ++i)
    {
        const auto& v = kIntValues[i];
        SCOPED_TRACE(v.key);
        (centre->*v.set)(-1);
        EXPECT_EQ((centre->*v.get)(), fromFile[i]);
    }
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(ZufBaseConfigManagerTest, LayoutValuesMissingFromTheFileAreZero)
{
    ModuleRoot root(kLayoutEnvconfig);
    root.WriteLayout("[Screen]\nMachine_Physic_DPI=120\n");
    root.HandOver();
    Centre* centre = Centre::Instance();
    ScopedCaptureLog log;
    EXPECT_EQ(centre->GetMachinePhysicDPI(), 120);
    for (const auto& v : kIntValues)
    {
        if (v.key == std::string("Machine_Physic_DPI"))
            continue;
        SCOPED_TRACE(v.key);
        EXPECT_EQ((centre->*v.get)(), 0);
    }
    // Each missing key is reported, with its name.
    EXPECT_EQ(log.AssertCount("result"), 3);
}

TEST_F(ZufBaseConfigManagerTest, LayoutAskedBeforeItsLocationResolvesStaysEmpty)
{
    ScopedCaptureLog log;
    ULayoutInfoFileParser* layout = UZufBaseConfigManager::GetLayoutInfoFile();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(Centre::Instance()->GetMachinePhysicDPI(), 0);

    ModuleRoot root(kLayoutEnvconfig);
    root.WriteLayout("[Screen]\nMachine_Physic_DPI=120\n");
    root.HandOver();
    EXPECT_EQ(UZufBaseConfigManager::GetLayoutInfoFile(), layout);
    EXPECT_EQ(Centre::Instance()->GetMachinePhysicDPI(), 0);
    EXPECT_EQ(log.AssertCount(), 0);
}
