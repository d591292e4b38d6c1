/*
 * Drives the preset service manager through the messages a client would send and checks what comes
 * back in the message record, in the packages on disk and in the services. A factory gives the
 * manager either services over real database files or scripted ones, which write their calls to a
 * log shared by the whole test, so that order, list sizes and skipped calls can be compared as
 * plain strings. A fixture first sets up a host with its versions, then starts the manager through
 * the factory, and takes them down the other way round. Two more fixtures build on the same
 * helpers: one starts the manager with a recovery marker present, the other puts the real
 * exam-mode service into its list.
 */
#include "DBGUID.h"
#include "ExamModeTestHost.h"
#include "ExamModeXmlFiles.h"
#include "KernelTestSupport.h"
#include "PresetTestHost.h"
#include "PresetTestService.h"
#include "PresetTransferFixtures.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UEnvironmentConfig.h"
#include "UExamModeConfigMng.h"
#include "UExamModeService.h"
#include "UMessage.h"
#include "UPresetConfig.h"
#include "UPresetHeader.h"
#include "UPresetManagerMsgs.h"
#include "UPresetNotifier.h"
#include "UPresetSceneService.h"
#include "UPresetServiceFactory.h"
#include "UPresetServiceManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The two services' ids; the tests use 4242 where they need an id that no service has.
constexpr int kMeasId = 2001;
constexpr int kSysId = 2002;
constexpr int kSceneBit = UPresetService::s_nSceneTypeBit;

// The overwrite question is a plain function: it counts its calls here and
// answers as the running case says.
int g_nAsked = 0;
// Set by Arm together with g_nAsked. Both are globals because the question is a bare function
// pointer and cannot carry state of its own.
bool g_bAnswer = false;

bool CountedQuestion(void*)
{
    ++g_nAsked;
    return g_bAnswer;
}

// One way a package import meets the overwrite question: none set, or one
// that answers `answer`; `imports` says whether entries come in (result
// code 1).
struct OverwriteCase
{
    const char* what;
    bool with_question;
    bool answer;
    bool imports;

    // A template because scene and exam-mode imports use different record types that both have
    // m_pOverwrite. The counter is reset here, so each case must be armed right before its message
    // is sent.
    template <class Msg>
    void Arm(Msg& imported) const
    {
        g_nAsked = 0;
        g_bAnswer = answer;
        if (with_question)
            imported.m_pOverwrite = &CountedQuestion;
    }

    // How often the question was asked and the result code left behind.
    void ExpectOutcome(const UPresetMsg& imported) const
    {
        // Exactly one question is expected whenever one was set, however many entries clash. That
        // holds only if the package contains something that already exists; a package of new
        // entries needs its own checks.
        EXPECT_EQ(g_nAsked, with_question ? 1 : 0);
        // The result code sits in the low 12 bits of the status; the mask keeps higher bits out of
        // the comparison.
        EXPECT_EQ(imported.m_nStatus & 0xFFF, imports ? 1 : 0);
    }
};

