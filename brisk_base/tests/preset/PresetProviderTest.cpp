/*
 * Runs UPresetProvider's scene, import, export and factory operations and checks what they return,
 * ask, report and send. It does so at three depths: over a real manager with a system service,
 * against a scripted object that answers in the manager's place, and over a real manager whose
 * services write databases and package files. The provider reaches its partners through objects
 * registered under fixed ids, so a fixture must have the manager and the power-off counter in
 * place before a call. Prompts, progress reports, assertion reports and power-off requests are
 * recorded and compared with exact lists or counts, which is why tests clear the records between
 * steps. Teardown removes the manager first, then the counter, then the main task.
 */
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "PresetTransferFixtures.h"
#include "RecordingPromptStrategy.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "ScopedNlsTable.h"
#include "SystemPresetFixtures.h"
#include "UMessage.h"
#include "UPresetAppBase.h"
#include "UPresetConfig.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetHeader.h"
#include "UPresetManagerMsgs.h"
#include "UPresetMsg.h"
#include "UPresetNotifier.h"
#include "UPresetProvider.h"
#include "UPresetPacker.h"
#include "UPresetSceneService.h"
#include "UPresetTableInstruct.h"
#include "UPresetServiceFactory.h"
#include "UPresetServiceManager.h"
#include "USystemPresetProvider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Marks the services made here as kept per scene and is also the type given to AddScene, so a
// scene added with it gets a database for those services.
constexpr int kProviderSceneBit = UPresetService::s_nSceneTypeBit;

// Stands where the preset application object is and counts the power-off
// requests that reach it.
class PowerOffCounter : public UObject
{
public:
    PowerOffCounter() : UObject(nullptr, UPresetAppBase::s_nObjectId) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Both parameters must be zero to count, so a request sent with stray values shows up as a
        // missing power-off instead of passing unnoticed.
        if (p_msg->Message == UPresetProvider::s_nPowerOffMsg && p_msg->WParam == 0 && p_msg->LParam == 0)
            ++m_nRequests;
    }
    int m_nRequests = 0;
};

// The provider over a real manager with the system service from SystemServiceFactory, for scene
// handling, look-ups and refusals that need no package file.
class PresetProviderTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Framework objects are made on the main task only.
        m_pPowerOff = std::make_unique<PowerOffCounter>();
        // The version list carries "Config" beside the titles of the services; it is filled before
        // the manager starts.
        for (const char* title : {"Config", "System"})
            m_Host.Interface().m_vecVersions.emplace_back(title);
        // The manager gets its services from the factory set in the configuration, so this must
        // come before the manager is made and initialized.
        UPresetConfig::Instance()->SetServiceFactory(new SystemServiceFactory(UPresetService::s_nSceneTypeBit));
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // manager that did not start. TearDown still runs then.
        ASSERT_TRUE(m_pManager->Initialize());
    }
    void TearDown() override
    {
        // The members would be destroyed only after TearDown, when the main task is already gone;
        // framework objects must go before that, in the reverse of the order they were made.
        m_pManager.reset();
        m_pPowerOff.reset();
        MainTaskTest::TearDown();
    }

    int PowerOffs() const { return m_pPowerOff->m_nRequests; }
    std::vector<std::string> SceneNames()
    {
        std::vector<std::string> names;
        // Asks the scene service itself and not the provider under test, so a wrong answer of the
        // provider cannot hide a wrong scene list.
        static_cast<UPresetSceneService*>(m_pManager->GetService(UPresetSceneService::s_nObjectId))
            ->GetSceneDef(names);
        return names;
    }
    bool HasScene(const std::string& name)
    {
        const std::vector<std::string> names = SceneNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    ScopedNlsTable m_Nls;
    ScopedPresetHost m_Host;
    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
    std::unique_ptr<PowerOffCounter> m_pPowerOff;
    RecordingNotify m_Target;
    // Keeps the address of m_Target, so the target has to be declared before it: it is then built
    // first and destroyed last.
    UPresetNotifier m_Notifier{&m_Target, 1};
    std::unique_ptr<UPresetServiceManager> m_pManager;
    UPresetProvider m_Provider;
};
} // namespace

// Three refusals that differ in what the user sees: a listed name gives one message, the host's
// current scene gives none, and a name the manager refuses gives another message. The texts tell
// which check stopped the call.
TEST_F(PresetProviderTest, AddSceneRefusesExistingAndCurrentNames)
{
    EXPECT_FALSE(m_Provider.AddScene("Default", 0, {}));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"message|The scene has been existed!|Information"});

    // The host's current scene that the scene list lacks: refused silently.
    m_Prompts.Calls().clear();
    // "Cur" is known to the host but not to the scene list, so the check on listed names cannot be
    // the one that refuses it.
    m_Host.Interface().m_strCurrentScene = "Cur";
    EXPECT_FALSE(m_Provider.AddScene("Cur", 0, {}));
    EXPECT_FALSE(HasScene("Cur"));
    EXPECT_TRUE(m_Prompts.Calls().empty());

    ASSERT_TRUE(m_Provider.AddScene("Mine", kProviderSceneBit, {}));
    EXPECT_TRUE(HasScene("Mine"));
    // The path is the preset folder, the scene name and the service title with ".db". Its
    // existence shows that the new scene has a database of its own and not just an entry in the
    // list.
    EXPECT_TRUE(fs::exists(m_Host.Root() + "/preset/Mine/System.db"));
    EXPECT_TRUE(m_Prompts.Calls().empty());

    // A name the manager refuses.
    EXPECT_FALSE(m_Provider.AddScene("../Out", 0, {}));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"message|Add scene failed!|Information"});
    EXPECT_FALSE(HasScene("../Out"));
    // Counted over the whole test: neither the added scene nor the refused ones ask for a
    // power-off.
    EXPECT_EQ(PowerOffs(), 0);
}

