#include "ExamModeXmlFiles.h"
#include "PresetTestHost.h"
#include "SqliteFileTestSupport.h"
#include "UAppFieldDef.h"
#include "UEnvironmentConfig.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigLoader.h"
#include "UExamModeConfigMng.h"
#include "UExamModeDef.h"
#include "UExamModePersist.h"
#include "UImageParameterPersist.h"
#include "UPresetConfig.h"
#include "UProbeDef.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The host's answers for the loader: three files, an update folder name and
// a probe list.
class LoaderHostInterface : public FakePresetInterface
{
public:
    using FakePresetInterface::FakePresetInterface;
    void GetAppFieldFile(std::string& s) override { s = m_strAppFields; }
    void GetStandardExamModeFile(std::string& s) override { s = m_strExamModes; }
    void GetImageParameterFile(std::string& s) override { s = m_strIPs; }
    void GetUpdatePath(std::string& s) override { s = m_strUpdateFolder; }
    bool LoadProbes(std::vector<UProbeDef>& probes) override
    {
        probes = m_vecProbes;
        return m_bProbes;
    }

    std::string m_strAppFields, m_strExamModes, m_strIPs, m_strUpdateFolder = "S";
    std::vector<UProbeDef> m_vecProbes;
    bool m_bProbes = true;
};

class FixedConfig : public UExamModeConfigInterface
{
public:
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& links) override
    {
        UExamMode2Probe link;
        link.SetData(UExamModeDef::s_GUID_TEE, 4, 0);
        links.push_back(link);
        return true;
    }
    bool GetAllExamMode(std::vector<UGUID>&) override { return false; }
};

class ExamModeConfigLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = new LoaderHostInterface(m_Folder.Path(), nullptr);
        UPresetConfig::Instance()->SetInterface(m_pHost);
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
    void TearDown() override
    {
        UPresetConfig::UnInstance();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
    }
    void BindUpdateFile(const std::string& location)
    {
        const std::string ini = m_Folder.File("envconfig.ini");
        std::ofstream(ini) << "[CONFIG]\nExamModeUpdateFile=" << location << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    }

    TempFolder m_Folder;
    LoaderHostInterface* m_pHost = nullptr;
    UExamModeConfigLoader m_Loader;
};

constexpr const char* kUpdate = "<?xml version=\"1.0\"?>\n<Update>"
                                "<Probe version=\"2\"><additem id=\"7\"/><delitem id=\"3\"/></Probe>"
                                "<ExamMode version=\"2\"><additem id=\"IVF_EXAM\"/></ExamMode></Update>";
}  // namespace

TEST_F(ExamModeConfigLoaderTest, FilesNamedByTheHost)
{
    int version = -1;
    std::vector<UAppFieldDef> fields;
    std::vector<UExamModePersist> modes;
    std::vector<UImageParameterPersist> ips;
    EXPECT_FALSE(m_Loader.LoadAppFields(version, fields)) << "no file named";
    EXPECT_FALSE(m_Loader.LoadStandardExamModes(version, modes));
    EXPECT_FALSE(m_Loader.LoadImageParameters(version, ips));
    EXPECT_EQ(version, -1);

    m_pHost->m_strAppFields = WriteCheckedXml(m_Folder.File("app.xml"),
                                              "<AppField version=\"2\"><item application=\"OB_APP_FIELD\" caption=\"OB\"/></AppField>");
    m_pHost->m_strExamModes = WriteCheckedXml(
        m_Folder.File("modes.xml"), "<ExamMode version=\"3\"><item mode=\"OB1_EXAM\" application=\"OB_APP_FIELD\" "
                                    "caption=\"OB1\" captionAbbr=\"O\"/></ExamMode>");
    m_pHost->m_strIPs = WriteCheckedXml(
        m_Folder.File("ip.xml"), "<ImageParameter version=\"4\"><item ExamModeID=\"OB1_EXAM\" IpId=\"i\" Caption=\"c\" "
                                 "IpType=\"1\" Status=\"0\" ProbeIndex=\"2\"/></ImageParameter>");
    EXPECT_TRUE(m_Loader.LoadAppFields(version, fields));
    EXPECT_EQ(version, 2);
    EXPECT_TRUE(m_Loader.LoadStandardExamModes(version, modes));
    EXPECT_EQ(version, 3);
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].GetType(), STANDARD);
    EXPECT_TRUE(m_Loader.LoadImageParameters(version, ips));
    EXPECT_EQ(version, 4);
    EXPECT_EQ(ips.size(), 1u);
}

TEST_F(ExamModeConfigLoaderTest, ProbesAndTheStandardProbeMap)
{
    m_pHost->m_vecProbes = {UProbeDef(4, "C5"), UProbeDef(9, "L12")};
    std::vector<UProbeDef> probes;
    EXPECT_TRUE(m_Loader.LoadProbes(probes));
    EXPECT_EQ(probes.size(), 2u);
    m_pHost->m_bProbes = false;
    EXPECT_FALSE(m_Loader.LoadProbes(probes));

    UExamModeConfigMng::ReleaseInstance();
    UExamModeConfigMng::GetInstance()->RegisteInterface(new FixedConfig());
    for (int ignored : {0, 17})
    {
        std::vector<UExamMode2Probe> links;
        EXPECT_TRUE(m_Loader.LoadStandardProbeMap(ignored, links));
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].GetExamModeID(), UExamModeDef::s_GUID_TEE);
    }
    UExamModeConfigMng::ReleaseInstance();
}

TEST_F(ExamModeConfigLoaderTest, UpdateFileIsLookedForInTheHostsFolder)
{
    std::vector<int> added, removed;
    std::vector<UGUID> modes_added, modes_removed;
    EXPECT_FALSE(m_Loader.LoadVersion(0, added, removed)) << "no location configured";
    EXPECT_FALSE(m_Loader.LoadVersion(0, modes_added, modes_removed));
    EXPECT_TRUE(added.empty() && removed.empty() && modes_added.empty() && modes_removed.empty());

    // A folder deeper than 255 characters: the whole path must be kept.
    std::string dir = m_Folder.Path();
    while (dir.size() < 300)
        dir += "/a_rather_long_folder_name_of_forty_chars";
    std::filesystem::create_directories(dir + "/S");
    WriteCheckedXml(dir + "/S/update.xml", kUpdate);
    WriteCheckedXml(dir + "/update.xml", "<Update><Probe version=\"2\"><additem id=\"99\"/></Probe></Update>");
    BindUpdateFile(dir + "/update.xml");

    EXPECT_TRUE(m_Loader.LoadVersion(1, added, removed));
    EXPECT_EQ(added, std::vector<int>{7});
    EXPECT_EQ(removed, std::vector<int>{3});
    EXPECT_TRUE(m_Loader.LoadVersion(1, modes_added, modes_removed));
    EXPECT_EQ(modes_added, std::vector<UGUID>{UExamModeDef::s_GUID_IVF});
    EXPECT_TRUE(modes_removed.empty());
}
