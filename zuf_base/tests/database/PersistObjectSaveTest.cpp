#include "CaptureLogOutput.h"
#include "PersistTestSupport.h"
#include "UObjectReader.h"
#include "UPersistObject.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Reaches the private row reader that the session calls.
struct UPersistTestAccess
{
    static bool Get(UPersistObject& obj, UDBSession* p_session) { return obj.Get(p_session); }
};

namespace
{
// Id inserted and updated, Name only updated, Size only inserted.
std::vector<UPersistFieldDef> MixedDefs()
{
    return ExamDefs(false, false);
}

const UTableFieldDef kDocColumns[] = {
    {"Title", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Report", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false},
    {"Picture", DB_FILE_PATH, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kDocTable = {"Doc", kDocColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                             nullptr, nullptr, nullptr, 0};

struct DocData
{
    std::string strTitle;
    std::string strReport;
    std::string strPicture;
};

std::vector<UPersistFieldDef> DocDefs()
{
    DocData d;
    return {
        UPersistFieldDef(&kDocTable, "Title", MemberOffset(d, d.strTitle), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&kDocTable, "Report", MemberOffset(d, d.strReport), DB_FILE_PATH, true, true, -1, false,
                         "main"),
        UPersistFieldDef(&kDocTable, "Picture", MemberOffset(d, d.strPicture), DB_FILE_PATH, true, true, -1, false,
                         "main"),
    };
}

std::string MakeFile(const TempFolder& folder, const std::string& name)
{
    const std::string path = folder.File(name);
    std::ofstream(path) << "content";
    return path;
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}
} // namespace

TEST(PersistObjectSave, EveryTypeRoundTripsThroughTheDatabase)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kAllTypesCreate));
    std::vector<UPersistFieldDef> defs = AllTypesDefs();
    AllTypes in;
    in.bFlag = true;
    in.nShort = -1234;
    in.nInt = 2000000000;
    in.nBig = -9000000000000LL;
    in.fFloat = 0.25f;
    in.dDouble = -1e100;
    in.strText = "line 'one'";
    std::strcpy(in.szChars, "fixed");
    in.SetBlob({0, 1, 2, 250});
    in.guid = UGUID("0123ABCD-4567-89AB-CDEF-0123456789AB");
    in.strFile = "/no/such/file";
    UPersistObject obj(defs.data(), static_cast<int>(defs.size()), &in);
    ASSERT_TRUE(obj.IsNewData());
    ASSERT_TRUE(obj.Save(db.Session()));
    EXPECT_FALSE(obj.IsNewData());
    EXPECT_EQ(obj.GetRowData(), 1);

    // What the file holds, read by the sqlite3 program.
    EXPECT_EQ(db.Cli("SELECT Flag,Short,Int,Big,Fl,Dbl,Txt,Chars,hex(Bin),Guid,Path FROM AllTypes;"),
              "1|-1234|2000000000|-9000000000000|0.25|-1.0e+100|line 'one'|fixed|000102FA|"
              "0123ABCD-4567-89AB-CDEF-0123456789AB|/no/such/file\n");

    AllTypes out;
    UPersistObject back(defs.data(), static_cast<int>(defs.size()), &out);
    UDBRecordSet* rs = db.Manager()->ExecQuery(back.GetSelectSQL(), false);
    ASSERT_NE(rs, nullptr);
    back.Load(rs, false);
    EXPECT_EQ(back.GetRowData(), 1);
    EXPECT_EQ(out.bFlag, in.bFlag);
    EXPECT_EQ(out.nShort, in.nShort);
    EXPECT_EQ(out.nInt, in.nInt);
    EXPECT_EQ(out.nBig, in.nBig);
    EXPECT_EQ(out.fFloat, in.fFloat);
    EXPECT_EQ(out.dDouble, in.dDouble);
    EXPECT_EQ(out.strText, in.strText);
    EXPECT_STREQ(out.szChars, in.szChars);
    EXPECT_EQ(out.Blob(), in.Blob());
    EXPECT_EQ(out.guid, in.guid);
    EXPECT_EQ(out.strFile, in.strFile);
}