// The question comes before any check of the name, so it is recorded in all four attempts, also
// where the deletion is refused afterwards.
TEST_F(PresetProviderTest, DeleteSceneAsksFirstAndSparesTheCurrentScene)
{
    ASSERT_TRUE(m_Provider.AddScene("Mine", kProviderSceneBit, {}));
    m_Prompts.Calls().clear();
    const std::string question = "confirm|Are you sure to delete the scene?|Confirm|Yes#01|No#01";

    m_Prompts.Answer(false);
    EXPECT_FALSE(m_Provider.DeleteScene("Mine"));
    EXPECT_TRUE(HasScene("Mine"));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{question});

    m_Prompts.Answer(true);
    m_Prompts.Calls().clear();
    // The user now says yes, and the scene still stays because it is current. The list holds the
    // question alone: this refusal shows no warning.
    m_Host.Interface().m_strCurrentScene = "Mine";
    EXPECT_FALSE(m_Provider.DeleteScene("Mine"));
    EXPECT_TRUE(HasScene("Mine"));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{question});

    // The default scene is never deleted: the manager refuses it.
    m_Prompts.Calls().clear();
    // The host's current scene is still "Mine" here, so "Default" passes the check on the current
    // scene and reaches the manager, whose refusal brings the warning.
    EXPECT_FALSE(m_Provider.DeleteScene("Default"));
    EXPECT_TRUE(HasScene("Default"));
    EXPECT_EQ(m_Prompts.Calls(), (std::vector<std::string>{question, "warning|Delete scene failed!"}));
    // Moves the current scene away from "Mine"; otherwise the deletion below would be refused as
    // it was above.
    m_Host.Interface().m_strCurrentScene = "Default";

    m_Prompts.Calls().clear();
    ASSERT_TRUE(m_Provider.DeleteScene("Mine"));
    EXPECT_FALSE(HasScene("Mine"));
    // The scene's folder on disk goes with its entry, including the database that AddScene made
    // there.
    EXPECT_FALSE(fs::exists(m_Host.Root() + "/preset/Mine"));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{question});
}

// A false result does not by itself mean a warning: "Default" is refused silently, while an
// unknown name is a failure that the user is told about.
TEST_F(PresetProviderTest, SwitchSceneReportsFailuresOnly)
{
    ASSERT_TRUE(m_Provider.AddScene("Mine", kProviderSceneBit, {}));
    m_Prompts.Calls().clear();
    EXPECT_FALSE(m_Provider.SwitchScene("Default"));
    EXPECT_TRUE(m_Prompts.Calls().empty());

    EXPECT_FALSE(m_Provider.SwitchScene("Ghost"));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"warning|Switch scene failed!"});

    m_Prompts.Calls().clear();
    ASSERT_TRUE(m_Provider.SwitchScene("Mine"));
    // Read from the scene service, to show that the switch took place there and was not just
    // reported by the provider's return value.
    UPresetSceneDef current;
    ASSERT_TRUE(static_cast<UPresetSceneService*>(m_pManager->GetService(UPresetSceneService::s_nObjectId))
                    ->GetCurScene(current));
    EXPECT_EQ(current.GetName(), "Mine");
    EXPECT_TRUE(m_Prompts.Calls().empty());
}

// Every text is translated before it is shown.
TEST_F(PresetProviderTest, TextsAreTranslated)
{
    // Pairs of text and translation, each ended by a zero character. The button texts are looked
    // up whole, so the key is "Yes#01" and not "Yes".
    static const char block[] = "Switch scene failed!\0Szene nicht gewechselt\0"
                                "Are you sure to delete the scene?\0Szene loeschen?\0"
                                "Confirm\0Bestaetigen\0Yes#01\0Ja\0No#01\0Nein\0";
    // sizeof counts past the inner zeros, where strlen would stop after the first text. It also
    // counts the literal's own closing zero, so the block ends with an empty entry.
    NLSSetup(block, sizeof(block));
    EXPECT_FALSE(m_Provider.SwitchScene("Ghost"));
    m_Prompts.Answer(false);
    // "Ghost" need not exist: the question is asked first, and the answer no ends the call before
    // the name matters.
    EXPECT_FALSE(m_Provider.DeleteScene("Ghost"));
    EXPECT_EQ(m_Prompts.Calls(), (std::vector<std::string>{"warning|Szene nicht gewechselt",
                                                           "confirm|Szene loeschen?|Bestaetigen|Ja|Nein"}));
}

TEST_F(PresetProviderTest, QueriesAndServiceLookUps)
{
    ASSERT_TRUE(m_Provider.AddScene("Mine", kProviderSceneBit, {}));
    // Taken straight from the manager as the reference that the provider's answers are compared
    // with, pointer by pointer.
    UPresetService* system = m_pManager->GetService(USystemDBService::s_nObjectId);
    std::vector<UPresetService*> services;
    ASSERT_TRUE(m_Provider.QueryScene("Mine", services));
    EXPECT_EQ(services, std::vector<UPresetService*>{system});
    // The vector still holds the result of the query by name. One entry afterwards, not two, shows
    // that the query replaces the content instead of appending to it.
    ASSERT_TRUE(m_Provider.QueryScene(UPresetService::s_nSceneTypeBit, services));
    EXPECT_EQ(services, std::vector<UPresetService*>{system});

    // The two GetService forms are each other's inverse: an id gives the title and a title gives
    // the id. For something unknown they return an empty title or 0 and report no assertion.
    EXPECT_EQ(m_Provider.GetService(USystemDBService::s_nObjectId), "System");
    EXPECT_EQ(m_Provider.GetService(4242), "");
    EXPECT_EQ(m_Provider.GetService(std::string("System")), USystemDBService::s_nObjectId);
    EXPECT_EQ(m_Provider.GetService(std::string("Dicom")), 0);
    EXPECT_EQ(m_Provider.GetPresetServiceById(USystemDBService::s_nObjectId), system);
    // Pins the count at 0 before the next call, so the single report counted below can come only
    // from GetPresetServiceById with an unknown id.
    EXPECT_EQ(m_Asserts.Count(), 0u);
    EXPECT_EQ(m_Provider.GetPresetServiceById(4242), nullptr);
    EXPECT_EQ(m_Asserts.Count(), 1u);
}

