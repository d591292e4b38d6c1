#include "ExamModeTestManager.h"
#include "ExamModeXmlFiles.h"
#include "KernelTestSupport.h"
#include "PresetTestService.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UEnvironmentConfig.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeDef.h"
#include "UExamModeImportLoader.h"
#include "UExamModeMapParse.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
class CountedInterface : public UExamModeConfigInterface
{
public:
    explicit CountedInterface(int* deleted) : m_pDeleted(deleted) {}
    ~CountedInterface() override { ++*m_pDeleted; }
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>&) override { return false; }
    bool GetAllExamMode(std::vector<UGUID>&) override { return false; }

private:
    int* m_pDeleted;
};

// Binds an environment configuration for the test and forgets it after.
class ScopedEnvConfig
{
public:
    ScopedEnvConfig(const TempFolder& folder, const std::string& config_lines)
    {
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        const std::string ini = folder.File("envconfig.ini");
        std::ofstream(ini) << "[CONFIG]\n" << config_lines;
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }
    ~ScopedEnvConfig() { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
};
}  // namespace

TEST(ExamModeConfigMngTest, SlotReplacesWithoutDeletingAndReleases)
{
    // Starts from an empty slot whatever an earlier test installed.
    UExamModeConfigMng::ReleaseInstance();
    int deleted = 0;
    auto* first = new CountedInterface(&deleted);
    auto* second = new CountedInterface(&deleted);
    UExamModeConfigMng::GetInstance()->RegisteInterface(first);
    UExamModeConfigMng::GetInstance()->RegisteInterface(second);
    EXPECT_EQ(UExamModeConfigMng::GetInstance()->GetInterface(), second);
    EXPECT_EQ(deleted, 0) << "the replaced implementation stays its owner's";
    delete first;
    UExamModeConfigMng::GetInstance()->UnRegisteInterface();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(UExamModeConfigMng::GetInstance()->GetInterface(), nullptr);

    UExamModeConfigMng::GetInstance()->RegisteInterface(new CountedInterface(&deleted));
    UExamModeConfigMng::ReleaseInstance();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(UExamModeConfigMng::GetInstance()->GetInterface(), nullptr);
    UExamModeConfigMng::ReleaseInstance();
}

TEST(ExamModeMapTest, FirstItemWinsAndTheRootIsChecked)
{
    TempFolder folder;
    ScopedEnvConfig env(folder, "PRODUCTS_PATH=" + folder.File("products/") + "\nExamModeMapForProduct=/ExamModeMap.xml\n");
    std::filesystem::create_directories(folder.File("products/P1"));
    std::filesystem::create_directories(folder.File("products/P2"));
    std::filesystem::create_directories(folder.File("products/Broken"));
    WriteCheckedXml(folder.File("products/P1/ExamModeMap.xml"),
                    "<ExamModeMap><Item Key=\"IMT_EXAM\" Value=\"CAROTID_EXAM\"/><!-- c -->"
                    "<Other Key=\"TEE_EXAM\" Value=\"THY_EXAM\"/>"
                    "<Item Key=\"IMT_EXAM\" Value=\"THY_EXAM\"/><Item Key=\"LVO_EXAM\" Value=\"TEE_EXAM\"/></ExamModeMap>");
    WriteCheckedXml(folder.File("products/P2/ExamModeMap.xml"),
                    "<Map><Item Key=\"GYN_EXAM\" Value=\"IVF_EXAM\"/></Map>");
    std::ofstream(folder.File("products/Broken/ExamModeMap.xml")) << "<ExamModeMap>";

    UExamModeMapParse parse;
    std::map<UGUID, UGUID> map;
    ASSERT_TRUE(parse.ParseExamModeMap("P1", map));
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[UExamModeDef::s_GUID_IMT], UExamModeDef::s_GUID_CAROTID);
    EXPECT_EQ(map[UExamModeDef::s_GUID_LVO], UExamModeDef::s_GUID_TEE);

    EXPECT_FALSE(parse.ParseExamModeMap("NoSuchProduct", map));
    EXPECT_EQ(map.size(), 2u) << "a product without a map keeps the previous map";

    {
        ScopedAssertRecorder asserts;
        ASSERT_TRUE(parse.ParseExamModeMap("P2", map));
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Reported()[0], "root_name == \"ExamModeMap\"");
    }
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[UExamModeDef::s_GUID_GYN], UExamModeDef::s_GUID_IVF);

    EXPECT_FALSE(parse.ParseExamModeMap("Broken", map));
    EXPECT_TRUE(map.empty());
}

