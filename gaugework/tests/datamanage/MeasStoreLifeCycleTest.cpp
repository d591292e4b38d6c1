// The process-wide holder of the working database and the load and save of
// a whole store between a store file and a working database; sqlite3 reads
// and writes the files.
//
// The holder cannot be emptied once a database was registered. Tests that
// register put a fresh empty database back before they end, and no test
// here or elsewhere in this program relies on the holder being empty, only
// the first-use and process-end tests, which run in a fresh child process.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "FirstUseRace.h"
#include "MeasDefFixture.h"
#include "SqliteFileTestSupport.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataServiceInit.h"
#include "UMeasUpdateDataInit.h"
#include "UMeasDataManager.h"
#include "WorkingDbTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace working_test;

namespace
{

// Used in two ways: as the .schema output expected of a new store, and as the script from which
// tests build store files by hand, adding their own rows and user_version.
std::string StoreSchema() { return ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/store.schema"); }

// A working database that notes its own end and what the holder answered then.
class TrackedDB : public UDBMeasManage
{
public:
    explicit TrackedDB(std::vector<std::string>* p_events, const std::string& str_name)
        : UDBMeasManage(UMeasPatientInfoDataDef()), m_pEvents(p_events), m_strName(str_name)
    {
    }
    ~TrackedDB() override
    {
        // The holder is asked from within the destructor. If it deleted the old database before it
        // took the new pointer, it would still answer with this object, and the event would read
        // "deleted while current".
        const bool b_still_current = UMeasDataManager::Instance()->GetCurMeasDB() == this;
        m_pEvents->push_back(m_strName + (b_still_current ? " deleted while current" : " deleted"));
    }

private:
    std::vector<std::string>* m_pEvents;
    std::string m_strName;
};

// A working database that leaves a file behind when it is deleted.
class MarkingDB : public UDBMeasManage
{
public:
    explicit MarkingDB(std::string str_path) : UDBMeasManage(UMeasPatientInfoDataDef()), m_strPath(std::move(str_path))
    {
    }
    // A file outlives the process, so a parent can see that its child ran this destructor. The
    // stream is a temporary that is closed at the end of the statement, so the text is written
    // before the process goes on ending.
    ~MarkingDB() override { std::ofstream(m_strPath) << "gone"; }

private:
    std::string m_strPath;
};

class MeasStoreLifeCycleTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the handler creator is in
        // place only while the base fixture is set up.
        MeasDefFixture::SetUp();
        m_pCreator = std::make_unique<ScopedCreator>(&MakeRecordingHandler);
    }
    void TearDown() override
    {
        m_pCreator.reset();
        // An upgrade here reads the update table under this configuration;
        // it is not left to later tests.
        UMeasUpdateDataInit::ResetForTesting();
        MeasDefFixture::TearDown();
    }

    // Stores one value under the fixed qualifier "Loc=Left". A failed ASSERT in a helper returns
    // from the helper alone, so the calling test carries on after it.
    static void Save(UDBMeasManage& db, int32_t n_item, int32_t n_index, float f_value)
    {
        UUnivMeasData data = ValueRecord(n_item, "Loc=Left", n_index, f_value);
        ASSERT_TRUE(db.SaveData(&data, false, nullptr));
    }

    // Held by pointer so that SetUp and TearDown decide when the creator comes and goes, not the
    // fixture's own construction and destruction.
    std::unique_ptr<ScopedCreator> m_pCreator;
};
} // namespace

