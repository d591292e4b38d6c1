/*
 * Runs a preset service's export, import, copy, delete, factory load, scene and region operations
 * against real SQLite files in the host's folders. A test fills the current database through
 * Sql(), calls one or more operations, then reads back rows, files, progress reports and the count
 * of change notifications. The fixture supplies the host, the recording target and the notifier,
 * while each test builds its own TransferService, whose constructor registers the tables and the
 * columns that serve as keys. A service of type 0 keeps its database in the Default folder; one
 * whose type has the scene bit keeps one folder per scene.
 */
#include "FileTestSupport.h"
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "UEnvironmentConfig.h"
#include "UMessage.h"
#include "UPresetNotifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A service whose type contains this bit handles scenes; the tests that pass type 0 rely on its
// absence.
constexpr int kTransferSceneBit = UPresetService::s_nSceneTypeBit;
const std::string A = kModeA;
const std::string B = kModeB;

// Creates the parent folders first, because an ofstream makes a file but no folder. Binary mode
// keeps the bytes as given on every platform, and the temporary stream closes at the end of the
// statement, so the file is complete when the function returns.
void WriteTransferText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A service over PresetRow (exam mode, parent, probe, image parameter) and
// PkRow (exam mode, probe; integer primary key) whose files lie in the
// host's folders.
class TransferService : public PresetTestService
{
public:
    // Neither table gets a key list here. ExportOfTheAnsweredPairsOnly depends on that: with a key
    // list added, its import could merge rows instead of replacing them.
    explicit TransferService(int n_type) : PresetTestService(nullptr, 4801, "Meas", n_type)
    {
        AddTableDef(&kPresetRowTable);
        AddTableDef(&kPkRowTable);
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_PARENT_EXAM_MODE, "ParentExam");
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_PROBE, "Probe");
        AddTableInstruct("PresetRow", PRESET_INSTRUCT_IP, "IPID");
        AddTableInstruct("PkRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        AddTableInstruct("PkRow", PRESET_INSTRUCT_PROBE, "Probe");
        SetCurVersion(10001);
    }
    // The qualified calls go past PresetTestService to UPresetService's own path rules, so the
    // tests find the files under the host's preset and factory folders.
    std::string GetCurrentFile() override { return UPresetService::GetCurrentFile(); }
    std::string GetFactoryFile() override { return UPresetService::GetFactoryFile(); }
    // Counts the notifications, so that a test can tell an operation that announces a change from
    // one that doesn't.
    bool NotifyPresetDataChanged() override
    {
        ++m_nChanges;
        return true;
    }
    // SQLite creates a missing database file but not its folder, hence the first step. The session
    // is local, so it is gone before a test touches the file through Sql().
    bool MakeDatabase(const std::string& file)
    {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        UDBSession session(file.c_str());
        return InitDB(&session);
    }
    int m_nChanges = 0;
};

// Answers a published message with a fixed value while it lives.
class Subscriber : public UObject
{
public:
    // Subscribing here and unsubscribing in the destructor ties the answer to a scope: a test ends
    // it by closing a block. An answer may be an address cast to a number, and then the object it
    // points to must outlive the subscriber.
    Subscriber(int n_msg, long long n_answer) : m_nAnswer(n_answer) { SubscribeMessage(n_msg); }
    ~Subscriber() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* p_msg) override { p_msg->Result = m_nAnswer; }

private:
    long long m_nAnswer;
};

// Members are destroyed in reverse order, so m_Target, whose address m_Notifier holds, must stay
// declared before it.
class PresetTransferTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // SwitchScene compares its argument with this name, so the scene tests use "Cur" for the
        // matching case and another name for the mismatch.
        m_Host.Interface().m_strCurrentScene = "Cur";
    }

    std::string P() const { return m_Host.Root() + "/preset"; }
    std::string F() const { return m_Host.Root() + "/factory"; }

    ScopedPresetHost m_Host;
    RecordingNotify m_Target;
    UPresetNotifier m_Notifier{&m_Target, 1};
};

