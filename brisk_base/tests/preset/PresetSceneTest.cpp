/*
 * Runs the scene service against a real Config.db below a test host's root and checks the result
 * twice, through the service's return values and through the SceneDef rows read back with SQL. The
 * fixture starts the kernel support, then creates and initialises the service, so its tests begin
 * with one Default scene in use. Provider tests also need a FakeManager alive before the provider
 * is built, because the live provider gets the service by message. The last part adds a service
 * that keeps one database per scene and takes both services through add, switch, export, delete
 * and import in step.
 */
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UDBSession.h"
#include "UMessage.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetNotifier.h"
#include "UPresetSceneProvider.h"
#include "UPresetSceneService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Stands where the preset service manager will be: answers 23327 with the
// scene service when asked for its id.
class FakeManager : public UObject
{
public:
    // The scene pointer is borrowed and may be null. The object takes the manager's id, so it must
    // exist before a provider is constructed and must not outlive the service it points to.
    explicit FakeManager(UPresetService* p_scene) : UObject(nullptr, PRESET_SERVICE_MANAGER_ID), m_pScene(p_scene) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != PRESET_MSG_GET_SERVICE)
            return;
        // LParam carries the address of the sender's own record, so the answer is written in
        // place. For another id, or with no scene service, m_pService keeps the value the sender
        // gave it.
        auto* p_record = reinterpret_cast<UPresetGetServiceMsg*>(p_msg->LParam);
        if (m_pScene != nullptr && p_record->m_nServiceId == m_pScene->GetId())
            p_record->m_pService = m_pScene;
    }

private:
    UPresetService* m_pScene;
};

class PresetSceneTest : public MainTaskTest
{
protected:
    // The base class goes first because the service is created on top of what it sets up. A fatal
    // failure here makes gtest skip the test body, so tests may use m_pService without checking
    // it.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pService = std::make_unique<UPresetSceneService>(nullptr, UPresetSceneService::s_nObjectId);
        ASSERT_TRUE(m_pService->Initialize());
    }
    void TearDown() override
    {
        // The service must go before the base class takes down the kernel support, so it can't be
        // left to the fixture's destructor.
        m_pService.reset();
        MainTaskTest::TearDown();
    }
    std::string Db() const { return m_Host.Root() + "/preset/Config.db"; }
    // Gives one Name|Type|Status line per scene in insertion order, for example "B|256|0" for an
    // idle scene B. Status is 1 for the scene in use.
    std::string Rows(const std::string& file)
    {
        return Sql(file, "SELECT Name, Type, Status FROM SceneDef ORDER BY rowid;");
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        m_pService->GetSceneDef(names);
        return names;
    }

    // Declared before the service, so the host is ready before SetUp creates the service and is
    // destroyed after it.
    ScopedPresetHost m_Host;
    std::unique_ptr<UPresetSceneService> m_pService;
};

TEST(PresetSceneDefTest, RecordRules)
{
    const UPresetSceneDef plain;
    EXPECT_EQ(plain.GetName(), "");
    EXPECT_EQ(plain.GetType(), 1);
    EXPECT_FALSE(plain.IsUsing());
    // Record equality covers name, type and status, so changing one of them is enough to make two
    // records differ. Comparison with a string looks at the name alone and is case sensitive.
    const UPresetSceneDef a("A", 259, true);
    EXPECT_TRUE(a == UPresetSceneDef("A", 259, true));
    EXPECT_FALSE(a == UPresetSceneDef("A", 259, false));
    EXPECT_FALSE(a == UPresetSceneDef("A", 3, true));
    EXPECT_TRUE(a == std::string("A"));
    EXPECT_FALSE(a == std::string("a"));
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<UPersistObject> clone(a.Clone());
    EXPECT_TRUE(*dynamic_cast<UPresetSceneDef*>(clone.get()) == a);
}

TEST_F(PresetSceneTest, FirstInitialisationCreatesTheDefaultScene)
{
    EXPECT_EQ(Rows(Db()), "Default|4096|1\n");
    std::string current = "unchanged";
    ASSERT_TRUE(m_pService->GetCurScene(current));
    EXPECT_EQ(current, "Default");
    // A second initialisation reads the row and adds none.
    ASSERT_TRUE(m_pService->Initialize());
    EXPECT_EQ(Rows(Db()), "Default|4096|1\n");
}