// A service over real files: "Meas" keeps one database per scene with an
// exam-mode keyed table, "Sys" one database with a key-list table.
class FileService : public UPresetService
{
public:
    // The scene bit decides both the file layout and the kind of table. With it the rows are keyed
    // by the ExamMode column, without it by the pair K1, K2, which is the key the recovery merge
    // goes by.
    FileService(UObject* p_parent, int n_id, const char* sz_title, int n_type) : UPresetService(p_parent, n_id, sz_title, n_type)
    {
        if (n_type & kSceneBit)
        {
            AddTableDef(&kPresetRowTable);
            AddTableInstruct("PresetRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        }
        else
        {
            AddTableDef(&kKeyRowTable);
            AddTableInstruct("KeyRow", PRESET_INSTRUCT_KEY_LIST, std::vector<std::string>{"K1", "K2"});
        }
        // The recovery test writes the same number as user_version into the factory database it
        // builds by hand, so the two have to change together.
        SetCurVersion(10001);
    }
    bool InitVersion(const UPresetVersion&) override { return true; }
};

// A service whose answers the test scripts; every call is noted in the
// shared log as "<title>:<operation>". Exports write one file so that
// there is something to pack.
class ScriptedService : public PresetTestService
{
public:
    // Both scripted services are scene services, whatever b_exam_modes says; the flag only adds
    // the table keyed by exam mode, which changes how the manager loads their factory presets. The
    // log is borrowed and must outlive the service.
    ScriptedService(UObject* p_parent, int n_id, const char* sz_title, bool b_exam_modes, std::vector<std::string>* p_log)
        : PresetTestService(p_parent, n_id, sz_title, kSceneBit), m_pLog(p_log)
    {
        if (b_exam_modes)
        {
            AddTableDef(&kPresetRowTable);
            AddTableInstruct("PresetRow", PRESET_INSTRUCT_EXAM_MODE, "ExamMode");
        }
    }
    bool Initialize() override { return true; }
    bool InitVersion(const UPresetVersion&) override { return true; }
    bool Export(const std::string& str_folder, UPresetNotifier&) override
    {
        // The file is written before the scripted answer is given, so a service told to fail still
        // leaves something in the folder. The export test can then show that a failed export is
        // not packed even though files are there.
        fs::create_directories(str_folder);
        std::ofstream(str_folder + "/" + GetTitle() + ".txt") << GetTitle();
        return Note("Export", m_bAnswer);
    }
    bool Import(const std::string&, UPresetNotifier&) override { return Note("Import", m_bAnswer); }
    bool LoadFactory(UPresetNotifier&) override { return Note("LoadFactory", m_bAnswer); }
    bool ImportExamMode(const std::string& str_folder, UPresetNotifier&, const std::vector<UGUID>& v) override
    {
        // Kept so that a test can tell which folder the exam modes were taken from; the log entry
        // holds only their number.
        m_strLastFolder = str_folder;
        return Note("ImportExamMode " + std::to_string(v.size()), m_bAnswer);
    }
    bool ImportProbe(const std::string&, UPresetNotifier&, const std::vector<int>& v) override
    {
        return Note("ImportProbe " + std::to_string(v.size()), m_bAnswer);
    }
    bool ImportIP(const std::string&, UPresetNotifier&, const std::vector<UPresetIPTransferStruct>& v) override
    {
        return Note("ImportIP " + std::to_string(v.size()), m_bAnswer);
    }
    // The three deletes answer true even when m_bAnswer is false. A service scripted to fail an
    // import or a copy therefore still goes along with the clean-up that follows.
    bool DeleteExamMode(const std::vector<UGUID>& v) override
    {
        return Note("DeleteExamMode " + std::to_string(v.size()), true);
    }
    bool DeleteProbe(const std::vector<int>& v) override { return Note("DeleteProbe " + std::to_string(v.size()), true); }
    bool DeleteIP(const std::vector<UPresetIPTransferStruct>& v) override
    {
        return Note("DeleteIP " + std::to_string(v.size()), true);
    }
    bool ExportRegion(const std::string& str_folder, UPresetNotifier& notifier, std::vector<std::string> v) override
    {
        // Leaves two log entries, "Export" and then "ExportRegion <n>". The first answer can be
        // dropped because both calls return the same m_bAnswer.
        Export(str_folder, notifier);
        return Note("ExportRegion " + std::to_string(v.size()), m_bAnswer);
    }
    bool ImportRegion(const std::string&, UPresetNotifier&, std::vector<std::string> v) override
    {
        return Note("ImportRegion " + std::to_string(v.size()), m_bAnswer);
    }
    bool CopyExamMode(const UGUID&, const UGUID&) override { return Note("CopyExamMode", m_bAnswer); }
    bool ExportExamMode(const std::string&, UPresetNotifier&, const std::vector<UGUID>& v) override
    {
        return Note("ExportExamMode " + std::to_string(v.size()), m_bAnswer);
    }
    // Leaves the id string as it came, so an id found in the message record was not made by this
    // service.
    bool NewIP(std::string&, const std::string&, int, UGUID) override { return Note("NewIP", m_bAnswer); }

    // Read at each call, so a test can change it between two messages without starting the manager
    // again.
    bool m_bAnswer = true;
    std::string m_strLastFolder;

private:
    // Logs before answering, so failed calls show up too. The tests rely on this to see at which
    // service a sequence stopped.
    bool Note(const std::string& op, bool b_answer)
    {
        m_pLog->push_back(GetTitle() + ":" + op);
        return b_answer;
    }
    std::vector<std::string>* m_pLog;
};

// A null log selects the services over real files, any other the scripted ones. "Meas" comes
// before "Sys" in both cases, and the call orders expected throughout the tests follow from that.
class TestFactory : public UPresetServiceFactory
{
public:
    explicit TestFactory(std::vector<std::string>* p_log) : m_pLog(p_log) {}
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        if (m_pLog == nullptr)
        {
            out.push_back(new FileService(p_parent, kMeasId, "Meas", kSceneBit));
            out.push_back(new FileService(p_parent, kSysId, "Sys", 0));
            return;
        }
        out.push_back(new ScriptedService(p_parent, kMeasId, "Meas", true, m_pLog));
        out.push_back(new ScriptedService(p_parent, kSysId, "Sys", false, m_pLog));
    }

private:
    std::vector<std::string>* m_pLog;
};

// SetUp prepares only the host; each test calls Make itself, because some of them must change the
// host or the files before the manager starts.
class PresetManagerPackageTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The versions are registered on the host before a manager is started on it. A test that
        // replaces the host has to register them again.
        m_Host.emplace();
        for (const char* title : {"Config", "Meas", "Sys"})
            m_Host->Interface().m_vecVersions.emplace_back(title);
    }
    void TearDown() override
    {
        // The manager goes first, while the host it was started on is still there.
        m_pManager.reset();
        m_Host.reset();
        MainTaskTest::TearDown();
    }

    // Scripted services log their calls; real ones keep their files.
    void Make(bool b_scripted)
    {
        // The factory must be in place before Initialize, as the manager gets its services from it
        // during the start.
        UPresetConfig::Instance()->SetServiceFactory(new TestFactory(b_scripted ? &m_Log : nullptr));
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        ASSERT_TRUE(m_pManager->Initialize());
        // Drops what the services logged during the start, so a test sees only the calls caused by
        // its own messages.
        m_Log.clear();
    }
    // The cast is unchecked: use it only after Make(true), and only with kMeasId or kSysId.
    ScriptedService& Scripted(int n_id) { return *static_cast<ScriptedService*>(m_pManager->GetService(n_id)); }
    // The record's address travels as the integer parameter and the manager writes its results
    // back into the record. A result of 0 means failure; for PRESET_MSG_FAILED_MODULE the result
    // is itself the address of a string.
    long long Send(int n_msg, void* p_record)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, n_msg, 0,
                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(p_record)));
    }
    std::string Root() const { return m_Host->Root(); }
    std::string Work() const { return Root() + "/temp"; }
    std::string Preset() const { return Root() + "/preset"; }
    // Kept in a folder apart from the host's root, so that the package is still there after the
    // host has been replaced by a fresh one.
    std::string Package() const { return m_Keep.File("out.pdp"); }
    // Fills in the path and the notifier, so callers set only what is particular to their message.
    // Progress reports pile up in m_Notify over several exports; clear them before counting.
    bool Export(int n_msg, UPresetPackageMsg& msg)
    {
        msg.m_strPath = Package();
        msg.m_notifier = UPresetNotifier(&m_Notify, 1);
        return Send(n_msg, &msg) != 0;
    }
    // A dump is text made of schema and rows, so two databases compare equal by content even if
    // their files differ in page layout.
    std::string Dump(const std::string& file) { return Sql(file, ".dump"); }
    // Flipping the same bit twice gives the old byte back, so a second call with the same position
    // undoes the damage. A position past the end throws from at() before the file is opened for
    // writing.
    void Flip(const std::string& file, size_t pos)
    {
        std::vector<unsigned char> bytes = ReadBytes(file);
        bytes.at(pos) ^= 1;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    ScopedLargeBufPools m_Pools;
    TempFolder m_Keep;
    std::optional<ScopedPresetHost> m_Host;
    ScopedAssertRecorder m_Asserts;
    RecordingNotify m_Notify;
    // The scripted services hold a pointer to this. It is declared before m_pManager and so is
    // destroyed after it.
    std::vector<std::string> m_Log;
    std::unique_ptr<UPresetServiceManager> m_pManager;
};
} // namespace