// Makes a full round trip: export, wipe the current data, import, compare. The folder Meas beside
// Meas.db belongs to the preset data and has to travel with the database.
TEST_F(PresetTransferTest, ExportReplacesTheFileAndImportBringsTheRowsBack)
{
    TransferService service(0);
    const std::string current = P() + "/Default/Meas.db";
    ASSERT_TRUE(service.MakeDatabase(current));
    Sql(current, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'ip',0,'mine');"
                 "INSERT INTO PkRow VALUES (7,'" + A + "',1,'pk');");
    WriteTransferText(P() + "/Default/Meas/a.bin", "A");
    const std::string folder = m_Host.Root() + "/export";
    const std::string exported = folder + "/Default/Meas.db";
    std::filesystem::create_directories(folder + "/Default");
    // Plants a table in an older file at the target path. If the export wrote into that file
    // instead of replacing it, Stale would still be found below.
    Sql(exported, "CREATE TABLE Stale (x);");

    ASSERT_TRUE(service.Export(folder, m_Notifier));
    EXPECT_EQ(m_Target.Done(), 100);
    EXPECT_EQ(Sql(exported, "SELECT Value FROM PresetRow; SELECT Id, Value FROM PkRow;"), "mine\n7|pk\n");
    EXPECT_EQ(Sql(exported, "SELECT count(*) FROM sqlite_master WHERE name = 'Stale';"), "0\n");
    EXPECT_EQ(ReadWholeFile(folder + "/Default/Meas/a.bin"), "A");

    // With rows and side file gone, whatever is read after the import can only have come from the
    // folder.
    Sql(current, "DELETE FROM PresetRow; DELETE FROM PkRow;");
    std::filesystem::remove(P() + "/Default/Meas/a.bin");
    // Drops the export's reports, so that Done() speaks of the import alone.
    m_Target.m_Reports.clear();
    ASSERT_TRUE(service.Import(folder, m_Notifier));
    EXPECT_EQ(m_Target.Done(), 100);
    EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow; SELECT Value FROM PkRow;"), "mine\npk\n");
    EXPECT_EQ(ReadWholeFile(P() + "/Default/Meas/a.bin"), "A");
    // The count has run since the service was built, so export and import together notify once.
    EXPECT_EQ(service.m_nChanges, 1);
}

// A subscriber's answer narrows a plain Export to pairs of probe and exam mode. Of the rows a1 (A,
// 1), a2 (A, 2) and b1 (B, 1), the pairs (2, A) and (1, B) select a2 and b1.
TEST_F(PresetTransferTest, ExportOfTheAnsweredPairsOnly)
{
    TransferService service(0);
    const std::string current = P() + "/Default/Meas.db";
    ASSERT_TRUE(service.MakeDatabase(current));
    Sql(current, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'a1'),('" + A + "','',2,'',0,'a2'),('" + B +
                     "','',1,'',0,'b1');");
    const std::string folder = m_Host.Root() + "/export";
    const std::string exported = folder + "/Default/Meas.db";
    {
        // The map's address travels as the message result, so the map is declared before the
        // subscriber and destroyed after it. The block also ends the subscription before the
        // import.
        const std::multimap<std::int32_t, UGUID> pairs = {{2, UGUID(A.c_str())}, {1, UGUID(B.c_str())}};
        Subscriber subscriber(23302, reinterpret_cast<long long>(&pairs));
        ASSERT_TRUE(service.Export(folder, m_Notifier));
    }
    EXPECT_EQ(Sql(exported, "SELECT Value FROM PresetRow ORDER BY Value;"), "a2\nb1\n");

    // Leaves a1 and a changed a2 in the current database. The import for A removes both and brings
    // back the folder's single A row, a2; the folder's b1 stays out because B wasn't asked for.
    Sql(current, "DELETE FROM PresetRow WHERE Value = 'b1'; UPDATE PresetRow SET Value = 'mine' WHERE Value = 'a2';");
    Subscriber by_keys(23303, 1);
    ASSERT_TRUE(service.ImportExamMode(folder, m_Notifier, {UGUID(A.c_str())}));
    // A merge by keys is asked for, but no table has a key list: the exam
    // mode's rows are replaced by the folder's.
    EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow ORDER BY Value;"), "a2\n");
}