// The three questions are static functions with the same signature, so they can be put as
// callbacks into the import records. Each has to show its own text and return the user's answer
// unchanged.
TEST_F(PresetProviderTest, OverwriteQuestionsReturnTheAnswer)
{
    struct Case
    {
        bool (*question)(void*);
        const char* text;
    };
    const Case cases[] = {
        {&UPresetProvider::ImportExamModeOverwrite, "Will you overwrite the existed exam mode?"},
        {&UPresetProvider::ImportProbeOverwrite, "Will you overwrite the existed probe?"},
        {&UPresetProvider::ImportSceneOverwrite, "Will you overwrite the existed scene?"},
    };
    for (const Case& c : cases)
        for (bool b_answer : {true, false})
        {
            // Calls pile up in the recorder, and each of the six rounds (three questions, two
            // answers) expects exactly one entry.
            m_Prompts.Calls().clear();
            m_Prompts.Answer(b_answer);
            EXPECT_EQ(c.question(nullptr), b_answer) << c.text;
            EXPECT_EQ(m_Prompts.Calls(),
                      std::vector<std::string>{std::string("confirm|") + c.text + "|Confirm|Yes#01|No#01"});
        }
}

// Empty paths are refused before anything is sent or shown.
TEST_F(PresetProviderTest, EmptyPathsSendNothing)
{
    const std::string none;
    EXPECT_FALSE(m_Provider.ImportAll(none, {}, 16, m_Notifier));
    EXPECT_FALSE(m_Provider.ImportModule(USystemDBService::s_nObjectId, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ImportExamMode(none, m_Notifier));
    EXPECT_FALSE(m_Provider.ImportProbe(none, m_Notifier));
    EXPECT_FALSE(m_Provider.ImportScene(none, m_Notifier));
    // Service id and region name are filled in here, so the path is what gets this call refused.
    EXPECT_FALSE(m_Provider.ImportRegion(USystemDBService::s_nObjectId, {"A"}, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExportAll(none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExportModule(USystemDBService::s_nObjectId, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExportExamMode({}, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExportProbe({1}, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExportScene({"Mine"}, none, m_Notifier));
    EXPECT_FALSE(m_Provider.ExporRegion(USystemDBService::s_nObjectId, {"A"}, none, m_Notifier));
    EXPECT_TRUE(m_Prompts.Calls().empty());
    // Not even a progress report was made: the path is checked before the caller's notifier is
    // used.
    EXPECT_TRUE(m_Target.m_Reports.empty());
    EXPECT_EQ(PowerOffs(), 0);
}

namespace
{
// A main task with neither a preset host nor a manager, for the provider's behaviour when the
// configuration has nothing to ask.
class PresetProviderNoHostTest : public MainTaskTest
{
protected:
    void TearDown() override
    {
        // The configuration is shared by the whole process, so it is dropped here to keep this
        // test's state out of the next one.
        UPresetConfig::UnInstance();
        MainTaskTest::TearDown();
    }
    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
};
} // namespace

// Without a host interface the scene operations cannot know the current
// scene: they fail with the configuration's report and send nothing.
TEST_F(PresetProviderNoHostTest, SceneOperationsFailWithoutAnInterface)
{
    // Discards a configuration that an earlier test may have left behind; with a host interface
    // still set in it, the operations would not fail as expected.
    UPresetConfig::UnInstance();
    UPresetProvider provider;
    EXPECT_FALSE(provider.SwitchScene("Mine"));
    EXPECT_FALSE(provider.DeleteScene("Mine"));
    // One report for each of the two calls. DeleteScene asks its question before it looks for the
    // current scene, so the question appears below, while neither call shows a failure warning.
    EXPECT_EQ(m_Asserts.Count(), 2u);
    EXPECT_EQ(m_Prompts.Calls(),
              std::vector<std::string>{"confirm|Are you sure to delete the scene?|Confirm|Yes#01|No#01"});
}

namespace
{
// Stands where the preset service manager is: notes every message with the
// fields the provider filled, answers as the test scripted, and sets the
// result code of the import records.
class ScriptedManager : public UObject
{
public:
    ScriptedManager() : UObject(nullptr, PRESET_SERVICE_MANAGER_ID) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Answered before LParam is taken for a record and without a note, so the expected lists
        // hold the operations and not this follow-up query.
        if (p_msg->Message == PRESET_MSG_FAILED_MODULE)
        {
            // The result carries the address of the member string as an integer, or 0 when there
            // is no text. The string must stay alive and unchanged until the provider has read it.
            p_msg->Result = m_strFailedText.empty()
                                ? 0
                                : static_cast<long long>(reinterpret_cast<std::intptr_t>(&m_strFailedText));
            return;
        }
        // LParam holds the record's address as a pointer to the common base. The dynamic casts
        // below then find the real type, and on a null record they all simply give null.
        auto* p_record = reinterpret_cast<UPresetMsg*>(static_cast<std::intptr_t>(p_msg->LParam));
        std::string str_seen = std::to_string(p_msg->Message);
        // The casts are not alternatives: a record passes each one that fits its type or a base of
        // it, and the pieces are joined in this order. ImportModule(9, "/p") gives "23297", then "
        // /p", then " id 9". Moving a block changes the expected texts.
        if (auto* p_package = dynamic_cast<UPresetPackageMsg*>(p_record))
            str_seen += " " + p_package->m_strPath;
        // An attached overwrite callback would add " asks". The expected text for ImportAll ends
        // after the excluded ids, so that operation must send none.
        if (auto* p_all = dynamic_cast<UPresetImportAllMsg*>(p_record))
            str_seen += " excluded " + Ids(p_all->m_vecExcludedIds) + (p_all->m_pOverwrite ? " asks" : "");
        if (auto* p_module = dynamic_cast<UPresetImportModuleMsg*>(p_record))
            str_seen += " id " + std::to_string(p_module->m_nServiceId);
        if (auto* p_module = dynamic_cast<UPresetExportModuleMsg*>(p_record))
            str_seen += " id " + std::to_string(p_module->m_nServiceId);
        // Region imports are noted here as well: ImportRegion's record passes this cast, which
        // gives "23309 /p id 9 EU US".
        if (auto* p_region = dynamic_cast<UPresetExportRegionMsg*>(p_record))
        {
            str_seen += " id " + std::to_string(p_region->m_nServiceId);
            for (const std::string& name : p_region->m_vecRegions)
                str_seen += " " + name;
        }
        if (auto* p_probe = dynamic_cast<UPresetExportProbeMsg*>(p_record))
            str_seen += " probes " + Ids(p_probe->m_vecProbes);
        if (auto* p_scene = dynamic_cast<UPresetExportSceneMsg*>(p_record))
            for (const std::string& name : p_scene->m_vecScenes)
                str_seen += " " + name;
        // Only the number of exam modes is noted, so two entries read as " modes 2" whatever their
        // values are.
        if (auto* p_modes = dynamic_cast<UPresetExportExamModeMsg*>(p_record))
            str_seen += " modes " + std::to_string(p_modes->m_vecExamModes.size());
        // The law type travels in m_pUnused and is noted only when the pointer is set.
        // LoadFactory(4242, {1}, &law, false) with law 3 gives " one id 4242 excluded [1] law 3".
        if (auto* p_factory = dynamic_cast<UPresetLoadFactoryMsg*>(p_record))
            str_seen += std::string(p_factory->m_bAllServices ? " all" : " one") + " id " +
                        std::to_string(p_factory->m_nServiceId) + " excluded " + Ids(p_factory->m_vecExcludedIds) +
                        (p_factory->m_pUnused ? " law " + std::to_string(*p_factory->m_pUnused) : "");
        if (auto* p_get = dynamic_cast<UPresetGetServiceMsg*>(p_record))
        {
            // The look-up of the system values' service (absent here).
            if (p_get->m_nServiceId == USystemDBService::s_nObjectId)
            {
                // Returns without a note, so a look-up of the system service does not appear in
                // the lists the tests compare.
                p_msg->Result = 0;
                return;
            }
            // Noted before the reply overwrites the id, so the expected text shows the 0 that was
            // sent and not the id found.
            str_seen += " '" + p_get->m_strTitle + "' " + std::to_string(p_get->m_nServiceId);
            if (p_get->m_strTitle == "Dicom")
            {
                // The found id goes back inside the record. Another title falls through to the end
                // with its id untouched, which is why the factory load then excludes [3001,0].
                p_get->m_nServiceId = 3001;
                p_msg->Result = 1;
                m_vecSeen.push_back(str_seen);
                return;
            }
        }
        // The overwrite question a record carries is asked as the manager
        // would when the package holds existing entries; it is noted either
        // way.
        UPresetOverwriteQuestion p_question = nullptr;
        // The three entry imports each have a callback field of their own, so each type needs its
        // own cast to reach it.
        if (auto* p = dynamic_cast<UPresetImportExamModeMsg*>(p_record))
            p_question = p->m_pOverwrite;
        if (auto* p = dynamic_cast<UPresetImportProbeMsg*>(p_record))
            p_question = p->m_pOverwrite;
        if (auto* p = dynamic_cast<UPresetImportSceneMsg*>(p_record))
            p_question = p->m_pOverwrite;
        if (p_question != nullptr)
            str_seen += " asks";
        // A copy, so that a declined question affects this message alone and not the scripted flag
        // used by later ones.
        bool b_imported = m_bImported;
        // The callback stands on the left of the && so that it is asked even when the script says
        // nothing was imported.
        if (p_question != nullptr && m_bExisting)
            b_imported = p_question(nullptr) && b_imported;
        // Sets the low twelve bits to 1 and keeps the higher ones, for example 0x5ABC becomes
        // 0x5001. For the entry imports the provider decides on the power-off by this code;
        // without an import the status stays as it was sent.
        if (p_record != nullptr && b_imported)
            p_record->m_nStatus = (p_record->m_nStatus & ~0xFFF) | 1;
        m_vecSeen.push_back(str_seen);
        // Success of the message is independent of the status above: an import may succeed and
        // still have brought nothing new.
        p_msg->Result = m_bAnswer ? 1 : 0;
    }

    // Joins the ids with commas inside brackets: {4, 5} gives "[4,5]" and an empty list "[]", so
    // an empty list still shows in the note.
    static std::string Ids(const std::vector<int>& ids)
    {
        std::string str;
        for (int id : ids)
            str += (str.empty() ? "" : ",") + std::to_string(id);
        return "[" + str + "]";
    }

    bool m_bAnswer = true;
    bool m_bImported = true;
    bool m_bExisting = false; // the package holds entries that exist already
    std::string m_strFailedText;
    std::vector<std::string> m_vecSeen;
};

// The provider with the scripted object in the manager's place. No service or package file is
// involved, so paths such as "/p" need not exist.
class PresetProviderMessageTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pManager = std::make_unique<ScriptedManager>();
        m_pPowerOff = std::make_unique<PowerOffCounter>();
    }
    void TearDown() override
    {
        // As in the other fixtures, these must be gone before the base class ends the main task.
        m_pPowerOff.reset();
        m_pManager.reset();
        MainTaskTest::TearDown();
    }
    double Completed() const
    {
        // Judged by the last report alone: progress that reaches 100 and then reports something
        // lower does not count as completed, nor does a call without reports.
        return !m_Target.m_Reports.empty() && m_Target.m_Reports.back().done == 100 ? 1 : 0;
    }

    ScopedNlsTable m_Nls;
    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
    std::unique_ptr<ScriptedManager> m_pManager;
    std::unique_ptr<PowerOffCounter> m_pPowerOff;
    RecordingNotify m_Target;
    UPresetNotifier m_Notifier{&m_Target, 1};
    UPresetProvider m_Provider;
};
} // namespace

// Each import and export sends one message carrying what the caller gave,
// completes the caller's progress on success and powers off only after an
// import; the imports of entries only when entries were imported.
TEST_F(PresetProviderMessageTest, OperationsSendTheirRecordAndPowerOffAfterImports)
{
    struct Case
    {
        const char* what;
        // std::function and not a plain function pointer, because one of the lambdas captures the
        // exam mode.
        std::function<bool(UPresetProvider&, UPresetNotifier&)> call;
        const char* seen;
        bool imported; // what the manager reports of the entries
        int powerOffs;
    };
    // Used twice in the exam mode export, where the note shows the count of the list.
    const UGUID mode(7);
    const Case cases[] = {
        {"all", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportAll("/p", {4, 5}, 1, n); },
         "23296 /p excluded [4,5]", false, 1},
        {"module", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportModule(9, "/p", n); }, "23297 /p id 9",
         false, 1},
        {"region", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportRegion(9, {"EU", "US"}, "/p", n); },
         "23309 /p id 9 EU US", false, 1},
        {"exam modes, imported", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportExamMode("/p", n); },
         "23299 /p asks", true, 1},
        {"exam modes, none new", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportExamMode("/p", n); },
         "23299 /p asks", false, 0},
        {"probes, imported", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportProbe("/p", n); },
         "23298 /p asks", true, 1},
        {"probes, none new", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportProbe("/p", n); },
         "23298 /p asks", false, 0},
        {"scenes, imported", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportScene("/p", n); },
         "23300 /p asks", true, 1},
        {"scenes, none new", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportScene("/p", n); },
         "23300 /p asks", false, 0},
        {"export all", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportAll("/p", n); }, "23301 /p", true,
         0},
        {"export module", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportModule(9, "/p", n); },
         "23307 /p id 9", true, 0},
        {"export region", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExporRegion(9, {"EU"}, "/p", n); },
         "23308 /p id 9 EU", true, 0},
        {"export probes", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportProbe({1, 2}, "/p", n); },
         "23311 /p probes [1,2]", true, 0},
        {"export exam modes",
         [mode](UPresetProvider& p, UPresetNotifier& n) { return p.ExportExamMode({mode, mode}, "/p", n); },
         "23312 /p modes 2", true, 0},
        {"export scenes", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportScene({"A", "B"}, "/p", n); },
         "23313 /p A B", true, 0},
    };
    // All cases share one provider, manager, counter and target, so each round starts by clearing
    // what the last one recorded.
    for (const Case& c : cases)
    {
        m_pManager->m_vecSeen.clear();
        m_pManager->m_bImported = c.imported;
        m_pPowerOff->m_nRequests = 0;
        m_Target.m_Reports.clear();
        m_Prompts.Calls().clear();
        EXPECT_TRUE(c.call(m_Provider, m_Notifier)) << c.what;
        EXPECT_EQ(m_pManager->m_vecSeen, std::vector<std::string>{c.seen}) << c.what;
        // Holds for the "none new" cases too: an import that brings nothing is still a completed
        // one, it just leaves the power alone.
        EXPECT_EQ(Completed(), 1) << c.what;
        EXPECT_EQ(m_pPowerOff->m_nRequests, c.powerOffs) << c.what;
        // The entry imports carry a question, but the scripted manager puts it only when
        // m_bExisting is set, which it is not here.
        EXPECT_TRUE(m_Prompts.Calls().empty()) << c.what;
    }
}