// A full round trip over real files: two scenes, a table keyed by exam mode and one with a key
// list, compared by their dumps before the export and after the import.
TEST_F(PresetManagerPackageTest, ExportAllThenImportAllIntoAFreshFolderGivesTheSameDatabases)
{
    Make(false);
    ASSERT_TRUE(m_pManager->AddScene("Night", kSceneBit));
    Sql(Preset() + "/Default/Meas.db", "INSERT INTO PresetRow VALUES ('" + std::string(kModeA) + "','',1,'ip',0,'day');");
    Sql(Preset() + "/Night/Meas.db", "INSERT INTO PresetRow VALUES ('" + std::string(kModeB) + "','',2,'ip',0,'night');");
    // The doubled quote is SQL's escape, so the stored value is x'y. A quote in the data has to
    // survive the trip as well.
    Sql(Preset() + "/Default/Sys.db", "INSERT INTO KeyRow VALUES (1,'a','x''y');");
    const std::vector<std::string> files = {"Config.db", "Default/Meas.db", "Night/Meas.db", "Default/Sys.db"};
    std::vector<std::string> dumps;
    // Taken before the export, so the comparison at the end is against the original databases and
    // not against anything the export may have touched.
    for (const std::string& file : files)
        dumps.push_back(Dump(Preset() + "/" + file));

    UPresetExportAllMsg exported;
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_ALL, exported));
    UPresetHeader header;
    ASSERT_TRUE(UPresetConfig::Instance()->GetPacker()->GetHeader(Package(), header));
    EXPECT_EQ(header.GetTitle(), "$All$");

    // A fresh system: another host folder, another manager.
    m_pManager.reset();
    // Root() and the paths built on it follow the current host, so from here on Preset() names a
    // different, fresh folder.
    m_Host.reset();
    m_Host.emplace();
    for (const char* title : {"Config", "Meas", "Sys"})
        m_Host->Interface().m_vecVersions.emplace_back(title);
    Make(false);
    // Shows that the second scene is not there yet; its database can then only have come from the
    // package.
    EXPECT_FALSE(fs::exists(Preset() + "/Night"));
    UPresetImportAllMsg imported;
    imported.m_strPath = Package();
    ASSERT_NE(Send(PRESET_MSG_IMPORT_ALL, &imported), 0);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Dump(Preset() + "/" + files[i]), dumps[i]) << files[i];
}

// A damaged package must be turned down before the first service is called and before anything is
// unpacked.
TEST_F(PresetManagerPackageTest, DamagedPackageChangesNoServiceAndWritesNothing)
{
    Make(true);
    UPresetExportAllMsg exported;
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_ALL, exported));
    // The export leaves its files in the work folder. Without emptying it here the is_empty checks
    // below would fail on those leftovers.
    fs::remove_all(Work());
    fs::create_directories(Work());
    m_Log.clear();

    const std::uintmax_t size = fs::file_size(Package());
    // One damaged bit at a time, at offsets spread over the package; the last one is its final
    // byte.
    for (size_t pos : {size_t{8}, size_t{1081}, size_t{1090}, static_cast<size_t>(size - 1)})
    {
        SCOPED_TRACE(pos);
        Flip(Package(), pos);
        UPresetImportAllMsg all;
        all.m_strPath = Package();
        EXPECT_EQ(Send(PRESET_MSG_IMPORT_ALL, &all), 0);
        UPresetImportModuleMsg module;
        module.m_strPath = Package();
        module.m_nServiceId = kMeasId;
        EXPECT_EQ(Send(PRESET_MSG_IMPORT_MODULE, &module), 0);
        EXPECT_TRUE(m_Log.empty());
        EXPECT_TRUE(fs::is_empty(Work()));
        // Repairs the byte, so that each pass tests a single damage and the cut below starts from
        // an intact package.
        Flip(Package(), pos);
    }
    // A package that is merely too short, with all its remaining bytes correct, must be refused
    // too.
    fs::resize_file(Package(), size - 3);
    UPresetImportAllMsg all;
    all.m_strPath = Package();
    EXPECT_EQ(Send(PRESET_MSG_IMPORT_ALL, &all), 0);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_TRUE(fs::is_empty(Work()));
}

// "Meas" exports and "Sys" fails, so part of the files exist, yet no package may appear. The
// second half repeats the export with both succeeding and looks at the progress reports.
TEST_F(PresetManagerPackageTest, ExportPacksOnlyWhenEveryServiceExported)
{
    Make(true);
    Scripted(kSysId).m_bAnswer = false;
    UPresetExportAllMsg exported;
    EXPECT_FALSE(Export(PRESET_MSG_EXPORT_ALL, exported));
    EXPECT_FALSE(fs::exists(Package()));
    // The reply is the address of a string, not a copy, hence the null check and the immediate
    // read. The text starts with a line break, followed by the title and the error note.
    const long long n_text = Send(PRESET_MSG_FAILED_MODULE, nullptr);
    ASSERT_NE(n_text, 0);
    EXPECT_EQ(*reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(n_text)), "\nSys _(Preset Module Error)");

    // With every service exporting, the pack reports its bytes divided by
    // S + 1 modules (S = 3: the scene service and two more).
    Scripted(kSysId).m_bAnswer = true;
    // The failed export above may have left reports in the same list; they must not enter the sum.
    m_Notify.m_Reports.clear();
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_ALL, exported));
    // The pack's reports: those against its byte total, the last one's.
    ASSERT_FALSE(m_Notify.m_Reports.empty());
    // The services' own exports may report against other totals. The pack comes last, so the last
    // report's total picks out the reports that belong to it.
    const double d_total = m_Notify.m_Reports.back().total;
    double d_done = 0;
    for (const auto& r : m_Notify.m_Reports)
        if (r.total == d_total)
            d_done += r.done;
    EXPECT_GT(d_total, 0);
    // With S = 3 the pack's share is one part in four: for a package of 1000 bytes the reports
    // would add up to 250, and 250 * 4 gives the total again.
    EXPECT_DOUBLE_EQ(d_done * 4, d_total);
}

