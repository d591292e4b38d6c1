#include "FileTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "PresetTransferFixtures.h"
#include "RunProgram.h"
#include "UEnvironmentConfig.h"
#include "UPresetNotifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFilesSceneBit = UPresetService::s_nSceneTypeBit;

void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A service whose files are laid out from the host's folders, with its
// protected state open to the tests.
class FilesService : public PresetTestService
{
public:
    explicit FilesService(int n_type, const char* sz_title = "Meas") : PresetTestService(nullptr, 4701, sz_title, n_type)
    {
    }
    std::string GetCurrentFile() override { return UPresetService::GetCurrentFile(); }
    std::string GetFactoryFile() override { return UPresetService::GetFactoryFile(); }
    void SetFallback(bool b_fallback) { m_bCurFileFallback = b_fallback; }
    void SetSupportRegion(bool b_support) { m_bSupportRegionPreset = b_support; }
};

// A host over a temporary folder and an environment configuration whose
// region keys point into it; both are put back at the end.
class PresetFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        WriteText(m_Host.File("envconfig.ini"), "[CONFIG]\nREGION_USING_PRESET_NAME=Region\n"
                                                "REGION_USING_CONFIG_FILE_NAME=" +
                                                    m_Host.Root() + "/using\n");
        UEnvironmentConfig::GetInstance()->BindProfileFile(m_Host.File("envconfig.ini").c_str());
        m_Host.Interface().m_strCurrentScene = "Cur";
    }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    std::string P() const { return m_Host.Root() + "/preset"; }
    std::string F() const { return m_Host.Root() + "/factory"; }
    std::string Using() const { return m_Host.Root() + "/using/RegionConfig.xml"; }
    // The scene database of an exported folder, with one scene in use.
    void MakeSceneDb(const std::string& folder, const std::string& scene)
    {
        std::filesystem::create_directories(folder);
        std::string quoted;
        for (char c : scene)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        Sql(folder + "/Config.db", "CREATE TABLE SceneDef (Name TEXT, Type INTEGER, Status INTEGER);"
                                   "INSERT INTO SceneDef VALUES ('Default',4096,0),('" +
                                       quoted + "',256,1);");
    }
    // The value of an XPath expression in a file, read by xmllint.
    std::string XPath(const std::string& file, const std::string& expr)
    {
        std::string out;
        EXPECT_EQ(RunProgram({"xmllint", "--xpath", expr, file}, out), 0) << out;
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    ScopedPresetHost m_Host;
};