// The entry imports carry their overwrite question; the manager asks it and
// an answer of no that leaves nothing new imports nothing: no power-off.
TEST_F(PresetProviderMessageTest, DeclinedOverwriteImportsNothingAndKeepsThePower)
{
    // Makes the scripted manager call the question that the record carries.
    m_pManager->m_bExisting = true;
    m_Prompts.Answer(false);
    // Declining is not a failure, so the call returns true. The answer no makes b_imported false,
    // the record's status is not set to 1, and the provider therefore sends no power-off.
    EXPECT_TRUE(m_Provider.ImportExamMode("/p", m_Notifier));
    EXPECT_EQ(m_pPowerOff->m_nRequests, 0);
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{
                                     "confirm|Will you overwrite the existed exam mode?|Confirm|Yes#01|No#01"});
    // The same import with the answer yes: the status becomes 1 and the first power-off request
    // follows.
    m_Prompts.Answer(true);
    EXPECT_TRUE(m_Provider.ImportExamMode("/p", m_Notifier));
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);
}

// Failures show the translated warning; after the whole-package operations
// and the factory load the manager's text on the failed module follows.
TEST_F(PresetProviderMessageTest, FailuresShowTheWarningAndTheFailedModule)
{
    // Only the import text has a translation, so the export and factory warnings below show that a
    // text without one appears as it is.
    static const char block[] = "Import failed!\0Import fehlgeschlagen!\0";
    NLSSetup(block, sizeof(block));
    // Lets the operations fail by their message result while m_bImported stays true, so a status
    // that says "imported" must not cause a power-off either.
    m_pManager->m_bAnswer = false;
    // Starts with its own line break, since the provider joins it directly to the translated
    // warning and does not translate it.
    m_pManager->m_strFailedText = "\nMeas _(Preset Module Error)";
    struct Case
    {
        const char* what;
        std::function<bool(UPresetProvider&, UPresetNotifier&)> call;
        const char* warning;
    };
    const Case cases[] = {
        {"import all", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportAll("/p", {}, 16, n); },
         "warning|Import fehlgeschlagen!\nMeas _(Preset Module Error)"},
        {"export all", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportAll("/p", n); },
         "warning|Export failed!\nMeas _(Preset Module Error)"},
        {"factory", [](UPresetProvider& p, UPresetNotifier& n) { return p.LoadFactory(n); },
         "warning|Load factory failed!\nMeas _(Preset Module Error)"},
        {"module", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportModule(9, "/p", n); },
         "warning|Import fehlgeschlagen!"},
        {"probes", [](UPresetProvider& p, UPresetNotifier& n) { return p.ImportProbe("/p", n); },
         "warning|Import fehlgeschlagen!"},
        {"export scenes", [](UPresetProvider& p, UPresetNotifier& n) { return p.ExportScene({"A"}, "/p", n); },
         "warning|Export failed!"},
    };
    for (const Case& c : cases)
    {
        m_Prompts.Calls().clear();
        m_Target.m_Reports.clear();
        EXPECT_FALSE(c.call(m_Provider, m_Notifier)) << c.what;
        ASSERT_FALSE(m_Prompts.Calls().empty()) << c.what;
        // For the module, probe and scene cases the scripted text is set as well, yet the expected
        // warning stands alone: those operations do not show it.
        EXPECT_EQ(m_Prompts.Calls().back(), c.warning) << c.what;
        EXPECT_EQ(Completed(), 0) << c.what;
    }
    // Without a failed module the warning stands alone.
    m_pManager->m_strFailedText.clear();
    m_Prompts.Calls().clear();
    EXPECT_FALSE(m_Provider.ExportAll("/p", m_Notifier));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"warning|Export failed!"});
    // Never reset in this test, so it covers all the failed calls above, imports and factory load
    // included.
    EXPECT_EQ(m_pPowerOff->m_nRequests, 0);
}