TEST_F(PresetSceneTest, AddSwitchAndDeleteScenesWithQuotes)
{
    // Both quote characters would break a statement that pasted the name in unescaped.
    const std::string quoted = "It's \"B\"";
    ASSERT_TRUE(m_pService->AddScene(quoted, 3));
    ASSERT_TRUE(m_pService->AddScene(quoted, 3)); // already there: unchanged
    // The service adds 256 to the requested type: 3 is stored as 259, and the 0 used in later
    // tests as 256. The new scene starts with status 0, so adding does not switch.
    EXPECT_EQ(Rows(Db()), "Default|4096|1\n" + quoted + "|259|0\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Default", quoted}));

    ASSERT_TRUE(m_pService->SwitchScene(quoted));
    EXPECT_EQ(Rows(Db()), "Default|4096|0\n" + quoted + "|259|1\n");
    std::string current;
    ASSERT_TRUE(m_pService->GetCurScene(current));
    EXPECT_EQ(current, quoted);
    ASSERT_TRUE(m_pService->SwitchScene(quoted)); // the scene in use: nothing changes
    EXPECT_EQ(Rows(Db()), "Default|4096|0\n" + quoted + "|259|1\n");

    // An unknown name must fail before the old scene loses its status, otherwise no scene would be
    // in use.
    EXPECT_FALSE(m_pService->SwitchScene("Missing"));
    EXPECT_EQ(Rows(Db()), "Default|4096|0\n" + quoted + "|259|1\n");

    // Deleting the scene in use does not promote another one. Default stays at 0, so GetCurScene
    // fails and leaves its argument alone.
    ASSERT_TRUE(m_pService->DeleteScene(quoted));
    EXPECT_EQ(Rows(Db()), "Default|4096|0\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Default"}));
    std::string none = "unchanged";
    EXPECT_FALSE(m_pService->GetCurScene(none));
    EXPECT_EQ(none, "unchanged");
}

TEST_F(PresetSceneTest, ExportAndImportOfSceneRows)
{
    ASSERT_TRUE(m_pService->AddScene("B", 0));
    ASSERT_TRUE(m_pService->AddScene("C", 0));
    const std::string folder = m_Host.Root() + "/export";
    std::filesystem::create_directories(folder);
    // A Config.db already in the target folder shows that the export replaces the old file rather
    // than adding to it.
    Sql(folder + "/Config.db", "CREATE TABLE Stale (x);");
    RecordingNotify target;
    UPresetNotifier notifier(&target, 1);
    ASSERT_TRUE(m_pService->ExportScene(folder, notifier, {"B"}));
    EXPECT_EQ(Rows(folder + "/Config.db"), "B|256|0\n");
    EXPECT_EQ(Sql(folder + "/Config.db", "SELECT count(*) FROM sqlite_master WHERE name = 'Stale';"), "0\n");
    // An empty name list exports all three scenes here. B appears once and in live order, although
    // the previous export had already written it to this folder.
    ASSERT_TRUE(m_pService->ExportExamMode(folder, notifier, {}));
    EXPECT_EQ(Rows(folder + "/Config.db"), "Default|4096|1\nB|256|0\nC|256|0\n");

    ASSERT_TRUE(m_pService->DeleteScene("C"));
    // The folder holds three scenes, but only the named one is taken, so Default and B are not
    // duplicated.
    ASSERT_TRUE(m_pService->ImportScene(folder, notifier, {"C"}));
    EXPECT_EQ(Rows(Db()), "Default|4096|1\nB|256|0\nC|256|0\n");
}

TEST_F(PresetSceneTest, LiveProviderAsksTheManager)
{
    ASSERT_TRUE(m_pService->AddScene("B", 0));
    {
        ScopedAssertRecorder asserts;
        // With no manager present the constructor reports the failed assertion, yet the object
        // stays usable and its calls return false.
        UPresetSceneProvider nobody;
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pService != nullptr"}));
        std::vector<std::string> names;
        EXPECT_FALSE(nobody.GetSceneDef(names));
        EXPECT_FALSE(nobody.SetCurScene("B"));
    }
    FakeManager manager(m_pService.get());
    UPresetSceneProvider provider;
    std::vector<std::string> names;
    ASSERT_TRUE(provider.GetSceneDef(names));
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "B"}));
    ASSERT_TRUE(provider.SetCurScene("B"));
    std::string current;
    ASSERT_TRUE(provider.GetCurScene(current));
    EXPECT_EQ(current, "B");
}

TEST_F(PresetSceneTest, FileProviderReadsAndSwitchesAnExportedFolder)
{
    FakeManager manager(m_pService.get());
    const std::string quoted = "O'Neil";
    ASSERT_TRUE(m_pService->AddScene(quoted, 0));
    const std::string folder = m_Host.Root() + "/export";
    UPresetNotifier notifier;
    ASSERT_TRUE(m_pService->Export(folder, notifier));

    // With false the path is a folder and Config.db inside it is opened; with true, as in the next
    // test, the path is the database file itself.
    UPresetSceneProvider provider(folder, false);
    std::vector<std::string> names;
    ASSERT_TRUE(provider.GetSceneDef(names));
    EXPECT_EQ(names, (std::vector<std::string>{"Default", quoted}));
    std::string current;
    ASSERT_TRUE(provider.GetCurScene(current));
    EXPECT_EQ(current, "Default");
    ASSERT_TRUE(provider.SetCurScene(quoted));
    // The failed switch comes after the good one, so the rows below also prove that it left the
    // chosen scene in use.
    EXPECT_FALSE(provider.SetCurScene("Missing"));
    EXPECT_EQ(Rows(folder + "/Config.db"), "Default|4096|0\n" + quoted + "|256|1\n");
    // The live database is untouched.
    EXPECT_EQ(Rows(Db()), "Default|4096|1\n" + quoted + "|256|0\n");
}

