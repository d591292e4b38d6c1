// Several programs open one archive at the same moment, as the storage
// service and the launcher do at a first start: a new archive, and one that
// a tool had set to the rollback journal. Every open succeeds without a
// warning or error in its log, and the file is left with write-ahead logging
// and the whole schema. An open that meets a tool's write lock waits for it.

#include "ArchiveTestSupport.h"
#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "ConversingProgram.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPatientArchiveTables.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Generous: an open that takes this long has hung.
constexpr int kOpenAnswerMs = 60000;
// Opens in all for each number of programs.
constexpr int kOpens = 1000;

// What a connection of its own reads of the archive that every program has
// closed: its journal mode and the schema version the archive writes last.
struct OpenedArchiveFacts {
    std::string strJournalMode;
    std::int32_t nSchemaVersion = -1;
};

OpenedArchiveFacts ReadFacts(const std::string& db_file)
{
    OpenedArchiveFacts facts;
    UDBSession session;
    if (!session.OpenDatabase(db_file.c_str()))
        return facts;
    // The version first: the read finds the write-ahead log the mode then
    // names.
    if (UDBRecordSet* rows = session.ExecQuery("PRAGMA user_version;"))
        facts.nSchemaVersion = rows->ReadInt(0, -1);
    session.Finalize();
    if (UDBRecordSet* rows = session.ExecQuery("PRAGMA journal_mode;"))
        facts.strJournalMode = rows->ReadString(0, "");
    session.Finalize();
    return facts;
}

enum class Start { New, RollbackJournal };

struct OpenRaceCase {
    int nPrograms;
    Start start;
};

std::string NameOf(const OpenRaceCase& c)
{
    return std::to_string(c.nPrograms) + " programs, " +
           (c.start == Start::New ? "a new archive" : "an archive sqlite3 set to the rollback journal");
}

} // namespace

TEST(ArchiveOpenRace, ProgramsOpeningOneArchiveAtOnceAllSucceed)
{
    // In memory: the opens sync their files, which is not what is tried.
    TempFolder folder(TempFolder::Place::Memory);
    // The archive a tool set to the rollback journal, copied for each round.
    const std::string rollback = folder.File("rollback");
    {
        UPatientArchives made(rollback.c_str(), true, nullptr);
        ASSERT_TRUE(made.IsOpen());
    }
    const std::string rollback_db = rollback + "/" + UPatientArchives::s_szDBFileName;
    ASSERT_EQ(Sql(rollback_db, "PRAGMA journal_mode=DELETE;"), "delete\n");
    ASSERT_EQ(ReadFacts(rollback_db).strJournalMode, "delete");

    const OpenRaceCase cases[] = {{2, Start::New}, {3, Start::New}, {8, Start::New},
                                  {2, Start::RollbackJournal}, {3, Start::RollbackJournal}, {8, Start::RollbackJournal}};
    for (const OpenRaceCase& c : cases) {
        SCOPED_TRACE(NameOf(c));
        std::vector<std::unique_ptr<ConversingProgram>> programs;
        for (int p = 0; p < c.nPrograms; ++p) {
            programs.push_back(std::make_unique<ConversingProgram>(std::vector<std::string>{BRISK_ARCHIVE_OPEN_CHILD}));
            ASSERT_TRUE(programs.back()->Started());
        }
        const int rounds = (kOpens + c.nPrograms - 1) / c.nPrograms;
        int opens = 0;
        std::vector<std::string> failures;
        for (int round = 0; round < rounds; ++round) {
            const std::string archive = folder.File("round" + std::to_string(round));
            const std::string db = archive + "/" + UPatientArchives::s_szDBFileName;
            if (c.start == Start::RollbackJournal) {
                ASSERT_EQ(::mkdir(archive.c_str(), 0700), 0);
                std::filesystem::copy_file(rollback_db, db);
                ASSERT_EQ(::chmod(db.c_str(), 0600), 0);
            }
            // Each program opens as soon as it reads the line: all at once.
            for (auto& program : programs)
                ASSERT_TRUE(program->Say(archive));
            for (auto& program : programs) {
                std::string answer;
                ASSERT_TRUE(program->ReadLine(answer, kOpenAnswerMs)) << "round " << round << ": no answer";
                ++opens;
                if (answer != "ok")
                    failures.push_back("round " + std::to_string(round) + ": " + answer);
            }
            const OpenedArchiveFacts facts = ReadFacts(db);
            if (facts.strJournalMode != "wal" || facts.nSchemaVersion != UPatientArchiveTables::kSchemaVersion)
                failures.push_back("round " + std::to_string(round) + ": left in journal mode " +
                                   facts.strJournalMode + ", schema " + std::to_string(facts.nSchemaVersion));
            std::error_code ec;
            std::filesystem::remove_all(archive, ec);
        }
        EXPECT_GE(opens, kOpens);
        // The first few say why.
        const std::size_t failed = failures.size();
        failures.resize(std::min<std::size_t>(failed, 5));
        EXPECT_EQ(failures, std::vector<std::string>{}) << failed << " of " << opens << " opens failed or logged";
        for (auto& program : programs) {
            program->CloseInput();
            ASSERT_TRUE(program->Ended(kOpenAnswerMs));
            EXPECT_TRUE(WIFEXITED(program->Status()) && WEXITSTATUS(program->Status()) == 0) << program->Status();
        }
    }
}