// The factory load by the notifier alone keeps the services titled "Dicom"
// and "Quellix" (0 when there is none); the general form passes what it is
// given and sends the power-off request after success.
TEST_F(PresetProviderMessageTest, FactoryLoadFormsAndTheirRecords)
{
    // The short form first looks up the two titles, then excludes the ids it got: 3001 from the
    // scripted reply, and 0 for the title whose record came back unchanged.
    EXPECT_TRUE(m_Provider.LoadFactory(m_Notifier));
    EXPECT_EQ(m_pManager->m_vecSeen, (std::vector<std::string>{"23327 'Dicom' 0", "23327 'Quellix' 0",
                                                               "23324 all id 1857 excluded [3001,0]"}));
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);

    m_pManager->m_vecSeen.clear();
    int law = 3;
    EXPECT_TRUE(m_Provider.LoadFactory(4242, {1}, &law, false, m_Notifier));
    // Sends the same kind of record with its own law type and nothing excluded, so here no service
    // is spared and no title is looked up.
    EXPECT_TRUE(m_Provider.SetLawType(2, m_Notifier));
    EXPECT_EQ(m_pManager->m_vecSeen, (std::vector<std::string>{"23324 one id 4242 excluded [1] law 3",
                                                               "23324 all id 1857 excluded [] law 2"}));
    // One request from the short form, one from the general form and one from SetLawType; the
    // counter runs on through the test.
    EXPECT_EQ(m_pPowerOff->m_nRequests, 3);
    EXPECT_EQ(Completed(), 1);
}

