/*
 * Drives the preset service manager through synchronous messages and direct calls, with scripted
 * services standing behind it. A factory placed in the global preset configuration builds those
 * services when the manager initializes, and they write their calls into a log owned by the
 * fixture. Tests then compare the log, the scene list, the folders on disk and the message
 * answers, so both the order of calls and the calls that must not happen are checked. The last
 * tests let an application object create and release the manager itself, and look at the same log
 * to see when services start and die.
 */
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "ScopedAssertRecorder.h"
#include "UMessage.h"
#include "UPresetAppBase.h"
#include "UPresetConfig.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetManagerMsgs.h"
#include "UPresetNotifier.h"
#include "UPresetSceneService.h"
#include "UPresetServiceFactory.h"
#include "UPresetServiceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A service whose scene and import answers the test scripts; every call is
// noted in the shared log as "<title>:<operation>".
class ManagerScriptedService : public PresetTestService
{
public:
    // The log is borrowed and must outlive the service, because the destructor still writes to it.
    ManagerScriptedService(UObject* p_parent, int n_id, const char* sz_title, int n_type, std::vector<std::string>* p_log)
        : PresetTestService(p_parent, n_id, sz_title, n_type), m_pLog(p_log)
    {
    }
    // GetTitle() still works here, since the base part that holds the title is destroyed after
    // this body. The entry lets a test see when a manager lets go of its services.
    ~ManagerScriptedService() override { m_pLog->push_back(GetTitle() + ":gone"); }
    // Fails for the one title named in the static member, and the call is logged either way.
    bool Initialize() override { return Note("Initialize", m_strTitleFailingStart != GetTitle()); }
    bool InitVersion(const UPresetVersion&) override { return true; }
    bool Import(const std::string&, UPresetNotifier&) override { return Note("Import", m_bImport); }
    bool AddScene(const std::string&, int) override { return Note("AddScene", m_bAdd); }
    bool DeleteScene(const std::string&) override { return Note("DeleteScene", true); }
    bool SwitchScene(const std::string&) override { return Note("SwitchScene", m_bSwitch); }
    bool DeleteIP(const std::vector<UPresetIPTransferStruct>&) override { return Note("DeleteIP", m_bDeleteIP); }
    // Answers without a log entry, so scene queries leave the log as it was.
    bool HasScene(const std::string& str_name) override { return str_name == m_strScene; }

    // Static because the services are built and started inside the manager's Initialize, before a
    // test can reach an instance to script it. It keeps its value across tests, so a test that
    // sets it has to have it cleared afterwards.
    static inline std::string m_strTitleFailingStart;
    bool m_bImport = true;
    bool m_bAdd = true;
    bool m_bSwitch = true;
    bool m_bDeleteIP = true;
    std::string m_strScene;

private:
    // Logs before answering, so a call that is scripted to fail shows up in the log too. This is
    // how tests tell a failing service from one that was never asked.
    bool Note(const char* op, bool b_answer)
    {
        m_pLog->push_back(GetTitle() + ":" + op);
        return b_answer;
    }
    std::vector<std::string>* m_pLog;
};

// Notes the ids of the published messages it subscribed to.
class ManagerListener : public UObject
{
public:
    ManagerListener() : UObject(nullptr, 0)
    {
        SubscribeMessage(1778);
        SubscribeMessage(1781);
    }
    // Keeps arrival order and duplicates, so a message published twice would show as two entries.
    void HandleSubscribedMessage(UMessage* p_msg) override { m_vecSeen.push_back(p_msg->Message); }
    std::vector<int> m_vecSeen;
};

// One row of a service list: the arguments a scripted service is built from, apart from parent and
// log.
struct ServiceSpec
{
    int id;
    const char* title;
    int type;
};