// Two sides of one import: an excluded service is passed over without harm, while a failing one
// ends the import.
TEST_F(PresetManagerPackageTest, ImportAllWithExcludedIdsImportsTheOthersInOrder)
{
    Make(true);
    UPresetExportAllMsg exported;
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_ALL, exported));
    m_Log.clear();
    UPresetImportAllMsg all;
    all.m_strPath = Package();
    all.m_vecExcludedIds = {kMeasId};
    EXPECT_NE(Send(PRESET_MSG_IMPORT_ALL, &all), 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Sys:Import"});

    m_Log.clear();
    Scripted(kMeasId).m_bAnswer = false;
    all.m_vecExcludedIds.clear();
    EXPECT_EQ(Send(PRESET_MSG_IMPORT_ALL, &all), 0);
    // "Sys" is missing because the import stops at the first failure. The failed module is then
    // the bare title, without the text that the message adds.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:Import"});
    EXPECT_EQ(m_pManager->GetFailedModule(), "Meas");
}

// A module package belongs to the service named in its header, and the check comes before any
// service is called.
TEST_F(PresetManagerPackageTest, ModulePackageIsRefusedForAnotherService)
{
    Make(true);
    UPresetExportModuleMsg exported;
    exported.m_nServiceId = kSysId;
    // The log shows just "Sys:Export" because the scene service is the manager's own and does not
    // write to it.
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_MODULE, exported));
    // The scene service's export first, then the service's own.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Sys:Export"});
    UPresetHeader header;
    ASSERT_TRUE(UPresetConfig::Instance()->GetPacker()->GetHeader(Package(), header));
    EXPECT_EQ(header.GetType(), UPresetHeader::TYPE_MODULE);
    EXPECT_EQ(header.GetTitle(), "Sys");

    m_Log.clear();
    UPresetImportModuleMsg imported;
    imported.m_strPath = Package();
    imported.m_nServiceId = kMeasId;
    EXPECT_EQ(Send(PRESET_MSG_IMPORT_MODULE, &imported), 0);
    EXPECT_TRUE(m_Log.empty());
    imported.m_nServiceId = kSysId;
    EXPECT_NE(Send(PRESET_MSG_IMPORT_MODULE, &imported), 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Sys:Import"});

    // Unknown ids are reported and refused.
    m_Asserts.Clear();
    // Both records are built in each pass and the message number picks the one to send. The casts
    // to void* give the two branches of the conditional a common type.
    for (int n_msg : {PRESET_MSG_EXPORT_MODULE, PRESET_MSG_IMPORT_MODULE})
    {
        UPresetExportModuleMsg unknown;
        unknown.m_strPath = Package();
        unknown.m_nServiceId = 4242;
        UPresetImportModuleMsg unknown_import;
        unknown_import.m_strPath = Package();
        unknown_import.m_nServiceId = 4242;
        EXPECT_EQ(Send(n_msg, n_msg == PRESET_MSG_EXPORT_MODULE ? static_cast<void*>(&unknown)
                                                               : static_cast<void*>(&unknown_import)),
                  0);
    }
    // One report for each of the two messages: the export and the import each check the service
    // themselves.
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"p_service != NULL", "p_service != NULL"}));
}

// The service has to match the package, the region names do not: the names asked for are passed on
// as they are.
TEST_F(PresetManagerPackageTest, RegionPackageCarriesTheNamesAndMatchesWhateverNamesAreAsked)
{
    Make(true);
    UPresetExportRegionMsg exported;
    exported.m_nServiceId = kSysId;
    exported.m_vecRegions = {"Asia", "Europe"};
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_REGION, exported));
    UPresetHeader header;
    ASSERT_TRUE(UPresetConfig::Instance()->GetPacker()->GetHeader(Package(), header));
    EXPECT_EQ(header.GetType(), UPresetHeader::TYPE_REGION);
    EXPECT_EQ(header.GetRegionList(), (std::vector<std::string>{"Asia", "Europe"}));

    m_Log.clear();
    UPresetImportRegionMsg imported;
    imported.m_strPath = Package();
    imported.m_nServiceId = kSysId;
    imported.m_vecRegions = {"Asia"};
    EXPECT_NE(Send(PRESET_MSG_IMPORT_REGION, &imported), 0);
    // The 1 counts the regions asked for, not the two named in the package.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Sys:ImportRegion 1"});
    imported.m_nServiceId = kMeasId;
    m_Log.clear();
    EXPECT_EQ(Send(PRESET_MSG_IMPORT_REGION, &imported), 0);
    EXPECT_TRUE(m_Log.empty());
    // Without such a service there is nothing to import into.
    UPresetNotifier notifier;
    // Unlike the module messages, which fail on an unknown id, this call answers true.
    EXPECT_TRUE(m_pManager->ImportRegion(4242, {}, Work(), notifier));
}

// "Night" is both in the package and in the manager, so the question is due in the loop. It is
// deleted afterwards to show the case without a clash.
TEST_F(PresetManagerPackageTest, SceneImportAsksOnlyWhenSomeSceneExistsAndSetsTheResultCode)
{
    Make(true);
    ASSERT_TRUE(m_pManager->AddScene("Night", kSceneBit));
    UPresetExportSceneMsg exported;
    exported.m_vecScenes = {"Night"};
    ASSERT_TRUE(Export(PRESET_MSG_EXPORT_SCENE, exported));

    const OverwriteCase cases[] = {
        {"no question", false, false, true},
        {"overwrite", true, true, true},
        {"only new ones", true, false, false},
    };
    for (const OverwriteCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Log.clear();
        UPresetImportSceneMsg imported;
        imported.m_strPath = Package();
        c.Arm(imported);
        // Declining to overwrite is not a failure: the message succeeds in all three cases, and
        // only the result code tells whether something was imported.
        EXPECT_NE(Send(PRESET_MSG_IMPORT_SCENE, &imported), 0);
        c.ExpectOutcome(imported);
    }

    // Every packaged scene new: no question.
    ASSERT_TRUE(m_pManager->DeleteScene("Night"));
    UPresetImportSceneMsg imported;
    imported.m_strPath = Package();
    // The answer is set to false on purpose: if the question were asked after all, the scene would
    // be held back and the result code would be 0. Arm copies what it needs, so a temporary will
    // do.
    OverwriteCase{"every scene new", true, false, true}.Arm(imported);
    EXPECT_NE(Send(PRESET_MSG_IMPORT_SCENE, &imported), 0);
    // Checked by hand because ExpectOutcome would expect one question as soon as one is set.
    EXPECT_EQ(g_nAsked, 0);
    EXPECT_EQ(imported.m_nStatus & 0xFFF, 1);
}