TEST_F(PresetTransferTest, SelectiveExportAndImportByExamModeAndProbe)
{
    TransferService service(0);
    const std::string current = P() + "/Default/Meas.db";
    ASSERT_TRUE(service.MakeDatabase(current));
    Sql(current, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'a1'),('" + B + "','',2,'',0,'b2');");
    const std::string folder = m_Host.Root() + "/export";
    const std::string exported = folder + "/Default/Meas.db";

    ASSERT_TRUE(service.ExportExamMode(folder, m_Notifier, {UGUID(B.c_str())}));
    EXPECT_EQ(Sql(exported, "SELECT Value FROM PresetRow;"), "b2\n");
    EXPECT_EQ(m_Target.Done(), 100);
    // Writes to the same path as the export before it, and b2 is no longer there afterwards: a
    // selective export replaces the file too, and doesn't add to it.
    ASSERT_TRUE(service.ExportProbe(folder, m_Notifier, {1}));
    EXPECT_EQ(Sql(exported, "SELECT Value FROM PresetRow;"), "a1\n");

    Sql(current, "DELETE FROM PresetRow;");
    ASSERT_TRUE(service.ImportProbe(folder, m_Notifier, {1}));
    EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow;"), "a1\n");
    // The folder now holds only a1, which belongs to A. Importing B finds no rows, which counts as
    // success and leaves the rows of A alone.
    ASSERT_TRUE(service.ImportExamMode(folder, m_Notifier, {UGUID(B.c_str())}));
    EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow;"), "a1\n");
}

// Starts with one row of A in each table, both for probe 1. The copy adds one row of B to each,
// deleting A leaves just those copies, and deleting probe 1 removes them because a copy keeps its
// probe.
TEST_F(PresetTransferTest, CopyAndDeleteInsideTheCurrentDatabase)
{
    TransferService service(0);
    const std::string current = P() + "/Default/Meas.db";
    ASSERT_TRUE(service.MakeDatabase(current));
    Sql(current, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'a1');"
                 "INSERT INTO PkRow VALUES (1,'" + A + "',1,'pk');");
    ASSERT_TRUE(service.CopyExamMode(UGUID(A.c_str()), UGUID(B.c_str())));
    EXPECT_EQ(Sql(current, "SELECT count(*) FROM PresetRow WHERE ExamMode = '" + B + "';"), "1\n");
    // The copy gets a new primary key.
    EXPECT_EQ(Sql(current, "SELECT Id FROM PkRow WHERE ExamMode = '" + B + "';"), "2\n");
    EXPECT_EQ(service.m_nChanges, 1);
    ASSERT_TRUE(service.DeleteExamMode({UGUID(A.c_str())}));
    EXPECT_EQ(Sql(current, "SELECT count(*) FROM PresetRow WHERE ExamMode = '" + A + "';"), "0\n");
    ASSERT_TRUE(service.DeleteProbe({1}));
    EXPECT_EQ(Sql(current, "SELECT count(*) FROM PresetRow; SELECT count(*) FROM PkRow;"), "0\n0\n");
    // Still the one notification from the copy: the two deletes add none.
    EXPECT_EQ(service.m_nChanges, 1);
}

TEST_F(PresetTransferTest, FailedFactoryLoadIsRolledBack)
{
    TransferService service(0);
    const std::string current = P() + "/Default/Meas.db";
    const std::string factory = F() + "/Default/Meas.db";
    ASSERT_TRUE(service.MakeDatabase(current));
    ASSERT_TRUE(service.MakeDatabase(factory));
    Sql(factory, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'factory');"
                 "INSERT INTO PkRow VALUES (1,'" + A + "',1,'factory');");
    // PkRow is registered after PresetRow, so the refusal comes when the first table has already
    // been changed. In SQLite, RAISE(ABORT) undoes the failing statement alone and leaves the
    // transaction open, so the old PresetRow row comes back only if the whole transaction is
    // rolled back.
    Sql(current, "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'mine');"
                 "CREATE TRIGGER refuse BEFORE INSERT ON PkRow BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(service.LoadFactory(m_Notifier));
    // The first table was emptied and refilled before the second failed:
    // none of it is kept.
    EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow;"), "mine\n");
}