// Holds its specs by value, so one factory can serve several manager start-ups and builds new
// service objects each time.
class ScriptedFactory : public UPresetServiceFactory
{
public:
    ScriptedFactory(std::vector<ServiceSpec> specs, std::vector<std::string>* p_log)
        : m_Specs(std::move(specs)), m_pLog(p_log)
    {
    }
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        // The order of the specs becomes the order of the services, which the expected logs rely
        // on.
        for (const ServiceSpec& spec : m_Specs)
            out.push_back(new ManagerScriptedService(p_parent, spec.id, spec.title, spec.type, m_pLog));
    }

private:
    std::vector<ServiceSpec> m_Specs;
    std::vector<std::string>* m_pLog;
};

// Fixture with a host, a log and an optional manager. The manager is not built in SetUp, so that
// each test can choose its services through Make.
class PresetManagerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The host gets version entries for these titles. "Late", used by some tests below, has
        // none and still takes part in the calls.
        for (const char* title : {"Config", "Meas", "System"})
            m_Host.Interface().m_vecVersions.emplace_back(title);
    }
    void TearDown() override
    {
        // The manager goes first, while the task environment of the base class is still set up.
        m_pManager.reset();
        MainTaskTest::TearDown();
    }

    // The factory has to be in place before Initialize, which is where the services get built. A
    // failed ASSERT in here leaves this helper only; the calling test carries on.
    void Make(std::vector<ServiceSpec> specs = {{2001, "Meas", 0x100}, {2002, "System", 0x100}})
    {
        UPresetConfig::Instance()->SetServiceFactory(new ScriptedFactory(std::move(specs), &m_Log));
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        ASSERT_TRUE(m_pManager->Initialize());
        // Drops the start-up entries, so that the tests see just the calls they cause themselves.
        m_Log.clear();
    }
    // The title must belong to a scripted service. An unknown title makes GetService answer null,
    // and "Config" is a different class, so neither may be passed. The explicit std::string picks
    // the lookup by title.
    ManagerScriptedService& Service(const char* title)
    {
        return *static_cast<ManagerScriptedService*>(m_pManager->GetService(std::string(title)));
    }
    UPresetSceneService& Scenes()
    {
        return *static_cast<UPresetSceneService*>(m_pManager->GetService(UPresetSceneService::s_nObjectId));
    }
    std::vector<std::string> SceneNames()
    {
        std::vector<std::string> names;
        Scenes().GetSceneDef(names);
        return names;
    }
    // Sends as any other object would, from a short-lived sender. The record travels as an integer
    // holding its address, and the manager writes its results back into it before the call
    // returns.
    long long Send(int n_msg, void* p_record)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, n_msg, 0,
                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(p_record)));
    }
    std::string PresetFolder() const { return m_Host.Root() + "/preset"; }

    ScopedPresetHost m_Host;
    ScopedAssertRecorder m_Asserts;
    // Declared before the manager and so destroyed after it: the services' destructors still
    // append to this log.
    std::vector<std::string> m_Log;
    std::unique_ptr<UPresetServiceManager> m_pManager;
};

TEST_F(PresetManagerTest, StartUpListsSceneServiceFirstAndDropsDuplicateIds)
{
    // "Other" repeats id 2001, which "Meas" already holds, so it is dropped. That leaves Config,
    // Meas and System: three services.
    Make({{2001, "Meas", 0}, {2001, "Other", 0}, {2002, "System", 0}});
    ASSERT_EQ(m_pManager->GetServices().size(), 3u);
    EXPECT_EQ(m_pManager->GetServices()[0]->GetTitle(), "Config");
    EXPECT_EQ(m_pManager->GetServices()[1]->GetTitle(), "Meas");
    EXPECT_EQ(m_pManager->GetServices()[2]->GetTitle(), "System");
    EXPECT_EQ(m_pManager->GetService(std::string("Other")), nullptr);
    // The object layer also reports the second object under a taken id;
    // the registry's own report is the last one.
    ASSERT_FALSE(m_Asserts.Reported().empty());
    EXPECT_EQ(m_Asserts.Reported().back(), "false");
}