TEST(MeasDataManagerTest, TheInstanceIsMadeOnceWhenManyThreadsAskFirst)
{
    // In this style the child starts the test program anew and runs this one test, so the instance
    // has not been made yet, whatever earlier tests in the parent did.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's findings reach the parent through the exit code, so the checks are folded into
    // one flag: a pointer was returned, later calls return the same one, and no database is
    // registered yet. _Exit leaves without running the process-end destructors, which keeps them
    // out of the result.
    EXPECT_EXIT(
        {
            UMeasDataManager* p = FirstUseFromManyThreads([] { return UMeasDataManager::Instance(); });
            const bool b_ok = p != nullptr && p == UMeasDataManager::Instance() && p->GetCurMeasDB() == nullptr;
            std::_Exit(b_ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The file a process's child marks, by the process id of the parent.
std::string MarkerOf(pid_t n_parent)
{
    // The process id in the name keeps test programs that run side by side from sharing a marker.
    return std::string(TEST_BINARY_DIR) + "/deleted-at-exit-" + std::to_string(n_parent);
}

TEST(MeasDataManagerTest, TheRegisteredDatabaseIsDeletedAtProcessEnd)
{
    // The child runs this test afresh as a new program: it finds the
    // parent's file by the parent's process id.
    const std::string str_marker = MarkerOf(getpid());
    // A marker left by an earlier run would let the test pass without a deletion. The child runs
    // this line as well, but with its own process id, so it does not touch the parent's marker.
    std::filesystem::remove(str_marker);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            UMeasDataManager::Instance()->RegisterMeasDB(new MarkingDB(MarkerOf(getppid())));
            std::exit(0); // runs the process-end destructors
        },
        ::testing::ExitedWithCode(0), "");
    // EXPECT_EXIT has waited for the child to end, so the marker is complete if the destructor
    // ran.
    EXPECT_EQ(ReadWholeFile(str_marker), "gone");
    std::filesystem::remove(str_marker);
}

// Registering hands the raw pointer over to the holder, which deletes it when another database
// takes its place. The events vector records when that happens.
TEST_F(MeasStoreLifeCycleTest, RegisteringKeepsTheSameDatabaseAndDeletesAReplacedOne)
{
    std::vector<std::string> events;
    UMeasDataManager* p_manager = UMeasDataManager::Instance();
    EXPECT_EQ(p_manager, UMeasDataManager::Instance());

    auto* p_first = new TrackedDB(&events, "first");
    p_manager->RegisterMeasDB(p_first);
    EXPECT_EQ(p_manager->GetCurMeasDB(), p_first);
    // The same pointer again must not count as a replacement: deleting the old database would
    // delete the one just registered.
    p_manager->RegisterMeasDB(p_first);
    EXPECT_TRUE(events.empty()) << "registering it again keeps it alive";
    Save(*p_first, 6001, 0, 1.0F); // still usable: ASan reports a use after free

    auto* p_second = new TrackedDB(&events, "second");
    p_manager->RegisterMeasDB(p_second);
    EXPECT_EQ(p_manager->GetCurMeasDB(), p_second);
    // The plain text "first deleted" also shows the order: the second database was already current
    // when the destructor of the first ran. From here on p_first dangles and must not be used.
    EXPECT_EQ(events, std::vector<std::string>{"first deleted"});

    // Leave an empty database of no note registered (see the file comment).
    p_manager->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
    // The second database has to be gone before the test returns, because its destructor writes to
    // the local events vector.
    EXPECT_EQ(events, (std::vector<std::string>{"first deleted", "second deleted"}));
    EXPECT_NE(p_manager->GetCurMeasDB(), nullptr);
}

TEST_F(MeasStoreLifeCycleTest, AStoreSavedAndLoadedBackHoldsTheSameRows)
{
    UDBMeasManage source{UMeasPatientInfoDataDef()};
    Save(source, 6001, 0, 1.5F);
    Save(source, 6001, 1, 2.5F);
    Save(source, 6002, 0, 3.5F);
    // An analysis text is saved as well, so that the round trip covers the MeasAnalysis table and
    // not just the measured values.
    ASSERT_TRUE(source.SaveAnalysisData("finding", "6001", "Loc=Left"));
    const std::string str_file = m_folder.File("exam.db");
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(&source, str_file.c_str()));
    EXPECT_EQ(SqliteCli(str_file, "PRAGMA user_version; PRAGMA integrity_check;"), "10020\nok\n");
    // Ordering by rowid shows the rows in the order in which they were written to the file, which
    // here is the order of the Save calls.
    EXPECT_EQ(SqliteCli(str_file, "SELECT ItemId, Qualifier, MeasSequence, Value FROM MeasData ORDER BY rowid;"),
              "6001|Loc=Left|0|1.5000000\n6001|Loc=Left|1|2.5000000\n6002|Loc=Left|0|3.5000000\n");

    UDBMeasManage target{UMeasPatientInfoDataDef()};
    // Item 7001 is in the target but not in the file, so a load that merged the rows instead of
    // replacing them would leave it behind.
    Save(target, 7001, 0, 9.0F);
    ASSERT_TRUE(UMeasDBTransfer::LoadMeasData(&target, str_file.c_str(), false));
    // Rows gives its entries as qualifier, colon, index, equals sign and value text, so value 1.5
    // at index 0 reads "Loc=Left:0=1.5000000".
    EXPECT_EQ(Rows(target, 6001), (std::vector<std::string>{"Loc=Left:0=1.5000000", "Loc=Left:1=2.5000000"}));
    EXPECT_EQ(Rows(target, 6002), std::vector<std::string>{"Loc=Left:0=3.5000000"});
    EXPECT_TRUE(Rows(target, 7001).empty()) << "the file's tables replace the working ones";
    std::string str_value;
    EXPECT_TRUE(target.GetAnalysisData(str_value, "6001", "Loc=Left"));
    EXPECT_EQ(str_value, "finding");
}

TEST_F(MeasStoreLifeCycleTest, LoadingAMissingFileLeavesAnEmptyCurrentStoreThere)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    // The working database starts with a value and an analysis text, so its being empty afterwards
    // is the work of the load.
    Save(db, 6001, 0, 1.0F);
    ASSERT_TRUE(db.SaveAnalysisData("x", "6001", ""));
    const std::string str_file = m_folder.File("new-exam.db");
    ASSERT_FALSE(std::filesystem::exists(str_file));
    // A missing file is no failure: the load creates it with the current tables and version,
    // reports success, and leaves the working database as empty as the new file.
    EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), false));
    ASSERT_TRUE(std::filesystem::exists(str_file));
    EXPECT_EQ(SqliteCli(str_file, "PRAGMA user_version; SELECT COUNT(*) FROM MeasData; SELECT COUNT(*) FROM MeasAnalysis;"),
              "10020\n0\n0\n");
    EXPECT_EQ(SqliteCli(str_file, ".schema"), StoreSchema());
    EXPECT_TRUE(Rows(db, 6001).empty());
    EXPECT_FALSE(db.HasDataInDB());
}

