// The settings file at start-up: made from the factory copy or not, the
// screenshot folder key, values of the wrong kind or out of range, and group
// values; the INI files are written and read back by Python's configparser,
// which also writes the hostile ones (byte-order mark, CR LF, an escaped
// tab, empty values).

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedVaveExam.h"
#include "UEnvironmentConfig.h"
#include "UVavePresetManager.h"
#include "VaveIniPeer.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// argv: path, "bom"/"plain", "crlf"/"lf", then section.key=value items.
const char* const kWriter = R"(
import sys, configparser, io
path, bom, ends = sys.argv[1], sys.argv[2] == "bom", sys.argv[3] == "crlf"
config = configparser.ConfigParser(interpolation=None)
config.optionxform = str
for item in sys.argv[4:]:
    where, value = item.split("=", 1)
    section, key = where.split(".", 1)
    if not config.has_section(section):
        config.add_section(section)
    config.set(section, key, value)
text = io.StringIO()
config.write(text, space_around_delimiters=False)
data = text.getvalue()
if ends:
    data = data.replace("\n", "\r\n")
with open(path, "wb") as out:
    out.write((b"\xef\xbb\xbf" if bom else b"") + data.encode("utf-8"))
)";

// The settings object is shared by the whole process, so each test gets its own temporary folders
// and drops that object before and after. Tests write their INI files first and then call
// GetInstance(), because the first call after a reset does the loading.
class PresetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pExam = std::make_unique<ScopedVaveExam>("");
        m_User = m_Temp.Path() + "/user";
        m_Factory = m_Temp.Path() + "/factory";
        // Only the bare user folder is made here. The Setting/VAVE folder below it stays absent so
        // that a test can see start-up create it; tests that write the user file beforehand must
        // create it themselves.
        std::filesystem::create_directories(m_User);
        std::filesystem::create_directories(m_Factory + "/VAVE");
        const std::string ini = m_Temp.Path() + "/envconfig.ini";
        {
            // The inner block closes the stream, so the text is in the file before
            // BindProfileFile() is given its path.
            std::ofstream out(ini);
            out << "[CONFIG]\nUserDataPath=" << m_User << "\nPRESET_FACTORY_BASE_PATH=" << m_Factory << "\n";
        }
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        // Comes last so that the next GetInstance() loads under the folders just configured, not
        // with what an earlier test left.
        UVavePresetManager::ResetForTesting();
    }
    void TearDown() override
    {
        // Runs while the temporary folder still exists: m_Temp is a member, destroyed only with
        // the fixture after TearDown().
        UVavePresetManager::ResetForTesting();
        m_pExam.reset();
    }
    // Replaces the whole file; its folder must exist. The script splits an item at its first "="
    // and the left part at its first ".", so "General.XScale=4" becomes key XScale with value 4 in
    // section General. Values may contain either sign, but a section name may not contain a dot.
    void Write(const std::string& path, std::vector<std::string> items, bool bom = false, bool crlf = false)
    {
        std::vector<std::string> args = {"/usr/bin/python3", "-c", kWriter, path, bom ? "bom" : "plain",
                                         crlf ? "crlf" : "lf"};
        args.insert(args.end(), items.begin(), items.end());
        std::string output;
        // A fatal assertion needs a void function and leaves only Write(); the calling test runs
        // on after a failure here.
        ASSERT_EQ(RunProgram(args, output), 0) << output;
    }
    std::string Read(const std::string& path)
    {
        return vave_test::ReadIniWithPython(path, '.');
    }
    std::string UserFile() const { return m_User + "/Setting/VAVE/VAVE_Setting.ini"; }
    std::string Shots() const { return m_User + "/ScreenShot/VAVE"; }

    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::string m_User;
    std::string m_Factory;
};

TEST_F(PresetManagerTest, TheFirstStartCopiesTheFactoryFile)
{
    Write(m_Factory + "/VAVE/VAVE_Setting.ini",
          {"General.Tracking=false", "General.LocalROIType=2", "General.SmoothLevel=3", "General.XScale=4",
           "General.ScreenShotPath=/data/shots", "General.AgentType=7"},
          true, true);
    UVavePresetManager* settings = UVavePresetManager::GetInstance();
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile()));
    EXPECT_FALSE(settings->m_bTracking);
    // RawCurveShow and GlobalROIType are not in the factory file, so this value and the 0 below
    // are the defaults for absent keys.
    EXPECT_TRUE(settings->m_bRawCurveShow);
    EXPECT_EQ(settings->m_nLocalROIType, 2);
    EXPECT_EQ(settings->m_nGlobalROIType, 0);
    EXPECT_EQ(settings->m_nSmoothLevel, 3);
    EXPECT_EQ(settings->m_nXScale, 4);
    EXPECT_EQ(settings->m_nAgentType, 7);
    EXPECT_EQ(settings->m_strScreenShotPath, "/data/shots");
    // The default folder is made even though the file names another one, /data/shots.
    EXPECT_TRUE(std::filesystem::is_directory(Shots()));
    EXPECT_EQ(UVavePresetManager::GetInstance(), settings) << "loaded once";

    // Hands the loaded level to the current exam, the one SetUp() created, where the 3 from the
    // file must arrive.
    settings->ApplySmoothLevel();
    EXPECT_EQ((*m_pExam)->GetSmoothLevel(), 3);
}