// Covers both forms of the message: all services less the excluded ones, and a single service,
// where the kind of its table decides which call it gets.
TEST_F(PresetManagerPackageTest, FactoryLoadOfAllServicesSkipsExcludedOnesAndOneServiceByKind)
{
    // The scene service finds no factory database and the host restores it.
    m_Host->Interface().m_bRestoreAnswer = true;
    Make(true);
    UPresetLoadFactoryMsg load;
    load.m_bAllServices = true;
    load.m_vecExcludedIds = {kMeasId};
    EXPECT_NE(Send(PRESET_MSG_LOAD_FACTORY, &load), 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Sys:LoadFactory"});

    // One service: a plain one loads its factory, one keyed by exam mode
    // takes the standard exam modes from the factory folder.
    m_Log.clear();
    load.m_bAllServices = false;
    load.m_nServiceId = kSysId;
    EXPECT_NE(Send(PRESET_MSG_LOAD_FACTORY, &load), 0);
    load.m_nServiceId = kMeasId;
    EXPECT_NE(Send(PRESET_MSG_LOAD_FACTORY, &load), 0);
    // The 0 is the number of exam modes handed over: this manager has none to offer, but the call
    // is still made. The exam-mode fixture further down gets 4 from the same path.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Sys:LoadFactory", "Meas:ImportExamMode 0"}));
    EXPECT_EQ(Scripted(kMeasId).m_strLastFolder, Root() + "/factory");
    // A single load for an unknown id fails; nothing is picked in its place.
    load.m_nServiceId = 4242;
    EXPECT_EQ(Send(PRESET_MSG_LOAD_FACTORY, &load), 0);
}

TEST_F(PresetManagerPackageTest, IncrementalFactoryImportImportsThenDeletes)
{
    Make(true);
    UPresetNotifier notifier;
    // The element types are spelled out to choose the overload; bare braces would fit all of them.
    // Empty lists succeed without a call to any service.
    EXPECT_TRUE(m_pManager->IncImportFactory(std::vector<int>{}, std::vector<int>{}, notifier));
    EXPECT_TRUE(m_pManager->IncImportFactory(std::vector<UGUID>{}, std::vector<UGUID>{}, notifier));
    EXPECT_TRUE(m_pManager->IncImportFactory(std::vector<UPresetIPTransferStruct>{},
                                             std::vector<UPresetIPTransferStruct>{}, notifier));
    EXPECT_TRUE(m_Log.empty());

    // The imports run through all services before the first delete, rather than import and delete
    // for one service after the other.
    EXPECT_TRUE(m_pManager->IncImportFactory(std::vector<int>{1, 2}, std::vector<int>{3}, notifier));
    // The exam-mode service is not listed here; the scene service ignores
    // probes, so the two scripted services are what is seen.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:ImportProbe 2", "Sys:ImportProbe 2", "Meas:DeleteProbe 1",
                                               "Sys:DeleteProbe 1"}));
    m_Log.clear();
    Scripted(kSysId).m_bAnswer = false;
    EXPECT_FALSE(m_pManager->IncImportFactory(std::vector<int>{1}, std::vector<int>{3}, notifier));
    // "Meas" did import, but the failure of "Sys" keeps the deletes from running anywhere, so
    // nothing old is removed for an incomplete import.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:ImportProbe 1", "Sys:ImportProbe 1"}));

    // The module form asks the host and imports nothing.
    m_Log.clear();
    m_Host->Interface().m_vecAsked.clear();
    // An int instead of a list selects the overload for a module. It puts both questions to the
    // host and, with nothing to import, answers false.
    EXPECT_FALSE(m_pManager->IncImportFactory(7, notifier));
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_Host->Interface().m_vecAsked,
              (std::vector<std::string>{"module exam modes 7", "module probes 7"}));
}

// The host says what changed and the manager passes it on, probes first. Without any increment the
// upgrade succeeds and leaves the services alone.
TEST_F(PresetManagerPackageTest, IncrementalUpgradeTakesProbesThenImageParameters)
{
    Make(true);
    FakePresetInterface& host = m_Host->Interface();
    UPresetNotifier notifier;
    host.m_vecAsked.clear();
    EXPECT_TRUE(m_pManager->IncUpgrade(notifier));
    EXPECT_EQ(host.m_vecAsked, (std::vector<std::string>{"probes", "ips"}));
    EXPECT_TRUE(m_Log.empty());

    host.m_bProbeIncrement = true;
    host.m_vecProbesAdded = {5};
    host.m_bIPIncrement = true;
    host.m_vecIPsRemoved = {UPresetIPTransferStruct{5, UGUID(0), "ip"}};
    EXPECT_TRUE(m_pManager->IncUpgrade(notifier));
    // Each kind has one filled list here, probes to add and image parameters to remove. The empty
    // counterparts cause no calls, so there is no DeleteProbe and no ImportIP.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:ImportProbe 1", "Sys:ImportProbe 1", "Meas:DeleteIP 1",
                                               "Sys:DeleteIP 1"}));

    // A failed probe import skips the image parameters.
    m_Log.clear();
    Scripted(kMeasId).m_bAnswer = false;
    EXPECT_FALSE(m_pManager->IncUpgrade(notifier));
    // "Sys" is not asked for its probes either: the first failure ends the whole upgrade.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:ImportProbe 1"});
}

// The failure comes before the scripted services are asked, as the log has no NewIP entry. The
// delete still goes to both of them, under the id left in the record.
TEST_F(PresetManagerPackageTest, NewImageParameterThatFailsIsDeletedAgain)
{
    Make(true);
    UPresetNewIPMsg msg;
    msg.m_strCaption = "ip";
    EXPECT_EQ(Send(PRESET_MSG_NEW_IP, &msg), 0);
    // What the exam-mode service made is taken back from every service.
    EXPECT_FALSE(msg.m_strNewId.empty());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:DeleteIP 1", "Sys:DeleteIP 1"}));
    // A message without a record is answered with 0 instead of being read.
    EXPECT_EQ(Send(PRESET_MSG_NEW_IP, nullptr), 0);
    EXPECT_EQ(Send(PRESET_MSG_NEW_EXAM_MODE, nullptr), 0);
}