TEST_F(MeasStoreLifeCycleTest, FilesOfAnotherMachineOrVersionStillLoadAndBadFilesKeepTheWorkingRows)
{
    struct Case
    {
        const char* szName;
        std::string strScript;
        bool bLoads;
    };
    const std::string str_row = "INSERT INTO MeasData(ItemId, Qualifier, MeasSequence, Value, ValueType) "
                                "VALUES (6002,'',0,'4.0000000',0);";
    // The broken schema is the golden one with a column cut out. If the searched text is no longer
    // in the golden schema, replace throws on the position that find returns, so the case cannot
    // go on with an intact table unnoticed.
    std::string str_broken = StoreSchema();
    const std::string str_full = "SourceUID ,UserDefine TEXT )";
    str_broken.replace(str_broken.find(str_full), str_full.size(), "SourceUID )");
    // A foreign machine type or a version of 10030, above the current 10020, does not stop a load.
    // A missing column or a file that is no database does. The empty script marks the last of
    // these.
    const std::vector<Case> cases = {
        {"another machine type",
         StoreSchema() + str_row +
             "PRAGMA user_version=10020;"
             "INSERT INTO FileDBVersion VALUES ('OtherMachine',21,'.PID','MeasData',10000);",
         true},
        {"a newer version", StoreSchema() + str_row + "PRAGMA user_version=10030;", true},
        {"a table without a column", str_broken + str_row + "PRAGMA user_version=10020;", false},
        {"not a database", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The case's position in the vector, taken from its address, numbers the file: the second
        // case gets other-1.db. This needs c to be a reference into the vector and not a copy.
        const std::string str_file = m_folder.File(std::string("other-") + std::to_string(&c - cases.data()) + ".db");
        if (c.strScript.empty())
            std::ofstream(str_file) << "this is no store\n";
        else
            SqliteCli(str_file, c.strScript);
        const std::string str_before = ReadWholeFile(str_file);

        UDBMeasManage db{UMeasPatientInfoDataDef()};
        // The working database holds item 6001 and the files hold item 6002, so the item found
        // afterwards tells which of the two stores the database ended up with.
        Save(db, 6001, 0, 1.0F);
        EXPECT_EQ(UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), false), c.bLoads);
        if (c.bLoads)
        {
            EXPECT_TRUE(Rows(db, 6001).empty());
            // The row was inserted with an empty qualifier, so nothing stands before the colon.
            EXPECT_EQ(Rows(db, 6002), std::vector<std::string>{":0=4.0000000"});
        }
        else
        {
            EXPECT_EQ(Rows(db, 6001), std::vector<std::string>{"Loc=Left:0=1.0000000"});
            EXPECT_TRUE(Rows(db, 6002).empty());
        }
        // None of these files is this release's to rewrite.
        EXPECT_EQ(ReadWholeFile(str_file), str_before);
    }
}