// Without a factory file the host is asked once to restore, and its answer becomes the result of
// LoadFactory. The current rows stay as they are whichever way it answers.
TEST_F(PresetTransferTest, FactoryLoadWithoutFactoryFileAsksTheHost)
{
    for (bool b_answer : {false, true})
    {
        TransferService service(0);
        const std::string current = P() + "/Default/Meas.db";
        ASSERT_TRUE(service.MakeDatabase(current));
        // The second round meets the file left by the first, so the row is deleted before it is
        // inserted; otherwise "mine" would be there twice.
        Sql(current, "DELETE FROM PresetRow; INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'mine');");
        m_Host.Interface().m_bRestoreAnswer = b_answer;
        m_Host.Interface().m_nRestoreCalls = 0;
        EXPECT_EQ(service.LoadFactory(m_Notifier), b_answer);
        EXPECT_EQ(m_Host.Interface().m_nRestoreCalls, 1);
        // Looking for the factory database must not create it, as opening a missing SQLite file by
        // default would.
        EXPECT_FALSE(std::filesystem::exists(F() + "/Default/Meas.db"));
        EXPECT_EQ(Sql(current, "SELECT Value FROM PresetRow;"), "mine\n");
    }
}

TEST_F(PresetTransferTest, ScenesAreAddedCopiedAndDeleted)
{
    // The extra bit 1 is what AddScene's second argument is matched against: 1 shares it and makes
    // a database, 2 does not and is a successful no-op.
    TransferService service(kTransferSceneBit | 1);
    EXPECT_TRUE(service.AddScene("Other", 2)); // no shared bit: nothing made
    EXPECT_FALSE(service.HasScene("Other"));
    // The quote in the second name would end an SQL string literal early if the name were pasted
    // in unescaped.
    for (const char* scene : {"S1", "It's", "S3"})
    {
        ASSERT_TRUE(service.AddScene(scene, 1)) << scene;
        EXPECT_TRUE(service.HasScene(scene)) << scene;
        EXPECT_TRUE(std::filesystem::exists(P() + "/" + scene + "/Meas.db"));
    }
    const std::vector<std::string> scenes = {"S1", "It's", "S3"};
    const std::string folder = m_Host.Root() + "/export";
    ASSERT_TRUE(service.ExportScene(folder, m_Notifier, scenes));
    // Progress is split evenly over the scenes: three reports of 100/3 each, which add up to 100.
    ASSERT_EQ(m_Target.m_Reports.size(), 3u);
    for (const auto& r : m_Target.m_Reports)
        EXPECT_DOUBLE_EQ(r.done, 100.0 / 3);
    for (const std::string& scene : scenes)
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + scene + "/Meas.db")) << scene;

    for (const std::string& scene : scenes)
    {
        ASSERT_TRUE(service.DeleteScene(scene)) << scene;
        EXPECT_FALSE(service.HasScene(scene));
        EXPECT_TRUE(service.DeleteScene(scene)); // already gone
    }
    // The scenes were all deleted above, so this import has to create them again from the folder,
    // not just fill existing ones.
    ASSERT_TRUE(service.ImportScene(folder, m_Notifier, scenes));
    for (const std::string& scene : scenes)
        EXPECT_TRUE(service.HasScene(scene)) << scene;
}

// A scene name becomes a folder name, so one that could lead elsewhere is refused by all four
// operations. Joined to the preset folder, "../up" would mean "up" beside it, which the last check
// looks for.
TEST_F(PresetTransferTest, SceneNamesThatAreNoPlainNameFail)
{
    TransferService service(kTransferSceneBit);
    for (const char* bad : {"../up", "a/b", ".."})
    {
        EXPECT_FALSE(service.AddScene(bad, kTransferSceneBit)) << bad;
        EXPECT_FALSE(service.DeleteScene(bad)) << bad;
        EXPECT_FALSE(service.ExportScene(m_Host.Root() + "/export", m_Notifier, {bad})) << bad;
        EXPECT_FALSE(service.ImportScene(m_Host.Root() + "/export", m_Notifier, {bad})) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Host.Root() + "/up"));
}