TEST_F(PresetManagerTest, GetServiceFindsByTitleOrIdAndFillsTheOther)
{
    Make();
    struct Case
    {
        int id;
        std::string title;
        bool found;
        int wantId;
        std::string wantTitle;
    };
    // Row one fills the title from the id, row two the id from the title. An unknown id leaves the
    // record untouched. In the last row "meas" differs from "Meas" in case alone, and the lookup
    // does not fall back to id 2001, though that id exists.
    const Case cases[] = {
        {2002, "", true, 2002, "System"},
        {0, "Meas", true, 2001, "Meas"},
        {2001, "System", true, 2002, "System"}, // a title wins over the id
        {4242, "", false, 4242, ""},
        {2001, "meas", false, 2001, "meas"},
    };
    for (const Case& c : cases)
    {
        UPresetGetServiceMsg msg;
        msg.m_nServiceId = c.id;
        msg.m_strTitle = c.title;
        // A made-up address that is never dereferenced. Unlike null, it shows whether a failed
        // query left the field alone or overwrote it.
        auto* const p_marker = reinterpret_cast<UPresetService*>(static_cast<std::intptr_t>(0x10));
        msg.m_pService = p_marker;
        EXPECT_EQ(Send(PRESET_MSG_GET_SERVICE, &msg), c.found ? 1 : 0) << c.id << c.title;
        EXPECT_EQ(msg.m_nServiceId, c.wantId);
        EXPECT_EQ(msg.m_strTitle, c.wantTitle);
        if (c.found)
            EXPECT_EQ(msg.m_pService, m_pManager->GetService(c.wantId));
        else
            EXPECT_EQ(msg.m_pService, p_marker);
    }
    EXPECT_EQ(Send(PRESET_MSG_GET_SERVICE, nullptr), 0);
}

TEST_F(PresetManagerTest, FailedModuleTextIsTheSameOnEveryQuery)
{
    Make();
    // Zero means that no module has failed; otherwise the answer is the address of a std::string.
    EXPECT_EQ(Send(PRESET_MSG_FAILED_MODULE, nullptr), 0);
    Service("System").m_bImport = false;
    UPresetNotifier notifier;
    EXPECT_FALSE(m_pManager->Import(m_Host.Root(), notifier));
    // Asking three times would expose a text that grows or gets decorated again with each query.
    for (int i = 0; i < 3; ++i)
    {
        const long long n_answer = Send(PRESET_MSG_FAILED_MODULE, nullptr);
        ASSERT_NE(n_answer, 0);
        EXPECT_EQ(*reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(n_answer)),
                  "\nSystem _(Preset Module Error)");
    }
    // A later import that succeeds clears the failure, and the answer goes back to zero.
    Service("System").m_bImport = true;
    EXPECT_TRUE(m_pManager->Import(m_Host.Root(), notifier));
    EXPECT_EQ(Send(PRESET_MSG_FAILED_MODULE, nullptr), 0);
}