// The rows load in the same way in all three cases; what differs is whether the calculation
// handler is called. It is called once, when the check is asked for on the main task, and a worker
// thread skips it without failing the load.
TEST_F(MeasStoreLifeCycleTest, TheCalculationMethodCheckRunsOnlyWhenAskedOnTheMainTask)
{
    UDBMeasManage source{UMeasPatientInfoDataDef()};
    Save(source, 6001, 0, 1.5F);
    const std::string str_file = m_folder.File("exam.db");
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(&source, str_file.c_str()));

    struct Case
    {
        const char* szName;
        bool bCheck;
        bool bWorker;
        std::vector<std::string> vecCalls;
    };
    const std::vector<Case> cases = {
        {"main task, checked", true, false, {"CheckCalcMethod false"}},
        {"main task, unchecked", false, false, {}},
        {"worker thread, checked", true, true, {}},
    };
    for (const Case& c : cases)
    {
        UDBMeasManage db{UMeasPatientInfoDataDef()};
        // Cleared after the database is built, so that calls made during its construction are not
        // counted.
        Log().calls.clear();
        bool b_loaded = false;
        // The thread is joined at once, so b_loaded is read after the load has ended. Its one
        // purpose is to run the load off the main task.
        if (c.bWorker)
            std::thread([&] { b_loaded = UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), c.bCheck); }).join();
        else
            b_loaded = UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), c.bCheck);
        EXPECT_TRUE(b_loaded) << c.szName;
        EXPECT_EQ(Rows(db, 6001), std::vector<std::string>{"Loc=Left:0=1.5000000"}) << c.szName;
        EXPECT_EQ(Log().calls, c.vecCalls) << c.szName;
    }

    // Without a handler there is nothing to check.
    UDBMeasManage::m_pCalculatorCreator = nullptr;
    UDBMeasManage bare{UMeasPatientInfoDataDef()};
    Log().calls.clear();
    EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(&bare, str_file.c_str(), true));
    EXPECT_TRUE(Log().calls.empty());
}