TEST(PersistObjectSave, SavesCompileThroughTheStatementIdOnce)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    std::int32_t n_insert_id = -1;
    std::int32_t n_update_id = -1;
    ExamData a{1, "a", 10};
    ExamData b{2, "b", 20};
    UPersistObject first(defs.data(), 3, &a);
    UPersistObject second(defs.data(), 3, &b);
    first.SetStmtID(&n_insert_id, &n_update_id);
    second.SetStmtID(&n_insert_id, &n_update_id);
    std::int32_t* p_ins = nullptr;
    std::int32_t* p_upd = nullptr;
    first.GetStmtID(p_ins, p_upd);
    EXPECT_EQ(p_ins, &n_insert_id);
    EXPECT_EQ(p_upd, &n_update_id);

    ASSERT_TRUE(first.Save(db.Session()));
    EXPECT_NE(n_insert_id, -1);
    const std::int32_t n_kept = n_insert_id;
    EXPECT_NE(db.Manager()->GetStatementFromPool(n_kept), nullptr);
    ASSERT_TRUE(second.Save(db.Session()));
    EXPECT_EQ(n_insert_id, n_kept);
    EXPECT_EQ(first.GetRowData(), 1);
    EXPECT_EQ(second.GetRowData(), 2);
    a.nSize = 11;
    ASSERT_TRUE(first.Update(db.Session()));
    EXPECT_NE(n_update_id, -1);
    b.nSize = 21;
    ASSERT_TRUE(second.Update(db.Session()));
    EXPECT_EQ(db.Cli("SELECT Id,Name,Size FROM Exam ORDER BY rowid;"), "1|a|11\n2|b|21\n");
}

TEST(PersistObjectSave, UpdatesBindTheFieldsMarkedForUpdate)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    std::vector<UPersistFieldDef> defs = MixedDefs();
    ExamData d{1, "first", 10};
    UPersistObject obj(defs.data(), 3, &d);
    ASSERT_TRUE(obj.Save(db.Session()));
    // Name is not inserted.
    EXPECT_EQ(db.Cli("SELECT Id, quote(Name), Size FROM Exam;"), "1|NULL|10\n");
    d.nId = 2;
    d.strName = "second";
    d.nSize = 99;
    ASSERT_TRUE(obj.Update(db.Session()));
    // Name (update only) is written; Size (insert only) is left alone.
    EXPECT_EQ(db.Cli("SELECT Id, quote(Name), Size FROM Exam;"), "2|'second'|10\n");
}