namespace
{
// A measurement-like service over the exam-mode and probe keyed tables,
// kept per scene. Its imports and factory loads note the transfer mode the
// system values had while they ran.
class MeasLikeService : public PresetTestService
{
public:
    // The log belongs to the fixture and is only pointed to, so it has to outlive the service.
    MeasLikeService(UObject* p_parent, int n_id, const char* sz_title, std::vector<std::string>* p_log)
        : PresetTestService(p_parent, n_id, sz_title, kProviderSceneBit), m_pLog(p_log)
    {
        AddTableDef(&kPresetRowTable);
        AddTableDef(&kPkRowTable);
        // Each of the two tables is registered twice, once by its exam mode column and once by its
        // probe column, so rows can be picked by either key.
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_PROBE, "Probe");
        AddTableInstruct("PkRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        AddTableInstruct("PkRow", PRESET_INSTRUCT_PROBE, "Probe");
    }
    // This and the next method go past PresetTestService to the base class, so the files lie where
    // the real path rules put them, such as preset/Default/Meas.db.
    std::string GetCurrentFile() override { return UPresetService::GetCurrentFile(); }
    std::string GetFactoryFile() override { return UPresetService::GetFactoryFile(); }
    bool Import(const std::string& str_folder, UPresetNotifier& notifier) override
    {
        // Noted before the work starts, so an import that fails is in the log as well.
        Note("Import");
        return UPresetService::Import(str_folder, notifier);
    }
    bool LoadFactory(UPresetNotifier& notifier) override
    {
        Note("LoadFactory");
        return UPresetService::LoadFactory(notifier);
    }

private:
    void Note(const char* sz_what)
    {
        // Reads the mode at the moment of the call, which is how a temporary change becomes
        // visible: "Meas:Import:1" means that mode 1 was in force during the import.
        m_pLog->push_back(GetTitle() + ":" + sz_what + ":" + std::to_string(USystemPresetProvider().GetMode()));
    }
    std::vector<std::string>* m_pLog;
};

class HostServiceFactory : public UPresetServiceFactory
{
public:
    explicit HostServiceFactory(std::vector<std::string>* p_log) : m_pLog(p_log) {}
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        // The order matters: the services are imported in this order, and the test with the
        // refusing database relies on "System" coming after "Meas" and before "Dicom". The system
        // service itself writes nothing to the log.
        out.push_back(new MeasLikeService(p_parent, 2001, "Meas", m_pLog));
        out.push_back(new USystemDBService(p_parent, USystemDBService::s_nObjectId, kSystemItemDefs,
                                           kSystemItemDefCount, kProviderSceneBit));
        out.push_back(new MeasLikeService(p_parent, 2002, "Dicom", m_pLog));
        out.push_back(new MeasLikeService(p_parent, 2003, "Quellix", m_pLog));
    }

private:
    std::vector<std::string>* m_pLog;
};