// A current file of this machine is read without the check's connection of
// its own; every file loads, logs and ends as if that check had run first.
TEST_F(MeasStoreLifeCycleTest, LoadingLogsAndLeavesEachFileAsItsCheckAlone)
{
    struct Case
    {
        const char* szName;
        std::string strScript;
    };
    const std::string str_row = "INSERT INTO MeasData(ItemId, Qualifier, MeasSequence, Value, ValueType) "
                                "VALUES (6002,'',0,'4.0000000',0);";
    const std::string str_version =
        "INSERT INTO FileDBVersion VALUES ('" + UMeasDataServiceInit::MachineType() + "',21,'.PID','MeasData',10000);";
    const std::vector<Case> cases = {
        {"current, this machine", StoreSchema() + str_row + str_version + "PRAGMA user_version=10020;"},
        {"current, no version row", StoreSchema() + str_row + "PRAGMA user_version=10020;"},
        {"current, another machine",
         StoreSchema() + str_row +
             "INSERT INTO FileDBVersion VALUES ('OtherMachine',21,'.PID','MeasData',10000);"
             "PRAGMA user_version=10020;"},
        {"current, no version table",
         StoreSchema() + str_row + "DROP TABLE FileDBVersion; PRAGMA user_version=10020;"},
        {"older", StoreSchema() + str_row + str_version + "PRAGMA user_version=10010;"},
    };
    // Turns the captured lines into plain strings of logger, level and text, so that two runs can
    // be compared as vectors and a difference can be read in the failure message.
    const auto lines_of = [](ScopedCaptureLog& log) {
        std::vector<std::string> vec_lines;
        // The timings of the commits differ from run to run.
        for (const CapturedLine& line : log.Lines())
            if (line.logger != "zuvavir.perf")
                vec_lines.push_back(line.logger + " " + line.level + " " + line.text);
        return vec_lines;
    };
    const std::string str_logger = UMeasDBTransfer::s_szLogger;
    {
        // The upgrade's table is read once per process, reporting then what
        // the configuration lacks: read before either run is compared.
        ScopedAssertRecorder asserts;
        UMeasUpdateDataInit::Instance();
    }
    // The expected result is not written out but measured. For each file the check is run alone,
    // and its log lines and the state in which it leaves the file are kept. Then the file gets its
    // first bytes back, and the load has to produce the same lines and the same file.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        const std::string str_file = m_folder.File("checked-" + std::to_string(&c - cases.data()) + ".db");
        SqliteCli(str_file, c.strScript);
        const std::string str_before = ReadWholeFile(str_file);
        std::vector<std::string> vec_expected{str_logger + " Debug start LoadMeasData"};
        {
            ScopedCaptureLog log;
            {
                // The inner block ends the initializer before the lines are read, so whatever is
                // logged during its destruction is part of the expected lines.
                UMeasDataServiceInit init(str_file.c_str());
                init.InitMeasDB();
            }
            const std::vector<std::string> vec_check = lines_of(log);
            vec_expected.insert(vec_expected.end(), vec_check.begin(), vec_check.end());
        }
        vec_expected.push_back(str_logger + " Debug End LoadMeasData");
        const std::string str_checked = SqliteCli(str_file, "PRAGMA user_version;\n.schema");
        // The schema does not show the rows of FileDBVersion, so the table is dumped separately.
        const std::string str_checked_rows = SqliteCli(str_file, ".dump FileDBVersion");
        // The check may have changed the file, so without this the load would start from a file
        // that was already checked.
        WriteWholeFile(str_file, str_before);

        UDBMeasManage db{UMeasPatientInfoDataDef()};
        Save(db, 6001, 0, 1.0F);
        // Capturing starts after the database has been built and filled, so that lines logged by
        // that work are not compared.
        ScopedCaptureLog log;
        EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), false));
        EXPECT_EQ(lines_of(log), vec_expected);
        EXPECT_TRUE(Rows(db, 6001).empty());
        EXPECT_EQ(Rows(db, 6002), std::vector<std::string>{":0=4.0000000"});
        EXPECT_EQ(SqliteCli(str_file, "PRAGMA user_version;\n.schema"), str_checked);
        EXPECT_EQ(SqliteCli(str_file, ".dump FileDBVersion"), str_checked_rows);
    }
}