TEST(PersistObjectSave, RowIdsBeyond32BitsHitTheirOwnRow)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    // A decoy at row 1, which a row id cut to 32 bits would hit, and a row
    // at 2^33 so that the next insert gets 2^33 + 1.
    ASSERT_TRUE(db.Exec("INSERT INTO Exam(rowid, Id, Name, Size) VALUES(1, 0, 'decoy', 0);"
                        "INSERT INTO Exam(rowid, Id, Name, Size) VALUES(8589934592, 0, 'high', 0);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d{5, "mine", 1};
    UPersistObject obj(defs.data(), 3, &d);
    ASSERT_TRUE(obj.Save(db.Session()));
    EXPECT_EQ(obj.GetRowData(), 8589934593LL);
    d.strName = "mine2";
    ASSERT_TRUE(obj.Update(db.Session()));
    EXPECT_EQ(db.Cli("SELECT rowid, Name FROM Exam ORDER BY rowid;"),
              "1|decoy\n8589934592|high\n8589934593|mine2\n");
    ASSERT_TRUE(obj.Delete(db.Session()));
    EXPECT_EQ(db.Cli("SELECT rowid, Name FROM Exam ORDER BY rowid;"), "1|decoy\n8589934592|high\n");
}

TEST(PersistObjectSave, TheRecordsDatabaseQualifiesEveryStatement)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    ASSERT_TRUE(db.Exec("INSERT INTO Exam VALUES(100, 'main row', 1);"));
    const std::string aux_path = db.Folder().File("aux.db");
    ASSERT_EQ(db.Manager()->AttachDatabase(aux_path.c_str(), "aux", nullptr, 0), 0);
    ASSERT_TRUE(db.Exec("CREATE TABLE aux.Exam (Id INTEGER, Name TEXT, Size INTEGER);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d{1, "aux row", 2};
    UPersistObject obj(defs.data(), 3, &d);
    obj.SetDBName("aux");
    ASSERT_TRUE(obj.Save(db.Session()));
    ASSERT_EQ(obj.GetRowData(), 1); // the same row id as the main table's row
    d.nSize = 3;
    ASSERT_TRUE(obj.Update(db.Session()));
    EXPECT_EQ(db.Cli("SELECT Id, Name, Size FROM Exam;"), "100|main row|1\n");
    ASSERT_TRUE(obj.Delete(db.Session()));
    db.Manager()->DetachDatabase("aux");
    EXPECT_EQ(db.Cli("SELECT Id, Name, Size FROM Exam;"), "100|main row|1\n");
    EXPECT_EQ(RunSqliteCli(aux_path, "SELECT count(*) FROM Exam;").output, "0\n");
}

TEST(PersistObjectSave, LinkedFilesGoWithTheirRow)
{
    struct Case
    {
        const char* label;
        bool make_report; // the report path names an existing file
        bool has_report;  // the report path is set at all
        bool make_picture;
        bool expect_files_deleted;
    };
    const Case cases[] = {
        {"both exist", true, true, true, true},
        {"one empty, one existing", false, false, true, true},
        {"one names no file", false, true, true, false},
    };
    for (const Case& c : cases)
    {
        PersistTestDb db;
        ASSERT_TRUE(db.Exec("CREATE TABLE Doc (Title TEXT, Report TEXT, Picture TEXT);"));
        std::vector<UPersistFieldDef> defs = DocDefs();
        DocData d;
        d.strTitle = c.label;
        const std::string report = db.Folder().File("report.pdf");
        if (c.make_report)
            MakeFile(db.Folder(), "report.pdf");
        if (c.has_report)
            d.strReport = report;
        d.strPicture = c.make_picture ? MakeFile(db.Folder(), "picture.png") : "";
        UPersistObject obj(defs.data(), 3, &d);
        EXPECT_EQ(obj.OnPreSave(), !(c.has_report && !c.make_report)) << c.label;
        ASSERT_TRUE(obj.Save(db.Session())) << c.label; // a missing file does not stop the save
        ASSERT_TRUE(obj.Delete(db.Session())) << c.label;
        EXPECT_EQ(db.Cli("SELECT count(*) FROM Doc;"), "0\n") << c.label;
        EXPECT_EQ(Exists(d.strPicture), !c.expect_files_deleted) << c.label;
        if (c.make_report)
        {
            EXPECT_EQ(Exists(report), !c.expect_files_deleted) << c.label;
        }
    }
}

TEST(PersistObjectSave, FilesStayWhenTheRowDeleteFails)
{
    for (const bool in_transaction : {false, true})
    {
        SCOPED_TRACE(in_transaction ? "inside a committed transaction" : "on its own");
        PersistTestDb db;
        ASSERT_TRUE(db.Exec("CREATE TABLE Doc (Title TEXT, Report TEXT, Picture TEXT);"
                            "CREATE TRIGGER keep BEFORE DELETE ON Doc BEGIN SELECT RAISE(ABORT, 'kept'); END;"));
        std::vector<UPersistFieldDef> defs = DocDefs();
        DocData d{"t", MakeFile(db.Folder(), "r.pdf"), MakeFile(db.Folder(), "p.png")};
        UPersistObject obj(defs.data(), 3, &d);
        ASSERT_TRUE(obj.Save(db.Session()));
        if (in_transaction)
        {
            ASSERT_TRUE(db.Session()->StartTransaction());
        }
        EXPECT_FALSE(obj.Delete(db.Session()));
        if (in_transaction)
        {
            ASSERT_TRUE(db.Session()->CommitTransaction());
        }
        EXPECT_EQ(db.Cli("SELECT count(*) FROM Doc;"), "1\n");
        EXPECT_TRUE(Exists(d.strReport));
        EXPECT_TRUE(Exists(d.strPicture));
        // The file hook removes them on request.
        EXPECT_TRUE(obj.OnDelete(static_cast<void*>(nullptr)));
        EXPECT_FALSE(Exists(d.strReport));
        EXPECT_FALSE(Exists(d.strPicture));
    }
}

namespace
{
// How a transaction that deleted a row with linked files ends.
enum class TxEnd
{
    SessionCommit,
    SessionRollBack,
    CommitStatement,   // "COMMIT;" run as SQL text
    RollBackStatement, // "ROLLBACK;" run as SQL text
    EngineRollBack,    // a trigger raises ROLLBACK: SQLite ends the transaction itself
    FailedCommit,      // a deferred foreign key refuses the commit: the session rolls back
};

// The Doc table, a table whose insert makes SQLite roll the whole
// transaction back, and a pair whose deferred foreign key fails a commit.
const char* kCreateDocAndTraps =
    "CREATE TABLE Doc (Title TEXT, Report TEXT, Picture TEXT);"
    "CREATE TABLE Undo (n INTEGER);"
    "CREATE TRIGGER undo_all BEFORE INSERT ON Undo BEGIN SELECT RAISE(ROLLBACK, 'undone'); END;"
    "CREATE TABLE Parent (Id INTEGER PRIMARY KEY);"
    "CREATE TABLE Child (ParentId INTEGER REFERENCES Parent(Id) DEFERRABLE INITIALLY DEFERRED);"
    "CREATE TABLE Other (n INTEGER);"
    "PRAGMA foreign_keys = ON;";

void EndTransaction(PersistTestDb& db, TxEnd end)
{
    UDBSession* s = db.Session();
    switch (end)
    {
    case TxEnd::SessionCommit: EXPECT_TRUE(s->CommitTransaction()); break;
    case TxEnd::SessionRollBack: EXPECT_TRUE(s->RollBack()); break;
    case TxEnd::CommitStatement: EXPECT_TRUE(s->ExecDML("COMMIT;")); break;
    case TxEnd::RollBackStatement: EXPECT_TRUE(s->ExecDML("ROLLBACK;")); break;
    case TxEnd::EngineRollBack:
        EXPECT_FALSE(s->ExecDML("INSERT INTO Undo VALUES(1);"));
        EXPECT_FALSE(s->IsDBInTransaction());
        // The caller does not know and commits what it believes is open.
        EXPECT_TRUE(s->CommitTransaction());
        break;
    case TxEnd::FailedCommit:
        EXPECT_TRUE(s->ExecDML("INSERT INTO Child VALUES(99);"));
        EXPECT_FALSE(s->CommitTransaction());
        break;
    }
    EXPECT_FALSE(s->IsDBInTransaction());
}
} // namespace

// A row delete inside a transaction leaves the row's files until the
// transaction commits: a rollback (or a crash) brings the row back, and it
// must find its files. A later, unrelated commit must not remove the files
// of a delete that was rolled back.
TEST(PersistObjectSave, LinkedFilesGoOnlyWhenTheirDeleteCommits)
{
    struct Case
    {
        const char* label;
        int starts; // transaction starts before the delete; a nested start joins the open one
        bool start_after_delete;
        TxEnd end;
        bool committed;
    };
    const Case cases[] = {
        {"session commit", 1, false, TxEnd::SessionCommit, true},
        {"session rollback", 1, false, TxEnd::SessionRollBack, false},
        {"nested start, rollback", 2, false, TxEnd::SessionRollBack, false},
        {"nested start after the delete, commit", 1, true, TxEnd::SessionCommit, true},
        {"nested start after the delete, rollback", 1, true, TxEnd::SessionRollBack, false},
        {"COMMIT statement", 1, false, TxEnd::CommitStatement, true},
        {"ROLLBACK statement", 1, false, TxEnd::RollBackStatement, false},
        {"rolled back by the engine", 1, false, TxEnd::EngineRollBack, false},
        {"refused commit", 1, false, TxEnd::FailedCommit, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        PersistTestDb db;
        ASSERT_TRUE(db.Exec(kCreateDocAndTraps));
        std::vector<UPersistFieldDef> defs = DocDefs();
        DocData d{"t", MakeFile(db.Folder(), "r.pdf"), MakeFile(db.Folder(), "p.png")};
        UPersistObject obj(defs.data(), 3, &d);
        ASSERT_TRUE(obj.Save(db.Session()));

        for (int i = 0; i < c.starts; ++i)
            ASSERT_TRUE(db.Session()->StartTransaction());
        ASSERT_TRUE(obj.Delete(db.Session()));
        if (c.start_after_delete)
        {
            ASSERT_TRUE(db.Session()->StartTransaction());
        }
        EXPECT_TRUE(Exists(d.strReport));
        EXPECT_TRUE(Exists(d.strPicture));
        EndTransaction(db, c.end);

        // Another transaction commits work of its own afterwards.
        ASSERT_TRUE(db.Session()->StartTransaction());
        ASSERT_TRUE(db.Session()->ExecDML("INSERT INTO Other VALUES(1);"));
        ASSERT_TRUE(db.Session()->CommitTransaction());

        EXPECT_EQ(db.Cli("SELECT count(*) FROM Doc;"), c.committed ? "0\n" : "1\n");
        EXPECT_EQ(Exists(d.strReport), !c.committed);
        EXPECT_EQ(Exists(d.strPicture), !c.committed);
    }
}

// A process killed after the delete but before the commit: the journal
// brings the row back on the next open, and its files are still there.
TEST(PersistObjectSave, LinkedFilesSurviveACrashBeforeTheCommit)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Doc (Title TEXT, Report TEXT, Picture TEXT);"));
    std::vector<UPersistFieldDef> defs = DocDefs();
    DocData d{"t", MakeFile(db.Folder(), "r.pdf"), MakeFile(db.Folder(), "p.png")};
    UPersistObject obj(defs.data(), 3, &d);
    ASSERT_TRUE(obj.Save(db.Session()));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child's own connection: the parent's is never used across fork.
        UDBSession session(db.Path().c_str());
        if (!session.IsDBOpenSuccess() || !session.StartTransaction())
            _exit(2);
        if (!obj.Delete(&session))
            _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    EXPECT_TRUE(std::filesystem::exists(db.Path() + "-journal"));
    EXPECT_EQ(db.Cli("SELECT Title FROM Doc;"), "t\n");
    EXPECT_TRUE(Exists(d.strReport));
    EXPECT_TRUE(Exists(d.strPicture));
}

TEST(PersistObjectSave, APlainReaderNeverWrites)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d{1, "x", 2};
    UObjectReader reader(defs.data(), 3, &d);
    reader.SetDBName("main");
    ScopedCaptureLog capture;
    EXPECT_FALSE(reader.Save(db.Session()));
    EXPECT_FALSE(reader.Update(db.Session()));
    EXPECT_FALSE(reader.Delete(db.Session()));
    const auto lines = capture.LinesOf("zuvavir.database");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "Error");
    EXPECT_EQ(lines[0].text,
              "UPersistObjectInterface::Save, failed(INSERT INTO main.Exam (Id,Name,Size ) VALUES(?1,?2,?3);)");
    EXPECT_EQ(db.Cli("SELECT count(*) FROM Exam;"), "0\n");
}