// The provider over a real manager, its services and the package file, in
// a temporary folder that a test may swap for a fresh one.
class PresetProviderPackageTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pPowerOff = std::make_unique<PowerOffCounter>();
        // "Config" and the title of each service that HostServiceFactory makes; a service added
        // there needs its title here too.
        for (const char* title : {"Config", "Meas", "System", "Dicom", "Quellix"})
            m_Host.Interface().m_vecVersions.emplace_back(title);
        Start();
    }
    void TearDown() override
    {
        m_pManager.reset();
        m_pPowerOff.reset();
        MainTaskTest::TearDown();
    }
    void Start()
    {
        // The old manager must go first. Without this, make_unique would build the new one under
        // the same id while the old one still exists.
        m_pManager.reset();
        UPresetConfig::Instance()->SetServiceFactory(new HostServiceFactory(&m_Log));
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        ASSERT_TRUE(m_pManager->Initialize());
        // Drops what the services may have noted during start-up, so a test sees only the calls it
        // causes.
        m_Log.clear();
    }
    // The manager started again over an empty folder.
    void StartFresh()
    {
        // The manager has to stop before the root moves, because its services work on files below
        // that root.
        m_pManager.reset();
        m_Host.Interface().m_strRoot = m_Fresh.Path();
        // The manager starts on an existing folder layout, so the new root gets its subfolders
        // first.
        for (const char* sub : {"factory", "preset", "temp", "packer"})
            fs::create_directories(m_Fresh.Path() + "/" + sub);
        Start();
    }
    std::string Root() { return m_Host.Interface().m_strRoot; }
    std::string Meas() { return Root() + "/preset/Default/Meas.db"; }
    std::string System() { return Root() + "/preset/Default/System.db"; }
    // Every preset database below the root, by its path there, as sqlite3
    // dumps it.
    std::map<std::string, std::string> Dumps()
    {
        // Compares SQL text and not the files, since SQLite files with equal content may differ in
        // their bytes. The keys are relative to the preset folder, for example "Mine/System.db",
        // so dumps taken under two different roots can be compared.
        std::map<std::string, std::string> dumps;
        const fs::path preset = Root() + "/preset";
        for (const auto& entry : fs::recursive_directory_iterator(preset))
            if (entry.path().extension() == ".db")
                dumps[fs::relative(entry.path(), preset).string()] = Sql(entry.path().string(), ".dump");
        return dumps;
    }
    bool Completed() const { return !m_Target.m_Reports.empty() && m_Target.m_Reports.back().done == 100; }

    ScopedNlsTable m_Nls;
    // Package elements are read into blocks of the large buffer pools, as
    // the platform sets them up at start-up.
    ScopedLargeBufPools m_Pools;
    ScopedPresetHost m_Host;
    // Serves as the second root and also holds the packages, which therefore remain in reach after
    // StartFresh.
    TempFolder m_Fresh;
    ScopedAssertRecorder m_Asserts;
    ScopedPromptRecorder m_Prompts;
    std::unique_ptr<PowerOffCounter> m_pPowerOff;
    // The services write here through a pointer; TearDown destroys the manager before this member
    // goes.
    std::vector<std::string> m_Log;
    RecordingNotify m_Target;
    UPresetNotifier m_Notifier{&m_Target, 1};
    std::unique_ptr<UPresetServiceManager> m_pManager;
    UPresetProvider m_Provider;
};
} // namespace

// Everything exported and imported into a fresh folder gives the same
// databases, byte for byte as sqlite3 dumps them.
TEST_F(PresetProviderPackageTest, ExportAllThenImportAllGivesTheSameDatabases)
{
    const std::string a = kModeA;
    // Adds a row to each of the two tables, so the comparison covers measurement rows besides the
    // system values and the added scene.
    Sql(Meas(), "INSERT INTO PresetRow VALUES ('" + a + "','',1,'ip',0,'mine');"
                "INSERT INTO PkRow VALUES (7,'" + a + "',2,'pk');");
    const std::int32_t n = 77;
    const float f = 0.75f;
    // One integer and one float value, each four bytes long, as the size argument says.
    ASSERT_TRUE(USystemPresetProvider().SaveValueByTag(103, &n, 4, true));
    ASSERT_TRUE(USystemPresetProvider().SaveValueByTag(104, &f, 4, true));
    ASSERT_TRUE(m_Provider.AddScene("Mine", kProviderSceneBit, {}));
    const std::map<std::string, std::string> before = Dumps();
    // Makes sure that the snapshot includes the added scene; without it the comparison at the end
    // would prove less.
    ASSERT_EQ(before.count("Mine/System.db"), 1u);

    const std::string package = m_Fresh.File("all.pdp");
    ASSERT_TRUE(m_Provider.ExportAll(package, m_Notifier));
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(fs::exists(package));
    EXPECT_EQ(m_pPowerOff->m_nRequests, 0);

    // From here on the databases are new, so whatever matches the snapshot later must have come
    // out of the package.
    StartFresh();
    m_Target.m_Reports.clear();
    // The mode for all items is needed for equality: with mode 1 the value under tag 103 would
    // stay behind, as the next test shows.
    ASSERT_TRUE(m_Provider.ImportAll(package, {}, USystemDBService::s_nAllItemsMode, m_Notifier));
    EXPECT_TRUE(Completed());
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);
    EXPECT_TRUE(m_Prompts.Calls().empty());
    EXPECT_EQ(Dumps(), before);
    EXPECT_EQ(USystemPresetProvider().GetMode(), 16);
}