TEST_F(PresetManagerPackageTest, IncrementListsKeepOrderAndDuplicates)
{
    Make(true);
    ASSERT_TRUE(m_pManager->AddScene("Night", kSceneBit));
    // Names the manager already has are left out, here "Night" and "Default". The comparison is
    // case-sensitive, so "night" counts as new, and "A" stays in the list twice because it was
    // passed twice.
    EXPECT_EQ(m_pManager->GetIncScene({"A", "Night", "Default", "A", "night"}),
              (std::vector<std::string>{"A", "A", "night"}));
    EXPECT_EQ(m_pManager->GetIncProbe({3, 1, 3}), (std::vector<int>{3, 1, 3}));
}

// The first start after a restored package: the marker folder is consumed
// and the recovery upgrade (increments, then the key-field merge) runs once.
class PresetRecoveryTest : public PresetManagerPackageTest
{
protected:
    // Only the path of the marker is set up here. A test creates the folder itself, at the point
    // where the next start should take itself for the first one after a restore.
    void SetUp() override
    {
        PresetManagerPackageTest::SetUp();
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        m_strFlag = Root() + "/recovered";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is bound.
        std::ofstream(Root() + "/envconfig.ini") << "[CONFIG]\nRECOVER_PACKAGE_FLAG_FILE=" << m_strFlag << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile((Root() + "/envconfig.ini").c_str());
    }
    void TearDown() override
    {
        // The configuration is a singleton that outlives the test; without the reset the next test
        // would still see this profile.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        PresetManagerPackageTest::TearDown();
    }
    std::string m_strFlag;
};

// Three starts in a row: an ordinary one to create the databases, one with the marker that
// upgrades and merges, and one more to show that the upgrade is not repeated.
TEST_F(PresetRecoveryTest, FirstStartAfterARestoreUpgradesOnceAndMergesFactoryKeys)
{
    // The factory holds a key the restored presets lack.
    fs::create_directories(Root() + "/factory/Default");
    Sql(Root() + "/factory/Default/Sys.db", "PRAGMA user_version=10001;" + std::string(kPresetSchema) +
                                        "INSERT INTO KeyRow VALUES (1,'a','factory'),(2,'b','factory');");
    Make(false);
    // The delete clears whatever rows the first start left, so that the user's database holds
    // exactly one key, which the factory has as well but with another value.
    Sql(Preset() + "/Default/Sys.db", "DELETE FROM KeyRow; INSERT INTO KeyRow VALUES (1,'a','user');");
    m_pManager.reset();

    fs::create_directories(m_strFlag);
    // The first start may have asked the host too; only the questions of the recovery start are to
    // be compared.
    m_Host->Interface().m_vecAsked.clear();
    Make(false);
    EXPECT_FALSE(fs::exists(m_strFlag));
    EXPECT_EQ(m_Host->Interface().m_vecAsked, (std::vector<std::string>{"probes", "ips"}));
    // The merge goes by the key (K1, K2): (1, a) exists and keeps the value "user", while (2, b)
    // is missing and comes in from the factory.
    EXPECT_EQ(Sql(Preset() + "/Default/Sys.db", "SELECT K1, K2, Value FROM KeyRow ORDER BY K1;"), "1|a|user\n2|b|factory\n");

    m_pManager.reset();
    m_Host->Interface().m_vecAsked.clear();
    Make(false);
    // The marker was used up by the start before, so this one does not ask the host for
    // increments.
    EXPECT_TRUE(m_Host->Interface().m_vecAsked.empty());
}

// Does not use Make, which insists that the start succeeds. The added probe gives the recovery
// upgrade something to import and so something to fail at.
TEST_F(PresetRecoveryTest, FailedRecoveryUpgradeFailsTheStart)
{
    fs::create_directories(m_strFlag);
    m_Host->Interface().m_bProbeIncrement = true;
    m_Host->Interface().m_vecProbesAdded = {1};
    UPresetConfig::Instance()->SetServiceFactory(new TestFactory(&m_Log));
    // Scripted services answer every import false from the start.
    struct FailingFactory : TestFactory
    {
        using TestFactory::TestFactory;
        void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
        {
            TestFactory::CreateServices(out, p_parent);
            // out[0] is "Meas", the first service TestFactory creates; "Sys" keeps answering true.
            // One refusing service is enough to fail the upgrade.
            static_cast<ScriptedService*>(out[0])->m_bAnswer = false;
        }
    };
    UPresetConfig::Instance()->SetServiceFactory(new FailingFactory(&m_Log));
    m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
    m_Asserts.Clear();
    EXPECT_FALSE(m_pManager->Initialize());
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"b_ret"});
    // The marker is consumed even when the upgrade it asked for fails.
    EXPECT_FALSE(fs::exists(m_strFlag));
}

// The packer is taken away only after the start, so the failure lies in the messages themselves.
// Each one reports once and gives up before it reaches a service, hence the count of two and the
// empty log.
TEST_F(PresetManagerPackageTest, WithoutPackerPackageMessagesFailWithAReportAndTouchNoService)
{
    Make(true);
    UPresetConfig::Instance()->SetPacker(nullptr);
    m_Asserts.Clear();
    UPresetExportAllMsg exported;
    EXPECT_FALSE(Export(PRESET_MSG_EXPORT_ALL, exported));
    UPresetImportAllMsg imported;
    imported.m_strPath = Package();
    EXPECT_EQ(Send(PRESET_MSG_IMPORT_ALL, &imported), 0);
    EXPECT_EQ(m_Asserts.Count(), 2u);
    EXPECT_TRUE(m_Log.empty());
}