TEST(PersistObjectSave, TemplatesRefuseMissingPieces)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d;
    UPersistObject obj(defs.data(), 3, &d);
    EXPECT_FALSE(obj.Save(nullptr));
    EXPECT_FALSE(obj.Update(nullptr));
    EXPECT_FALSE(obj.Delete(nullptr));
    UPersistObject no_table; // an owned, empty field table: no table name
    EXPECT_FALSE(no_table.Save(db.Session()));
    EXPECT_FALSE(no_table.Update(db.Session()));
    EXPECT_FALSE(no_table.Delete(db.Session()));
    EXPECT_EQ(no_table.GetFieldCapacity(), 10);
    EXPECT_EQ(obj.Clone(), nullptr);
    // A table that does not exist fails at compile time, not with a crash.
    std::vector<UPersistFieldDef> doc = DocDefs();
    DocData dd;
    UPersistObject missing(doc.data(), 3, &dd);
    EXPECT_FALSE(missing.Save(db.Session()));
}

TEST(PersistObjectSave, CopiesKeepRowIdAndStatementIds)
{
    std::vector<UPersistFieldDef> defs = DocDefs();
    DocData d;
    std::int32_t ins = -1;
    std::int32_t upd = -1;
    UPersistObject a(defs.data(), 3, &d);
    a.SetRowData(8589934593LL);
    a.SetStmtID(&ins, &upd);
    UPersistObject b(a);
    UPersistObject c;
    c = a;
    for (UPersistObject* o : {&b, &c})
    {
        EXPECT_EQ(o->GetRowData(), 8589934593LL);
        std::int32_t* pi = nullptr;
        std::int32_t* pu = nullptr;
        o->GetStmtID(pi, pu);
        EXPECT_EQ(pi, &ins);
        EXPECT_EQ(pu, &upd);
        EXPECT_FALSE(o->IsNewData());
    }
    UPersistObject& same = c;
    c = same;
    EXPECT_EQ(c.GetFieldDefNum(), 3);
}