TEST_F(PresetSceneTest, FileProviderWithoutSceneTable)
{
    FakeManager manager(m_pService.get());
    const std::string file = m_Host.Root() + "/other.db";
    Sql(file, "CREATE TABLE Other (x);");
    {
        UPresetSceneProvider provider(file, true);
        UPresetSceneDef scene;
        std::vector<UPresetSceneDef> scenes;
        std::string current = "x";
        EXPECT_FALSE(provider.GetCurScene(current));
        // Unlike the service, which leaves the argument alone on failure, the file provider clears
        // it.
        EXPECT_EQ(current, "");
        EXPECT_FALSE(provider.GetSceneDef(scenes));
        EXPECT_FALSE(provider.GetSceneDef("Default", scene));
    }
    UPresetSceneProvider empty_path("", true);
    std::vector<std::string> names;
    EXPECT_FALSE(empty_path.GetSceneDef(names));
}
} // namespace

namespace
{
// A preset service kept per scene, over PresetRow.
class SceneBoundService : public UPresetService
{
public:
    // The name "Meas" becomes the file name, giving preset/<scene>/Meas.db for each scene. Table
    // and version are set here so that they are known before Initialize runs.
    SceneBoundService() : UPresetService(nullptr, 4901, "Meas", UPresetService::s_nSceneTypeBit)
    {
        AddTableDef(&kPresetRowTable);
        SetCurVersion(10001);
    }
    UDBSession* Session() { return m_pSession; }
};

// What the manager will do for a scene switch: every service in turn, the
// scene service first, after the host names the new scene.
TEST_F(PresetSceneTest, SceneSwitchEndToEnd)
{
    FakeManager manager(m_pService.get());
    m_Host.Interface().m_strCurrentScene = "Default";
    SceneBoundService meas;
    ASSERT_TRUE(meas.Initialize());
    // Both scenes get a row with the same key but a different value, so the value read later tells
    // which scene's file is open.
    Sql(m_Host.Root() + "/preset/Default/Meas.db", "INSERT INTO PresetRow VALUES ('a','',1,'',0,'default');");

    const std::string scene = "Night's";
    ASSERT_TRUE(m_pService->AddScene(scene, UPresetService::s_nSceneTypeBit));
    ASSERT_TRUE(meas.AddScene(scene, UPresetService::s_nSceneTypeBit));
    EXPECT_TRUE(meas.HasScene(scene));
    Sql(m_Host.Root() + "/preset/" + scene + "/Meas.db", "INSERT INTO PresetRow VALUES ('a','',1,'',0,'night');");

    m_Host.Interface().m_strCurrentScene = scene;
    ASSERT_TRUE(m_pService->SwitchScene(scene));
    ASSERT_TRUE(meas.SwitchScene(scene));
    EXPECT_STREQ(meas.Session()->GetDBFilePath(), (m_Host.Root() + "/preset/" + scene + "/Meas.db").c_str());
    EXPECT_EQ(Sql(meas.GetCurrentFile(), "SELECT Value FROM PresetRow;"), "night\n");
    std::string current;
    ASSERT_TRUE(UPresetSceneProvider().GetCurScene(current));
    EXPECT_EQ(current, scene);

    // Exported and imported again under a fresh user folder.
    const std::string folder = m_Host.Root() + "/export";
    UPresetNotifier notifier;
    ASSERT_TRUE(m_pService->Export(folder, notifier));
    // Both scenes are exported while the new one is in use, and GetScene then reports that one for
    // the folder.
    ASSERT_TRUE(meas.ExportScene(folder, notifier, {"Default", scene}));
    EXPECT_EQ(meas.GetScene(folder), scene);
    // The scene's own database must come back from the folder with its row, which is why "night"
    // is read again after the import.
    ASSERT_TRUE(meas.DeleteScene(scene));
    EXPECT_FALSE(meas.HasScene(scene));
    ASSERT_TRUE(meas.ImportScene(folder, notifier, {scene}));
    EXPECT_EQ(Sql(m_Host.Root() + "/preset/" + scene + "/Meas.db", "SELECT Value FROM PresetRow;"), "night\n");
}
} // namespace