TEST_F(PresetManagerTest, FailedSwitchDeletesNothing)
{
    Make();
    UPresetAddSceneMsg add;
    add.m_strName = "Cardiac";
    add.m_nType = 0x100;
    ASSERT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 1);
    // Gives the scene a folder, so that a failed switch which cleaned up after itself would be
    // noticed.
    fs::create_directories(PresetFolder() + "/Cardiac");
    m_Log.clear();

    Service("System").m_bSwitch = false;
    UPresetSwitchSceneMsg sw;
    sw.m_strName = "Cardiac";
    EXPECT_EQ(Send(PRESET_MSG_SWITCH_SCENE, &sw), 0);
    EXPECT_FALSE(sw.IsHandled());
    // Meas has already switched when System refuses. The log shows no further call to Meas, so the
    // manager does not switch it back.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:SwitchScene", "System:SwitchScene"}));
    EXPECT_TRUE(fs::is_directory(PresetFolder() + "/Cardiac"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Default", "Cardiac"}));

    // The current scene again asks nobody.
    m_Log.clear();
    sw.m_strName = "Default";
    EXPECT_EQ(Send(PRESET_MSG_SWITCH_SCENE, &sw), 1);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(PresetManagerTest, AddingAnExistingSceneAsksNoService)
{
    Make();
    fs::create_directories(PresetFolder() + "/Default");
    // The inner folder shows that the scene's content survives, and not merely that a folder of
    // that name exists afterwards.
    fs::create_directories(PresetFolder() + "/Default/keep");
    UPresetAddSceneMsg add;
    add.m_strName = "Default";
    add.m_nType = 0x100;
    Service("System").m_bAdd = false; // a failure would take back the scene
    EXPECT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 0);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(fs::is_directory(PresetFolder() + "/Default/keep"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Default"}));
}

TEST_F(PresetManagerTest, FailedAddTakesBackOnlyWhatItAdded)
{
    Make({{2001, "Meas", 0x100}, {2002, "System", 0x100}, {2003, "Late", 0x100}});
    Service("System").m_bAdd = false;
    UPresetAddSceneMsg add;
    add.m_strName = "Vascular";
    add.m_nType = 0x100;
    // Excluding id 2001 keeps Meas out of the add, and therefore out of the taking back as well.
    add.m_vecExcludedIds = {2001};
    EXPECT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 0);
    // Meas was excluded, Late never asked: only Config (the scene row) is
    // taken back, System's own failure is not.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"System:AddScene"}));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Default"}));
    EXPECT_FALSE(fs::exists(PresetFolder() + "/Vascular"));

    // A folder that was there before the add stays.
    fs::create_directories(PresetFolder() + "/Vascular/old");
    m_Log.clear();
    // With nobody excluded, Meas adds, System fails and Meas alone is asked to delete. Late comes
    // after the failure and is not asked for anything.
    add.m_vecExcludedIds.clear();
    EXPECT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 0);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:AddScene", "System:AddScene", "Meas:DeleteScene"}));
    EXPECT_TRUE(fs::is_directory(PresetFolder() + "/Vascular/old"));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Default"}));
}

TEST_F(PresetManagerTest, DeleteSceneRefusesNamesThatAreNotPlainUserScenes)
{
    Make();
    // Busy is the host's current scene and has a folder, so its refusal does not come from the
    // folder being absent.
    m_Host.Interface().m_strCurrentScene = "Busy";
    fs::create_directories(PresetFolder() + "/Busy");
    // Covers the empty name, the two dot names, both kinds of separator, an absolute path, the
    // default scene and the current one. No service may be asked before the name has been checked.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                    std::string("..\\up"), std::string("/abs"), std::string("Default"),
                                    std::string("Busy")})
    {
        UPresetDeleteSceneMsg del;
        del.m_strName = name;
        EXPECT_EQ(Send(PRESET_MSG_DELETE_SCENE, &del), 0) << name;
    }
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(fs::is_directory(PresetFolder() + "/Busy"));
}

TEST_F(PresetManagerTest, DeleteSceneRemovesOnlyAFolderDirectlyInThePresetFolder)
{
    Make();
    const std::string outside = m_Host.Root() + "/outside";
    fs::create_directories(outside + "/data");
    // Deleting this scene has to remove the link itself. Following it would empty a folder that
    // lies outside the preset folder.
    fs::create_directory_symlink(outside, PresetFolder() + "/Linked");
    fs::create_directories(PresetFolder() + "/Plain/data");

    // Neither scene was added by message; a folder in the preset folder is enough for the deletion
    // to answer 1.
    UPresetDeleteSceneMsg del;
    del.m_strName = "Linked";
    EXPECT_EQ(Send(PRESET_MSG_DELETE_SCENE, &del), 1);
    EXPECT_TRUE(fs::is_directory(outside + "/data"));

    del.m_strName = "Plain";
    EXPECT_EQ(Send(PRESET_MSG_DELETE_SCENE, &del), 1);
    EXPECT_FALSE(fs::exists(PresetFolder() + "/Plain"));
}