// The import runs with the caller's transfer mode and puts the previous one
// back, also when it fails; a failed service is named after the warning.
TEST_F(PresetProviderPackageTest, ImportAllUsesTheModeForTheCallOnly)
{
    const std::int32_t n = 77;
    const float f = 0.75f;
    ASSERT_TRUE(USystemPresetProvider().SaveValueByTag(103, &n, 4, true));
    ASSERT_TRUE(USystemPresetProvider().SaveValueByTag(104, &f, 4, true));
    const std::string package = m_Fresh.File("all.pdp");
    ASSERT_TRUE(m_Provider.ExportAll(package, m_Notifier));

    StartFresh();
    ASSERT_TRUE(m_Provider.ImportAll(package, {}, 1, m_Notifier));
    // Mode 1 during the imports and 16 right after: the provider changes the mode for the call and
    // then restores it.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:Import:1", "Dicom:Import:1", "Quellix:Import:1"}));
    EXPECT_EQ(USystemPresetProvider().GetMode(), 16);
    // Only the items of group 1 came along.
    EXPECT_EQ(Sql(System(), "SELECT Tag, quote(NValue) FROM CommonData WHERE Tag IN (103, 104) ORDER BY Tag;"),
              "103|42\n104|0.75\n");

    // A database that refuses the import fails it after the services
    // before it imported; the warning names the failed module.
    m_Log.clear();
    // The trigger aborts each insert into CommonData, so the system service fails in the middle of
    // the run.
    Sql(System(), "CREATE TRIGGER Refuse BEFORE INSERT ON CommonData BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(m_Provider.ImportAll(package, {}, 1, m_Notifier));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"warning|Import failed!\nSystem _(Preset Module Error)"});
    // "Meas" had its turn, "System" failed, and the two services after it were not started.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:Import:1"});
    EXPECT_EQ(USystemPresetProvider().GetMode(), 16);
    // Still the one request of the first, successful import: the failed one sent none.
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);

    // A package that is not there fails before any service is asked.
    m_Log.clear();
    m_Prompts.Calls().clear();
    EXPECT_FALSE(m_Provider.ImportAll(m_Fresh.File("missing.pdp"), {}, 1, m_Notifier));
    EXPECT_TRUE(m_Log.empty());
    ASSERT_EQ(m_Prompts.Calls().size(), 1u);
    // rfind with position 0 tests for a prefix. The text after the warning is left open, since no
    // particular module is expected here.
    EXPECT_EQ(m_Prompts.Calls()[0].rfind("warning|Import failed!", 0), 0u);
    EXPECT_EQ(USystemPresetProvider().GetMode(), 16);
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);
}

// The factory reset keeps the presets of "Dicom" and "Quellix"; the reset
// for a law type takes every system value along.
TEST_F(PresetProviderPackageTest, FactoryResetSparesTwoServicesAndLawTypeTakesAllItems)
{
    // No service has factory files; the host answers for them.
    m_Host.Interface().m_bRestoreAnswer = true;
    // Mode 16 is the one normally in force, so the plain reset does not change it. The two
    // excluded services are missing from the log.
    ASSERT_TRUE(m_Provider.LoadFactory(m_Notifier));
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:LoadFactory:16"});
    EXPECT_EQ(m_pPowerOff->m_nRequests, 1);
    EXPECT_TRUE(Completed());

    m_Log.clear();
    ASSERT_TRUE(m_Provider.SetLawType(2, m_Notifier));
    // Nothing is spared here, and the services see mode 65535, which has all sixteen low bits set.
    // The next check shows that 16 is back afterwards.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:LoadFactory:65535", "Dicom:LoadFactory:65535",
                                               "Quellix:LoadFactory:65535"}));
    EXPECT_EQ(USystemPresetProvider().GetMode(), 16);
    EXPECT_EQ(m_pPowerOff->m_nRequests, 2);
    EXPECT_TRUE(m_Prompts.Calls().empty());
}

// MakeFactory packs a folder given by the caller and not the manager's own databases, then writes
// the law type into the package header.
TEST_F(PresetProviderPackageTest, MakeFactoryPacksTheFolderForTheLawType)
{
    const std::string source = m_Fresh.Path() + "/factory-source";
    fs::create_directories(source + "/Default");
    // The table T belongs to none of the services, so the folder is packed without regard to what
    // its databases contain.
    Sql(source + "/Default/Meas.db", "CREATE TABLE T (x); INSERT INTO T VALUES (1);");
    const std::string package = m_Fresh.File("factory.pdp");

    // Each of the three calls spoils one argument: a negative law type, no source, no target. They
    // end before any prompt or file.
    EXPECT_FALSE(m_Provider.MakeFactory(-1, source, package, m_Notifier));
    EXPECT_FALSE(m_Provider.MakeFactory(1, "", package, m_Notifier));
    EXPECT_FALSE(m_Provider.MakeFactory(1, source, "", m_Notifier));
    EXPECT_FALSE(fs::exists(package));
    EXPECT_TRUE(m_Prompts.Calls().empty());

    ASSERT_TRUE(m_Provider.MakeFactory(3, source, package, m_Notifier));
    EXPECT_TRUE(Completed());
    UPresetHeader header;
    // Reads the header back from the finished file, to show that the law type 3 and the type for a
    // whole package were really stored.
    ASSERT_TRUE(UPresetConfig::Instance()->GetPacker()->GetHeader(package, header));
    EXPECT_EQ(header.GetType(), UPresetHeader::TYPE_ALL);
    EXPECT_EQ(header.GetLaw(), 3);

    // These arguments pass the first checks and the packing itself fails, so this time the user
    // gets a warning.
    EXPECT_FALSE(m_Provider.MakeFactory(3, m_Fresh.Path() + "/no-such-folder", m_Fresh.File("other.pdp"), m_Notifier));
    EXPECT_EQ(m_Prompts.Calls(), std::vector<std::string>{"warning|Make factory failed!"});

    // Without a packer the configuration reports it and nothing is packed.
    UPresetConfig::Instance()->SetPacker(nullptr);
    // Taken as a base because the count covers the whole test; the call below has to add exactly
    // one report.
    const std::size_t n_before = m_Asserts.Count();
    EXPECT_FALSE(m_Provider.MakeFactory(3, source, m_Fresh.File("third.pdp"), m_Notifier));
    EXPECT_EQ(m_Asserts.Count(), n_before + 1);
    EXPECT_FALSE(fs::exists(m_Fresh.File("third.pdp")));
}