// A tool holds the write lock of an archive in the rollback journal when the
// archive is opened: the switch to write-ahead logging meets it at once (the
// engine does not wait there), waits for the tool's write as any write of
// the archive waits, and then succeeds.
TEST(ArchiveOpenRace, AnOpenWaitsForAToolsWriteOnAnArchiveInTheRollbackJournal)
{
    TempFolder folder;
    {
        UPatientArchives made(folder.Path().c_str(), true, nullptr);
        ASSERT_TRUE(made.IsOpen());
    }
    const std::string db = folder.File(UPatientArchives::s_szDBFileName);
    ASSERT_EQ(Sql(db, "PRAGMA journal_mode=DELETE;"), "delete\n");
    ConversingProgram tool({"sqlite3", "-batch", db});
    ASSERT_TRUE(tool.Started());
    ASSERT_TRUE(tool.Say("BEGIN IMMEDIATE; SELECT 'held';"));
    std::string line;
    ASSERT_TRUE(tool.ReadLine(line, synctest::kMustHappenMs));
    ASSERT_EQ(line, "held");

    ScopedCaptureLog log;
    std::future<bool> opened = std::async(std::launch::async, [&]() {
        UPatientArchives archive(folder.Path().c_str(), false, nullptr);
        std::vector<std::int32_t> patients;
        return archive.IsOpen() && archive.GetPatientList(patients);
    });
    // The switch met the tool's lock.
    synctest::WaitUntil(
        [&]() {
            for (const CapturedLine& captured : log.Lines())
                if (captured.text.find("DB_BUSY") != std::string::npos &&
                    captured.text.find("journal_mode=WAL") != std::string::npos)
                    return true;
            return false;
        },
        "the switch to write-ahead logging meets the tool's write lock");
    EXPECT_TRUE(synctest::StillBlocked(opened)) << "the open waits for the tool";
    ASSERT_TRUE(tool.Say("COMMIT;"));
    EXPECT_TRUE(synctest::Finish(opened, "the open after the tool's write"));
    tool.CloseInput();
    ASSERT_TRUE(tool.Ended(synctest::kMustHappenMs));
    for (const CapturedLine& captured : log.LinesOf("brisk.archive"))
        ADD_FAILURE() << captured.text;
    EXPECT_EQ(Sql(db, "PRAGMA journal_mode; PRAGMA user_version;"),
              "wal\n" + std::to_string(UPatientArchiveTables::kSchemaVersion) + "\n");
}