TEST_F(PresetManagerTest, QuerySceneAppendsByNameOrMaskAndRefusesOtherKinds)
{
    Make({{2001, "Meas", 0x100}, {2002, "System", 0x001}});
    Service("System").m_strScene = "Cardiac";
    UPresetQuerySceneMsg query;
    // A null entry put in beforehand shows that results are appended: the list is neither cleared
    // nor replaced.
    query.m_vecServices.push_back(nullptr);
    query.m_nKind = 2;
    EXPECT_EQ(Send(PRESET_MSG_QUERY_SCENE, &query), 0);
    EXPECT_EQ(query.m_vecServices.size(), 1u);

    query.m_nKind = UPresetQuerySceneMsg::s_nByName;
    query.m_strName = "Cardiac";
    EXPECT_EQ(Send(PRESET_MSG_QUERY_SCENE, &query), 1);
    query.m_nKind = UPresetQuerySceneMsg::s_nByMask;
    // Meas has type 0x100 and matches. System has type 0x001, which shares no bit with the mask,
    // so this query adds Meas alone.
    query.m_nMask = 0x100 | 4096; // the scene service's own type never counts
    EXPECT_EQ(Send(PRESET_MSG_QUERY_SCENE, &query), 1);
    EXPECT_EQ(query.m_vecServices, (std::vector<UPresetService*>{nullptr, &Service("System"), &Service("Meas")}));
}
TEST_F(PresetManagerTest, FanOutStopsAtTheFirstFailureAndSkipsExcludedServices)
{
    Make({{2001, "Meas", 0x100}, {2002, "System", 0x100}, {2003, "Late", 0x100}});
    UPresetNotifier notifier;
    Service("Meas").m_bImport = false;
    // Meas would fail, but excluding its id 2001 means it is never asked, and the import succeeds
    // as a whole.
    EXPECT_TRUE(m_pManager->Import(m_Host.Root(), notifier, {2001}));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"System:Import", "Late:Import"}));
    EXPECT_TRUE(m_pManager->GetFailedModule().empty());

    m_Log.clear();
    EXPECT_FALSE(m_pManager->Import(m_Host.Root(), notifier));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:Import"}));
    // The direct getter gives the bare title, while the message answer wraps it in a longer text.
    EXPECT_EQ(m_pManager->GetFailedModule(), "Meas");

    // Nothing to delete or copy pairwise asks nobody.
    m_Log.clear();
    EXPECT_TRUE(m_pManager->DeleteProbe({}));
    EXPECT_TRUE(m_pManager->DeleteExamMode({}));
    EXPECT_TRUE(m_pManager->DeleteIP({}));
    // One source and no target do not form pairs, so this is refused, whereas the empty deletions
    // above count as success.
    EXPECT_FALSE(m_pManager->CopyExamMode(std::vector<UGUID>{UGUID(1)}, std::vector<UGUID>{}));
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(PresetManagerTest, ClearSceneKeepsOnlyTheDefaultScene)
{
    Make();
    for (const char* name : {"A", "B"})
    {
        UPresetAddSceneMsg add;
        add.m_strName = name;
        add.m_nType = 0x100;
        ASSERT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 1);
    }
    m_Log.clear();
    EXPECT_TRUE(m_pManager->ClearScene());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Default"}));
    // Two scenes times two services make four calls, one scene after the other. A deletion of
    // Default would add two more.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:DeleteScene", "System:DeleteScene", "Meas:DeleteScene",
                                               "System:DeleteScene"}));
}
TEST_F(PresetManagerTest, AnnouncesOnlyCompletedSwitchesAndDeletions)
{
    Make();
    ManagerListener listener;
    // One default record is enough to reach the services; an empty list would succeed without
    // asking them.
    const std::vector<UPresetIPTransferStruct> ips(1);
    Service("System").m_bSwitch = false;
    EXPECT_FALSE(m_pManager->SwitchScene("Other"));
    // Succeeds because the scene is already current, and nothing is published for it.
    EXPECT_TRUE(m_pManager->SwitchScene("Default")); // already current
    Service("System").m_bDeleteIP = false;
    EXPECT_FALSE(m_pManager->DeleteIP(ips));
    Service("System").m_bDeleteIP = true;
    EXPECT_TRUE(listener.m_vecSeen.empty());
    Service("System").m_bSwitch = true;
    UPresetAddSceneMsg add;
    add.m_strName = "Other";
    ASSERT_EQ(Send(PRESET_MSG_ADD_SCENE, &add), 1);
    EXPECT_TRUE(m_pManager->SwitchScene("Other"));
    EXPECT_TRUE(m_pManager->DeleteIP(ips));
    // The completed switch arrives as 1778 and the completed deletion as 1781. The three earlier
    // calls left no entry.
    EXPECT_EQ(listener.m_vecSeen, (std::vector<int>{1778, 1781}));
}