// For a service without the scene bit these operations succeed with nothing to do, and the export
// still reports its full 100. HasScene answers false even for "Default", the folder where such a
// service keeps its database.
TEST_F(PresetTransferTest, ServiceWithoutScenesIgnoresSceneOperations)
{
    TransferService service(0);
    EXPECT_TRUE(service.SwitchScene("Any"));
    EXPECT_TRUE(m_Host.InitFactory().m_vecAsked.empty()); // not re-initialised
    EXPECT_TRUE(service.ExportScene(m_Host.Root() + "/export", m_Notifier, {"A"}));
    EXPECT_EQ(m_Target.Done(), 100);
    EXPECT_FALSE(service.HasScene("Default"));
    EXPECT_TRUE(service.DeleteScene("Default"));
}

TEST_F(PresetTransferTest, SwitchSceneReopensOnTheNewScenesDatabase)
{
    TransferService service(kTransferSceneBit);
    ASSERT_TRUE(service.AddScene("Cur", kTransferSceneBit));
    Sql(P() + "/Cur/Meas.db", "INSERT INTO PresetRow VALUES ('" + A + "','',1,'',0,'cur');");
    ScopedAssertRecorder asserts;
    // The name equals the host's current scene, so no assertion is raised and the session opens on
    // that scene's file.
    ASSERT_TRUE(service.SwitchScene("Cur"));
    EXPECT_EQ(asserts.Count(), 0u);
    ASSERT_NE(service.Session(), nullptr);
    EXPECT_STREQ(service.Session()->GetDBFilePath(), (P() + "/Cur/Meas.db").c_str());
    // Differs from the host's current scene "Cur", which raises one assertion; the return value is
    // left unchecked.
    service.SwitchScene("Elsewhere");
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"str_scene_name == str_current_scene"}));
}

// Initialize opens the current scene's database, the very file DeleteScene removes. On POSIX an
// open file can be unlinked, and a session left open would go on working on a file that no longer
// has a name.
TEST_F(PresetTransferTest, DeletingTheOpenDatabaseClosesTheSessionFirst)
{
    TransferService service(kTransferSceneBit);
    ASSERT_TRUE(service.AddScene("Cur", kTransferSceneBit));
    ASSERT_TRUE(service.Initialize());
    ASSERT_NE(service.Session(), nullptr);
    ASSERT_TRUE(service.DeleteScene("Cur"));
    EXPECT_EQ(service.Session(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(P() + "/Cur/Meas.db"));
}

TEST_F(PresetTransferTest, RegionExchangeStopsCopyingAfterAFailure)
{
    // The configuration is a single object shared by the process, so it is reset before use and
    // again at the end to keep this test's settings from reaching others.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    WriteTransferText(m_Host.File("envconfig.ini"), "[CONFIG]\nREGION_USING_PRESET_NAME=Region\n");
    UEnvironmentConfig::GetInstance()->BindProfileFile(m_Host.File("envconfig.ini").c_str());
    TransferService service(0);
    const std::string folder = m_Host.Root() + "/export";
    std::filesystem::create_directories(folder);
    Sql(folder + "/Config.db", "CREATE TABLE SceneDef (Name TEXT, Type INTEGER, Status INTEGER);"
                               "INSERT INTO SceneDef VALUES ('Default',4096,1);");
    // The content is plain text and no database, so the comparison below shows that a region file
    // is carried over byte for byte.
    WriteTransferText(F() + "/Default/Region/Meas/US/Meas.db", "US");
    EXPECT_TRUE(service.ExportRegion(folder, m_Notifier, {"US"}));
    EXPECT_EQ(ReadWholeFile(m_Host.Root() + "/temp/US/Meas.db"), "US");
    m_Target.m_Reports.clear();
    // "../bad" fails first, yet both regions still produce a report. Done() ends at 40 instead of
    // 100, so a caller has to go by the return value.
    EXPECT_FALSE(service.ExportRegion(folder, m_Notifier, {"../bad", "US2"}));
    EXPECT_EQ(m_Target.m_Reports.size(), 2u);
    EXPECT_EQ(m_Target.Done(), 40);
    EXPECT_TRUE(service.ImportRegion(folder, m_Notifier, {}));
    UEnvironmentConfig::GetInstance()->ResetForTesting();
}
} // namespace