namespace
{
// Lists the manager's own exam-mode service before two scripted ones, as a
// host's factory may.
class ExamModeListingFactory : public UPresetServiceFactory
{
public:
    explicit ExamModeListingFactory(std::vector<std::string>* p_log) : m_pLog(p_log) {}
    void CreateServices(std::vector<UPresetService*>& out, UObject* p_parent) override
    {
        // The manager is the parent and must already have its exam-mode service as a child when it
        // asks for the list. Coming first, that service makes a new exam mode before the others
        // are told to copy it.
        out.push_back(static_cast<UPresetService*>(p_parent->ChildWithId(EXAM_MODE_SERVICE_ID)));
        out.push_back(new ScriptedService(p_parent, kMeasId, "Meas", true, m_pLog));
        out.push_back(new ScriptedService(p_parent, kSysId, "Sys", false, m_pLog));
    }

private:
    std::vector<std::string>* m_pLog;
};

// Notes the published messages it subscribed to.
class Listener : public UObject
{
public:
    // The subscription lasts as long as the object: the destructor ends it, so no message is
    // delivered to a listener that is gone.
    Listener() : UObject(nullptr, 0) { SubscribeMessage(1781); }
    ~Listener() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* p_msg) override { m_vecSeen.push_back(p_msg->Message); }
    std::vector<int> m_vecSeen;
};

const UGUID kAbd = GenerateStdGUID("ADULT_ABD_EXAM");
const UGUID kCarotid = GenerateStdGUID("CAROTID_EXAM");
const UGUID kImt = GenerateStdGUID("IMT_EXAM");
const UGUID kGyn = GenerateStdGUID("GYN_EXAM");

// Builds one row of the release matrix: the exam mode, the probe it belongs to and its position
// there.
UExamMode2Probe Place(const UGUID& mode, int n_probe, int n_position)
{
    UExamMode2Probe place;
    place.SetData(mode, n_probe, n_position);
    return place;
}

// A manager whose list holds the real exam-mode service, started from the
// configuration files of a host of its own.
class PresetManagerExamModeTest : public MainTaskTest
{
protected:
    // Everything the start reads has to be ready before Initialize: the versions, the two XML
    // files, the parts held by UPresetConfig and the release matrix.
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pHost = new ExamHostInterface(m_Folder.Path(), nullptr);
        for (const char* title : {"Config", "Meas", "Sys"})
            m_pHost->m_vecVersions.emplace_back(title);
        UPresetVersion exam_version("ExamMode");
        exam_version.Set(3);
        m_pHost->m_vecVersions.push_back(exam_version);
        m_pHost->m_strAppFieldFile = WriteCheckedXml(m_Folder.File("appfield.xml"), kAppFields);
        m_pHost->m_strExamModeFile = WriteCheckedXml(m_Folder.File("exammode.xml"), ExamModes(kFourModes));
        UPresetConfig* config = UPresetConfig::Instance();
        config->SetInterface(m_pHost);
        config->SetInitFactory(new FakeInitFactory(&m_Counts));
        config->SetPacker(new FakePresetPacker(&m_Counts));
        config->SetFilter(new FakeExamModeFilter(&m_Counts));
        config->SetServiceFactory(new ExamModeListingFactory(&m_Log));
        // The exam-mode configuration is a singleton, whereas m_Matrix lives only as long as this
        // fixture. The earlier interface is kept so that TearDown can put it back.
        m_pPreviousMatrix = UExamModeConfigMng::GetInstance()->GetInterface();
        // Two probes with two exam modes each, the positions counted from 0 for each probe.
        m_Matrix.m_vecMap = {Place(kAbd, 1, 0), Place(kCarotid, 1, 1), Place(kImt, 2, 0), Place(kGyn, 2, 1)};
        m_Matrix.m_vecListed = {kAbd, kCarotid, kImt, kGyn};
        UExamModeConfigMng::GetInstance()->RegisteInterface(&m_Matrix);
        m_pManager = std::make_unique<UPresetServiceManager>(nullptr, PRESET_SERVICE_MANAGER_ID);
        ASSERT_TRUE(m_pManager->Initialize());
        m_Log.clear();
    }
    void TearDown() override
    {
        // The manager goes while the configuration it works with still exists; the matrix is
        // handed back last, when neither needs it any more.
        m_pManager.reset();
        UPresetConfig::UnInstance();
        UExamModeConfigMng::GetInstance()->RegisteInterface(m_pPreviousMatrix);
        MainTaskTest::TearDown();
    }
    ScriptedService& Scripted(int n_id) { return *static_cast<ScriptedService*>(m_pManager->GetService(n_id)); }
    long long Send(int n_msg, void* p_record)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, n_msg, 0,
                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(p_record)));
    }
    // GetIncExamMode returns the modes the manager does not have yet, so an empty answer means
    // that this one is known.
    bool Known(const UGUID& mode) { return m_pManager->GetIncExamMode({mode}).empty(); }

    ScopedLargeBufPools m_Pools;
    TempFolder m_Folder;
    PresetHostCounts m_Counts;
    ExamHostInterface* m_pHost = nullptr;
    FakeReleaseMatrix m_Matrix;
    UExamModeConfigInterface* m_pPreviousMatrix = nullptr;
    ScopedAssertRecorder m_Asserts;
    RecordingNotify m_Notify;
    std::vector<std::string> m_Log;
    std::unique_ptr<UPresetServiceManager> m_pManager;
};
} // namespace