namespace
{
constexpr const char* kPackageTables =
    "CREATE TABLE Probe (ProbeIndex INTEGER, Caption TEXT, DefaultExamMode TEXT);"
    "CREATE TABLE ExamModeCustomLib (ExamModeID TEXT, AppField TEXT, ExamModeType INTEGER, Caption TEXT, "
    "CaptionAbbr TEXT, SourceExamMode TEXT);"
    "CREATE TABLE ImageParameterLib (IPID TEXT, IPType INTEGER, IPCaption TEXT, IPStatus INTEGER, "
    "ProbeIndex INTEGER, ParentExamModeID TEXT, SourceExamModeID TEXT);";

class ExamModeImportLoaderTest : public MainTaskTest
{
protected:
    std::string Package(const std::string& name, const std::string& sql)
    {
        const std::string file = m_Folder.File(name);
        const CliResult r = RunSqliteCli(file, sql);
        EXPECT_EQ(r.status, 0) << r.output;
        return file;
    }
    std::string FullPackage()
    {
        return Package("full.db", std::string(kPackageTables) +
                                      "CREATE TABLE ExamMode2ProbeXref (ExamModeID TEXT, ProbeIndex INTEGER, Position INTEGER);"
                                      "INSERT INTO Probe VALUES (9, 'L12', '00000000-0000-0000-0000-000000000000');"
                                      "INSERT INTO Probe VALUES (4, 'C5', '00000000-0000-0000-0000-000000000000');"
                                      "INSERT INTO ExamModeCustomLib VALUES ('4D415845-5F54-4D49-0000-000000000000', "
                                      "'00000000-0000-0000-0000-000000000000', 0, 'IMT', 'I', 'IMT_EXAM');"
                                      "INSERT INTO ExamMode2ProbeXref VALUES ('4D415845-5F54-4D49-0000-000000000000', 9, 0);"
                                      "INSERT INTO ImageParameterLib VALUES ('ip', 1, 'c', 0, 9, "
                                      "'4D415845-5F54-4D49-0000-000000000000', '4D415845-5F54-4D49-0000-000000000000');");
    }

    TempFolder m_Folder;
};
}  // namespace

TEST_F(ExamModeImportLoaderTest, LoadsEveryListOfAPackage)
{
    PresetTestService service(nullptr, 1859, "ExamMode", 4096);
    ExamModeTestManager manager(&service);
    UExamModeImportLoader loader(FullPackage());
    EXPECT_EQ(manager.m_nAsked, 1);
    EXPECT_EQ(manager.m_nAskedId, 1859);

    std::vector<int> indexes = {1, 2, 3};
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(loader.GetProbes(indexes));
        EXPECT_EQ(indexes, (std::vector<int>{9, 4}));
    }
    std::vector<UGUID> modes;
    EXPECT_TRUE(loader.GetExamModes(modes));
    EXPECT_EQ(modes, std::vector<UGUID>{UExamModeDef::s_GUID_IMT});
    std::vector<UExamModePersist> records;
    ASSERT_TRUE(loader.GetExamModes(records));
    EXPECT_EQ(records[0].GetType(), STANDARD);
    std::vector<UExamMode2Probe> links;
    ASSERT_TRUE(loader.GetProbeMaps(links));
    EXPECT_EQ(links[0].GetProbeIndex(), 9);
    std::vector<UImageParameterPersist> ips;
    ASSERT_TRUE(loader.GetIPs(ips));
    EXPECT_EQ(ips[0].GetIPType(), IP_SYSTEM);

    UExamModeImportLoader copy;
    copy = loader;
    EXPECT_TRUE(copy.GetProbes(indexes));
}

TEST_F(ExamModeImportLoaderTest, RequirementsKeepThePreviousLists)
{
    PresetTestService service(nullptr, 1859, "ExamMode", 4096);
    const std::string no_links = Package("nolinks.db", kPackageTables);
    const std::string empty_links =
        Package("emptylinks.db", std::string(kPackageTables) +
                                     "CREATE TABLE ExamMode2ProbeXref (ExamModeID TEXT, ProbeIndex INTEGER, Position INTEGER);");
    UExamModeImportLoader loader;
    std::vector<int> indexes;
    {
        ExamModeTestManager manager(&service);
        ASSERT_TRUE(loader.Load(FullPackage()));
        EXPECT_FALSE(loader.Load(""));
        EXPECT_FALSE(loader.Load(no_links)) << "ExamMode2ProbeXref is required";
        EXPECT_TRUE(loader.GetProbes(indexes));
    }
    {
        ExamModeTestManager refusing(nullptr);
        EXPECT_FALSE(loader.Load(empty_links)) << "no service, no load";
        EXPECT_EQ(refusing.m_nAsked, 1);
    }
    EXPECT_TRUE(loader.GetProbes(indexes));

    ExamModeTestManager answering(&service);
    EXPECT_TRUE(loader.Load(empty_links)) << "ApplicationField is not required; empty tables load";
    EXPECT_FALSE(loader.GetProbes(indexes));
    EXPECT_TRUE(indexes.empty());
}