TEST_F(PresetFilesTest, DatabasePathsFollowSceneBitRegionAndFallback)
{
    FilesService plain(0);
    FilesService scened(kFilesSceneBit);
    const std::string G = "/g";
    struct Case
    {
        FilesService* service;
        std::string folder;
        std::string scene;
        std::string expected;
    } cases[] = {
        {&plain, G, "N", "/g/Default/Meas.db"},
        {&plain, G, "", "/g/Default/Meas.db"},
        {&scened, G, "N", "/g/N/Meas.db"},
        {&scened, G, "", "/g/Cur/Meas.db"},
        {&scened, "/g/", "N", "/g/N/Meas.db"},
        // A scene name that is not one plain component names no file.
        {&scened, G, "../up", ""},
        {&scened, G, "a/b", ""},
        {&scened, G, "a\\b", ""},
        {&scened, G, "..", ""},
        {&scened, G, ".", ""},
        {&scened, G, std::string("a\0b", 3), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.service->GetMainFile(c.folder, c.scene), c.expected) << c.folder << " " << c.scene;

    EXPECT_EQ(plain.GetCurrentFile(), P() + "/Default/Meas.db");
    EXPECT_EQ(scened.GetCurrentFile(), P() + "/Cur/Meas.db");
    scened.SetFallback(true);
    EXPECT_EQ(scened.GetCurrentFile(), P() + "/Default/Meas.db");
    EXPECT_EQ(scened.GetFactoryFile(), F() + "/Default/Meas.db");

    // A current region leads the factory's files, and only them, to the
    // region's file.
    scened.SetCurRegionName("EU");
    EXPECT_EQ(scened.GetFactoryFile(), F() + "/Default/Region/Meas/EU/Meas.db");
    EXPECT_EQ(scened.GetMainFile(G, "N"), "/g/N/Meas.db");
    scened.SetCurRegionName("../EU");
    EXPECT_EQ(scened.GetFactoryFile(), "");
}

TEST_F(PresetFilesTest, RegionPaths)
{
    FilesService service(kFilesSceneBit);
    EXPECT_EQ(service.GetUsingRegionConfigFile(), Using());
    EXPECT_EQ(service.GetFactoryRegionConfigFile(), F() + "/Default/Region/RegionConfig.xml");
    EXPECT_EQ(service.GetRegionBackupFile("EU"), m_Host.Root() + "/temp/EU/Meas.db");
    MakeSceneDb(m_Host.Root() + "/export", "S2");
    EXPECT_EQ(service.GetRegionUsingFile(m_Host.Root() + "/export", "EU"), F() + "/S2/Region/Meas/EU/Meas.db");
    for (const char* bad : {"", "..", "a/b", "a\\b"})
    {
        EXPECT_EQ(service.GetRegionBackupFile(bad), "") << bad;
        EXPECT_EQ(service.GetRegionUsingFile(m_Host.Root() + "/export", bad), "") << bad;
    }
    // A scene recorded in the folder that is no plain name leads nowhere.
    MakeSceneDb(m_Host.Root() + "/evil", "../../etc");
    EXPECT_EQ(service.GetRegionUsingFile(m_Host.Root() + "/evil", "EU"), "");
    EXPECT_EQ(service.GetMainFile(m_Host.Root() + "/evil", service.GetScene(m_Host.Root() + "/evil")), "");
}

TEST_F(PresetFilesTest, SceneOfAFolder)
{
    FilesService service(kFilesSceneBit);
    EXPECT_EQ(service.GetScene(m_Host.Root() + "/none"), "");
    MakeSceneDb(m_Host.Root() + "/export", "It's");
    EXPECT_EQ(service.GetScene(m_Host.Root() + "/export"), "It's");
    Sql(m_Host.Root() + "/export/Config.db", "UPDATE SceneDef SET Status = 0;");
    EXPECT_EQ(service.GetScene(m_Host.Root() + "/export"), "");
}

TEST_F(PresetFilesTest, ExportAppendixKeepsTheRelativePart)
{
    FilesService service(kFilesSceneBit);
    WriteText(P() + "/Cur/Meas/a.bin", "A");
    WriteText(P() + "/Cur/Meas/sub/b.bin", "B");
    WriteText(P() + "/Other/Meas/c.bin", "C");
    // Both spellings of the folder give the same files: one given with a
    // trailing separator loses no character of the relative part.
    for (const std::string& folder : {m_Host.Root() + "/out1", m_Host.Root() + "/out2/"})
    {
        RecordingNotify target;
        UPresetNotifier notifier(&target, 1);
        ASSERT_TRUE(service.ExportAppendix(folder, notifier)) << folder;
        const std::string base = folder.back() == '/' ? folder : folder + "/";
        EXPECT_EQ(ReadWholeFile(base + "Cur/Meas/a.bin"), "A");
        EXPECT_EQ(ReadWholeFile(base + "Cur/Meas/sub/b.bin"), "B");
        EXPECT_FALSE(std::filesystem::exists(base + "Other"));
        ASSERT_EQ(target.m_Reports.size(), 1u);
        EXPECT_EQ(target.m_Reports[0].done, 20);
        EXPECT_EQ(target.m_Reports[0].data, &service);
    }
}

TEST_F(PresetFilesTest, ImportAppendixFromAFolderWithATrailingSeparator)
{
    FilesService service(kFilesSceneBit);
    const std::string folder = m_Host.Root() + "/export/";
    MakeSceneDb(folder, "S2");
    WriteText(folder + "S2/Meas/a.bin", "A");
    UPresetNotifier notifier;
    ASSERT_TRUE(service.ImportAppendix(folder, notifier));
    EXPECT_EQ(ReadWholeFile(P() + "/S2/Meas/a.bin"), "A");
}

TEST_F(PresetFilesTest, AppendixWithoutFolderIsEmptyAndExportsNothing)
{
    FilesService service(0);
    EXPECT_TRUE(service.GetAppendixFile(P(), "").empty());
    RecordingNotify target;
    UPresetNotifier notifier(&target, 1);
    EXPECT_TRUE(service.ExportAppendix(m_Host.Root() + "/out", notifier));
    ASSERT_EQ(target.m_Reports.size(), 1u);
    EXPECT_EQ(target.m_Reports[0].done, 20);
}

constexpr const char* kRegionXml = "<?xml version=\"1.0\"?>\n<regions>\n"
                                   " <Other><r name=\"X\" current=\"true\"/></Other>\n"
                                   " <Meas>\n"
                                   "  <r name=\"EU\" current=\"false\"/>\n"
                                   "  <r name=\"US\" current=\"true\"/>\n"
                                   "  <r name=\"\" current=\"true\"/>\n"
                                   "  <r name=\"CN\" current=\"TRUE\"/>\n"
                                   " </Meas>\n"
                                   " <Meas><r name=\"Late\" current=\"true\"/></Meas>\n"
                                   "</regions>\n";

TEST_F(PresetFilesTest, RegionListReadsTheServicesFirstElement)
{
    FilesService service(0);
    EXPECT_FALSE(service.InitRegionList());
    WriteText(Using(), kRegionXml);
    ASSERT_TRUE(service.InitRegionList());
    EXPECT_EQ(service.GetRegionNameList(), (std::vector<std::string>{"EU", "US", "CN"}));
    EXPECT_EQ(service.GetCurRegionName(), "US");
    ASSERT_TRUE(service.InitRegionList());
    EXPECT_EQ(service.GetRegionNameList().size(), 6u);
}

TEST_F(PresetFilesTest, RegionNameThatIsNoPlainNameIsRefused)
{
    FilesService service(0);
    WriteText(Using(), "<regions><Meas><r name=\"../../x\" current=\"true\"/><r name=\"EU\" current=\"false\"/>"
                       "</Meas></regions>");
    EXPECT_FALSE(service.InitRegionList());
    EXPECT_EQ(service.GetRegionNameList(), (std::vector<std::string>{"EU"}));
    EXPECT_EQ(service.GetCurRegionName(), "");
}

TEST_F(PresetFilesTest, RegionConfigWritesCheckedWithXmllint)
{
    FilesService service(0);
    WriteText(Using(), kRegionXml);
    service.UpdateCurrentRegionConfig("EU");
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='EU']/@current)"), "true");
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='US']/@current)"), "false");
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='CN']/@current)"), "false");
    // Other services' elements and a nameless child stay as they were.
    EXPECT_EQ(XPath(Using(), "string(/regions/Other/r/@current)"), "true");
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='']/@current)"), "true");
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[2]/r/@current)"), "true");
    EXPECT_EQ(service.GetCurRegionName(), "");

    // Reset only for a service with region presets.
    service.ResetRegionConfig();
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='EU']/@current)"), "true");
    service.SetSupportRegion(true);
    service.ResetRegionConfig();
    EXPECT_EQ(XPath(Using(), "count(/regions/Meas[1]/r[@current='true'])"), "1"); // the nameless one
    EXPECT_EQ(XPath(Using(), "string(/regions/Meas[1]/r[@name='EU']/@current)"), "false");
}

TEST_F(PresetFilesTest, InitializeTakesTheFactoryRegionsWhenNoneAreInUse)
{
    FilesService service(0);
    service.SetSupportRegion(true);
    WriteText(F() + "/Default/Region/RegionConfig.xml", kRegionXml);
    std::filesystem::create_directories(m_Host.Root() + "/using");
    ASSERT_FALSE(std::filesystem::exists(Using()));
    EXPECT_TRUE(service.Initialize());
    EXPECT_EQ(ReadWholeFile(Using()), kRegionXml);
    EXPECT_EQ(service.GetRegionNameList(), (std::vector<std::string>{"EU", "US", "CN"}));
    EXPECT_EQ(service.GetCurRegionName(), "US");
}
} // namespace