TEST_F(PresetManagerTest, WithoutAnyFileTheDefaultsApply)
{
    // The factory folder exists but holds no file, so there is nothing to copy.
    UVavePresetManager* settings = UVavePresetManager::GetInstance();
    EXPECT_TRUE(settings->m_bTracking && settings->m_bRawCurveShow && settings->m_bFitCurveShow &&
                settings->m_bDataTableShow);
    EXPECT_EQ(settings->m_nLocalROIType, 1);
    EXPECT_EQ(settings->m_nGlobalROIType, 0);
    EXPECT_EQ(settings->m_nSmoothLevel, 0);
    EXPECT_EQ(settings->m_nXScale, 1);
    EXPECT_EQ(settings->m_strScreenShotPath, Shots());
    EXPECT_FALSE(std::filesystem::exists(UserFile())) << "start-up writes no file of its own";
    EXPECT_TRUE(std::filesystem::is_directory(m_User + "/Setting/VAVE"));
    EXPECT_TRUE(std::filesystem::is_directory(Shots()));
}

TEST_F(PresetManagerTest, AnEmptyScreenShotPathIsWrittenBackAnAbsentOneIsNot)
{
    std::filesystem::create_directories(m_User + "/Setting/VAVE");
    Write(UserFile(), {"General.ScreenShotPath=", "General.XScale=2"}, false, true);
    EXPECT_EQ(UVavePresetManager::GetInstance()->m_strScreenShotPath, Shots());
    UVavePresetManager::ResetForTesting();
    // Read only after the reset, when the settings object has been let go. The empty value must
    // have been replaced by the default folder.
    EXPECT_NE(Read(UserFile()).find("General.ScreenShotPath=" + Shots()), std::string::npos) << Read(UserFile());

    // Rewrites the file without the key, which also removes the path stored by the first half.
    Write(UserFile(), {"General.XScale=2"});
    std::stringstream before;
    before << std::ifstream(UserFile()).rdbuf();
    EXPECT_EQ(UVavePresetManager::GetInstance()->m_strScreenShotPath, Shots());
    UVavePresetManager::ResetForTesting();
    std::stringstream after;
    after << std::ifstream(UserFile()).rdbuf();
    // The same default is used in memory as before, but the file must stay the same byte for byte.
    EXPECT_EQ(after.str(), before.str());
}

TEST_F(PresetManagerTest, ValuesOfTheWrongKindOrOutOfRange)
{
    std::filesystem::create_directories(m_User + "/Setting/VAVE");
    // Smoothing and zoom are limited to the nearest bound: level 9 gives 5 and -2 gives 0, scale
    // 12 gives 5 and 0 gives 1. A region type out of range falls back to its default instead:
    // local 7 gives 1, not the highest type.
    const struct
    {
        std::vector<std::string> items;
        int local, global, smooth, zoom;
        bool tracking;
    } cases[] = {
        {{"General.SmoothLevel=abc", "General.Tracking=0"}, 1, 0, 0, 1, false},
        {{"General.Tracking=maybe", "General.XScale=two"}, 1, 0, 0, 1, true}, // the settings class's readings
        {{"General.SmoothLevel=9", "General.XScale=12"}, 1, 0, 5, 5, true},
        {{"General.SmoothLevel=-2", "General.XScale=0"}, 1, 0, 0, 1, true},
        {{"General.LocalROIType=7", "General.GlobalROIType=-1"}, 1, 0, 0, 1, true},
        {{"General.LocalROIType=0", "General.GlobalROIType=2"}, 0, 2, 0, 1, true},
    };
    for (const auto& c : cases)
    {
        Write(UserFile(), c.items, true, true);
        // Without this, GetInstance() would return the object loaded for the previous row.
        UVavePresetManager::ResetForTesting();
        UVavePresetManager* settings = UVavePresetManager::GetInstance();
        // The row's first item labels a failure, so no row may have an empty item list.
        EXPECT_EQ(settings->m_nLocalROIType, c.local) << c.items.front();
        EXPECT_EQ(settings->m_nGlobalROIType, c.global) << c.items.front();
        EXPECT_EQ(settings->m_nSmoothLevel, c.smooth) << c.items.front();
        EXPECT_EQ(settings->m_nXScale, c.zoom) << c.items.front();
        EXPECT_EQ(settings->m_bTracking, c.tracking) << c.items.front();
    }
}

TEST_F(PresetManagerTest, AGroupListsTheNamesBeforeEachTab)
{
    std::filesystem::create_directories(m_User + "/Setting/VAVE");
    // The tab as the settings class escapes it: a backslash and a t.
    Write(UserFile(), {"Group.Two=PkI\\tAUC\\t", "Group.Empty=", "Current_Group_Name.Current_Group_Name=Two"}, true,
          true);
    // Opens the file directly, without the settings object; the class turns the escaped tab into a
    // real one and addresses a value as section/key.
    QSettings file(QString::fromStdString(UserFile()), QSettings::IniFormat);
    EXPECT_EQ(file.value("Current_Group_Name/Current_Group_Name").toString(), "Two");
    // A tab ends each name rather than separating two, so the last tab must not add an empty third
    // entry.
    EXPECT_EQ(UVavePresetManager::GroupParameters(file.value("Group/Two").toString()), QStringList({"PkI", "AUC"}));
    // An empty value gives an empty list, not a list holding one empty name.
    EXPECT_TRUE(UVavePresetManager::GroupParameters(file.value("Group/Empty").toString()).isEmpty());
}
} // namespace