TEST(PersistObjectSave, GetWithoutACurrentRowChangesNothing)
{
    PersistTestDb db;
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d{4, "four", 40};
    UPersistObject obj(defs.data(), 3, &d);
    EXPECT_FALSE(UPersistTestAccess::Get(obj, db.Session()));
    EXPECT_FALSE(UPersistTestAccess::Get(obj, nullptr));
    EXPECT_EQ(d.nId, 4);
    EXPECT_EQ(d.strName, "four");
    EXPECT_TRUE(obj.IsNewData());
}

TEST(PersistObjectSave, GetReadsTheSessionsCurrentRow)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateExam));
    ASSERT_TRUE(db.Exec("INSERT INTO Exam(rowid, Id, Name, Size) VALUES(1, 1, 'one', 10);"
                        "INSERT INTO Exam(rowid, Id, Name, Size) VALUES(8589934592, 2, 'two', 20);"));
    std::vector<UPersistFieldDef> defs = ExamDefs();
    ExamData d;
    UPersistObject obj(defs.data(), 3, &d);
    // The session's typed read takes the first row and leaves its record
    // set on the second.
    std::int32_t n_first = 0;
    ASSERT_TRUE(db.Session()->Get(&n_first, DB_INT, obj.GetSelectSQL()));
    EXPECT_EQ(n_first, 1);
    ASSERT_TRUE(UPersistTestAccess::Get(obj, db.Session()));
    EXPECT_EQ(d.nId, 2);
    EXPECT_EQ(d.strName, "two");
    EXPECT_EQ(d.nSize, 20);
    EXPECT_EQ(obj.GetRowData(), 8589934592LL);
    // The set has moved past its last row.
    d.nId = 77;
    EXPECT_FALSE(UPersistTestAccess::Get(obj, db.Session()));
    EXPECT_EQ(d.nId, 77);
}