// A new exam mode exists in all services or in none: when one of them cannot copy it, the manager
// deletes it everywhere.
TEST_F(PresetManagerExamModeTest, NewExamModeReachesEveryServiceOrIsDeletedAgain)
{
    // A new exam mode takes the image parameters of the current one.
    auto& exam_modes = static_cast<UExamModeService&>(*m_pManager->GetService(EXAM_MODE_SERVICE_ID));
    UImageParameterPersist basic(IP_STATUS_NORMAL, IP_BASIC);
    basic.SetData("IPA", "Basic", 1, kAbd, kAbd);
    ASSERT_TRUE(exam_modes.AddIP(basic));
    UPresetNewExamModeMsg msg;
    msg.m_strName = "My carotid";
    msg.m_nProbe = 1;
    msg.m_source = kCarotid;
    msg.m_notifier = UPresetNotifier(&m_Notify, 1);
    ASSERT_NE(Send(PRESET_MSG_NEW_EXAM_MODE, &msg), 0);
    // Kept apart because the record is copied for the failing attempt, and this first mode must
    // still be known after that one has been rolled back.
    const UGUID made = msg.m_newExamMode;
    EXPECT_TRUE(Known(made));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:CopyExamMode", "Sys:CopyExamMode"}));
    // One step of 100 / (4 services + 1) for the exam-mode service and one
    // for each other service.
    ASSERT_EQ(m_Notify.m_Reports.size(), 4u);
    // The list holds the scene service, the exam-mode service, "Meas" and "Sys", so a step is 100
    // / 5 = 20. Four reports make 80; this message does not report the remaining fifth.
    for (const auto& r : m_Notify.m_Reports)
        EXPECT_EQ(r.done, 20.0);

    m_Log.clear();
    Scripted(kSysId).m_bAnswer = false;
    UPresetNewExamModeMsg failing = msg;
    failing.m_strName = "Another";
    EXPECT_EQ(Send(PRESET_MSG_NEW_EXAM_MODE, &failing), 0);
    EXPECT_FALSE(Known(failing.m_newExamMode));
    // The delete goes to both services, also to "Sys", whose copy failed, so a half-finished copy
    // would be removed as well.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:CopyExamMode", "Sys:CopyExamMode", "Meas:DeleteExamMode 1",
                                               "Sys:DeleteExamMode 1"}));
    EXPECT_TRUE(Known(made));
}

TEST_F(PresetManagerExamModeTest, NewImageParameterIsAnnouncedOnceEveryServiceHasIt)
{
    // Must exist before the message is sent, since it records only what is published while it is
    // subscribed.
    Listener listener;
    UPresetNewIPMsg msg;
    msg.m_strCaption = "Bright";
    msg.m_nProbe = 1;
    msg.m_examMode = kAbd;
    ASSERT_NE(Send(PRESET_MSG_NEW_IP, &msg), 0);
    EXPECT_FALSE(msg.m_strNewId.empty());
    EXPECT_EQ(m_Log, (std::vector<std::string>{"Meas:NewIP", "Sys:NewIP"}));
    // A single entry: the announcement is made once for the new image parameter, not once per
    // service.
    EXPECT_EQ(listener.m_vecSeen, std::vector<int>{1781});
}

// Both packaged exam modes are already present, so the question is due whenever one is set.
TEST_F(PresetManagerExamModeTest, ExamModeImportAsksBeforeOverwritingAndCodesWhatItImported)
{
    UPresetExportExamModeMsg exported;
    exported.m_strPath = m_Folder.File("modes.pdp");
    exported.m_vecExamModes = {kAbd, kGyn};
    ASSERT_NE(Send(PRESET_MSG_EXPORT_EXAM_MODE, &exported), 0);
    UPresetHeader header;
    ASSERT_TRUE(UPresetConfig::Instance()->GetPacker()->GetHeader(exported.m_strPath, header));
    EXPECT_EQ(header.GetTitle(), "$ExamMode$");

    const OverwriteCase cases[] = {
        {"keep what exists", true, false, false},
        {"overwrite", true, true, true},
        {"no question", false, false, true},
    };
    for (const OverwriteCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_Log.clear();
        UPresetImportExamModeMsg imported;
        imported.m_strPath = exported.m_strPath;
        c.Arm(imported);
        EXPECT_NE(Send(PRESET_MSG_IMPORT_EXAM_MODE, &imported), 0);
        c.ExpectOutcome(imported);
        // The 2 stands for both packaged modes. If overwriting is declined nothing is left to
        // import, and the services are not called at all.
        EXPECT_EQ(m_Log, c.imports ? (std::vector<std::string>{"Meas:ImportExamMode 2", "Sys:ImportExamMode 2"})
                                   : std::vector<std::string>{});
    }
}

TEST_F(PresetManagerExamModeTest, FactoryLoadOfAnExamModeServiceTakesTheStandardExamModes)
{
    UPresetNotifier notifier;
    EXPECT_TRUE(m_pManager->LoadFactory(kMeasId, notifier));
    // All four exam modes of the configuration are handed over, where the fixture without the
    // exam-mode service passes an empty list.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:ImportExamMode 4"});
    EXPECT_EQ(Scripted(kMeasId).m_strLastFolder, m_Folder.Path() + "/factory");
}

// A service keyed by exam mode depends on the modes its rows refer to, so its module package
// contains the exam-mode database too. What the import does with it depends on whether modes are
// new and on the service's code.
TEST_F(PresetManagerExamModeTest, ModuleOfAnExamModeServiceCarriesTheExamModesAlong)
{
    auto& exam_modes = static_cast<UExamModeService&>(*m_pManager->GetService(EXAM_MODE_SERVICE_ID));
    UImageParameterPersist basic(IP_STATUS_NORMAL, IP_BASIC);
    basic.SetData("IPA", "Basic", 1, kAbd, kAbd);
    ASSERT_TRUE(exam_modes.AddIP(basic));
    UPresetExportModuleMsg exported;
    exported.m_strPath = m_Folder.File("meas.pdp");
    exported.m_nServiceId = kMeasId;
    ASSERT_NE(Send(PRESET_MSG_EXPORT_MODULE, &exported), 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:Export"});
    // The exam-mode database went into the package with the service's own.
    const std::string work = m_Folder.Path() + "/temp";
    // The work folder still holds what was packed, so the file can be looked for there instead of
    // opening the package.
    EXPECT_TRUE(std::filesystem::exists(work + "/ExamMode.db"));

    // Nothing in the package is new here: the service imports its own file.
    std::filesystem::remove_all(work);
    m_Log.clear();
    UPresetImportModuleMsg imported;
    imported.m_strPath = exported.m_strPath;
    imported.m_nServiceId = kMeasId;
    EXPECT_NE(Send(PRESET_MSG_IMPORT_MODULE, &imported), 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:Import"});

    // A service whose code has bit 0 takes the package's exam modes instead.
    Scripted(kMeasId).SetCode(1);
    m_Log.clear();
    EXPECT_NE(Send(PRESET_MSG_IMPORT_MODULE, &imported), 0);
    // The same package and the same record as before: only the code has changed, and it turns the
    // plain import into one of the four packaged exam modes.
    EXPECT_EQ(m_Log, std::vector<std::string>{"Meas:ImportExamMode 4"});
}