// Here the application object owns the manager, so the fixture's own manager pointer stays null
// and Make is not called.
class PresetAppBaseTest : public PresetManagerTest
{
protected:
    void TearDown() override
    {
        // The static would otherwise make the service of that title fail in later tests of the
        // same process.
        ManagerScriptedService::m_strTitleFailingStart.clear();
        PresetManagerTest::TearDown();
    }
    void Register()
    {
        UPresetConfig::Instance()->SetServiceFactory(
            new ScriptedFactory({{2001, "Meas", 0x100}, {2002, "System", 0x100}}, &m_Log));
    }
    // Asks by message, as other objects do, so it tells whether a manager is registered under the
    // id and knows Meas. Without a manager the send does not answer 1.
    bool Reachable()
    {
        UPresetGetServiceMsg msg;
        msg.m_strTitle = "Meas";
        return Send(PRESET_MSG_GET_SERVICE, &msg) == 1;
    }
};

TEST_F(PresetAppBaseTest, InitializeReplacesTheManagerAndReleaseEndsIt)
{
    Register();
    UPresetAppBase app(nullptr);
    app.ResetService(); // no manager yet: nothing happens
    EXPECT_FALSE(Reachable());
    ASSERT_TRUE(app.Initialize());
    EXPECT_TRUE(Reachable());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:Initialize", "System:Initialize"}));

    m_Log.clear();
    ASSERT_TRUE(app.Initialize());
    // Both old services are gone before the first new one starts. The new ones carry the same ids,
    // and the object layer reports a second object under a taken id.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:gone", "System:gone", "Meas:Initialize", "System:Initialize"}));
    EXPECT_TRUE(Reachable());

    m_Log.clear();
    app.ReleaseServiceManager();
    EXPECT_EQ(app.GetServiceManager(), nullptr);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:gone", "System:gone"}));
    EXPECT_FALSE(Reachable());
}

TEST_F(PresetAppBaseTest, FailedStartUpKeepsTheManagerAndStopsAtTheFailingService)
{
    Register();
    // Meas is first in the list, so its failure also shows that System is never started.
    ManagerScriptedService::m_strTitleFailingStart = "Meas";
    UPresetAppBase app(nullptr);
    EXPECT_FALSE(app.Initialize());
    // The manager remains available after the failed start, so a caller cannot take a non-null
    // pointer as proof of success.
    EXPECT_NE(app.GetServiceManager(), nullptr);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:Initialize"}));
    ASSERT_FALSE(m_Asserts.Reported().empty());
    EXPECT_EQ(m_Asserts.Reported().back(), "false");
}
} // namespace