namespace
{
// A record class of its own: its saves go through its OnSave.
class CountingExamRecord : public UPersistObject
{
public:
    CountingExamRecord(const UPersistFieldDef* p_defs, void* p_buffer) : UPersistObject(p_defs, 3, p_buffer) {}
    bool OnSave(const char* sz_sql, UDBSession* p_session) override
    {
        ++n_saves;
        return UPersistObject::OnSave(sz_sql, p_session);
    }
    using UPersistObject::OnSave;
    int n_saves = 0;
};
} // namespace

// A plain record whose insert is compiled already runs it without making
// its text; what it stores, its row id, its error code and its failure log
// line are those of the insert made from the text.
TEST(PersistObjectSave, KeptInsertSavesAndFailsAsTheInsertFromItsText)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec("CREATE TABLE Exam (Id INTEGER UNIQUE, Name TEXT, Size INTEGER);"));
    const std::vector<UPersistFieldDef> defs = ExamDefs();
    std::int32_t n_insert_id = -1;
    std::int32_t n_update_id = -1;
    std::vector<std::string> vec_failures;
    for (int n = 0; n < 6; ++n)
    {
        ExamData data{n % 4, "name" + std::to_string(n), n * 10}; // ids 0 and 1 come twice
        UPersistObject record(defs.data(), 3, &data);
        record.SetStmtID(&n_insert_id, &n_update_id);
        const std::string str_text = record.CreateInsertSQL();
        ScopedCaptureLog log;
        const bool b_saved = db.Session()->Save(&record, true);
        EXPECT_EQ(b_saved, n < 4) << n;
        EXPECT_EQ(db.Manager()->ErrorCode(), 0) << "the insert read the code it set";
        if (b_saved)
        {
            EXPECT_EQ(record.GetRowData(), n + 1);
        }
        for (const CapturedLine& line : log.LinesOf("zuvavir.database"))
            if (line.text.rfind("UPersistObjectInterface::Save", 0) == 0)
                vec_failures.push_back(line.text);
        if (!b_saved)
        {
            EXPECT_EQ(vec_failures.back(), "UPersistObjectInterface::Save, failed(" + str_text + ")");
        }
    }
    EXPECT_EQ(vec_failures.size(), 2u);
    EXPECT_EQ(db.Cli("SELECT group_concat(Id || ':' || Name || ':' || Size, ' ') FROM Exam ORDER BY rowid;"),
              "0:name0:0 1:name1:10 2:name2:20 3:name3:30\n");

    // A record class of its own keeps its OnSave, also with the insert
    // compiled under the shared id.
    ExamData data{7, "seven", 70};
    CountingExamRecord counting(defs.data(), &data);
    counting.SetStmtID(&n_insert_id, &n_update_id);
    EXPECT_TRUE(db.Session()->Save(&counting, true));
    EXPECT_EQ(counting.n_saves, 1);
}