TEST_F(MeasStoreLifeCycleTest, LoadsAndSavesAreLoggedAndRefusedSavesLeaveTheFile)
{
    UDBMeasManage db{UMeasPatientInfoDataDef()};
    Save(db, 6001, 0, 1.5F);
    const std::string str_newer = m_folder.File("newer.db");
    SqliteCli(str_newer, StoreSchema() + "PRAGMA user_version=10030;");
    const std::string str_before = ReadWholeFile(str_newer);
    const std::string str_file = m_folder.File("exam.db");

    ScopedCaptureLog log;
    EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(&db, str_file.c_str()));
    // The file has version 10030, newer than this program's 10020. The load accepts such a file,
    // but the save refuses to overwrite it.
    EXPECT_FALSE(UMeasDBTransfer::SaveMeasData(&db, str_newer.c_str()));
    EXPECT_TRUE(UMeasDBTransfer::LoadMeasData(&db, str_file.c_str(), false));
    std::vector<std::string> vec_lines;
    for (const CapturedLine& line : log.LinesOf(UMeasDBTransfer::s_szLogger))
        vec_lines.push_back(line.level + " " + line.text);
    // Three calls give three pairs of lines. The refused save logs the same pair as the one that
    // succeeded, so the return value, not these lines, tells them apart.
    EXPECT_EQ(vec_lines, (std::vector<std::string>{"Debug start SaveMeasData", "Debug End SaveMeasData",
                                                   "Debug start SaveMeasData", "Debug End SaveMeasData",
                                                   "Debug start LoadMeasData", "Debug End LoadMeasData"}));
    EXPECT_EQ(std::string(UMeasDBTransfer::s_szLogger), "zuvavir.application.meas.DB");
    EXPECT_EQ(ReadWholeFile(str_newer), str_before);
    EXPECT_EQ(Rows(db, 6001), std::vector<std::string>{"Loc=Left:0=1.5000000"});

    ScopedAssertRecorder asserts;
    EXPECT_FALSE(UMeasDBTransfer::LoadMeasData(nullptr, str_file.c_str(), true));
    EXPECT_FALSE(UMeasDBTransfer::LoadMeasData(&db, nullptr, true));
    EXPECT_FALSE(UMeasDBTransfer::SaveMeasData(&db, nullptr));
    // The three calls with a null argument are reported by one assert each, and each returns
    // false.
    EXPECT_EQ(asserts.Count(), 3U);
}

TEST_F(MeasStoreLifeCycleTest, AStrategyWithoutAnExamSourceReadsTheRegisteredExam)
{
    // A store of passing values, as a report's temporary store is.
    class PassingStore : public UDBMeasManage
    {
    public:
        PassingStore() : UDBMeasManage(UMeasPatientInfoDataDef()) {}
        // Marks the store as temporary, which is what makes the strategy look for the patient
        // elsewhere.
        bool IsTempDB() override { return true; }
    };
    UMeasPatientInfoDataDef exam;
    exam.m_nPatientKey = 31;
    // The holder takes ownership of this database. Key 31 exists nowhere else in the test, so
    // reading it back proves that the registered exam was the source.
    UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(exam));
    ScopedAssertRecorder asserts;
    PassingStore passing;
    UDataBaseDataStrategy strategy;
    UMeasPatientInfoDataDef info;
    for (UDataBase* p_source : {static_cast<UDataBase*>(&passing), static_cast<UDataBase*>(nullptr)})
    {
        strategy.SetDataSource(p_source);
        // Set back before each call; otherwise the 31 from the first source would hide a second
        // call that fills nothing.
        info.m_nPatientKey = 0;
        strategy.GetPatientInfo(info);
        EXPECT_EQ(info.m_nPatientKey, 31);
    }
    // Both sources, the temporary store and null, raise this assert once, yet the patient data is
    // filled in all the same.
    EXPECT_EQ(CountOf(asserts, "Can not run to here!"), 2);
    UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
}
