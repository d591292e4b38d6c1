/*
 * Checks how USplitPersistObject stores one record as several table rows, one per value, each
 * holding a tag, the value, and the plain values that tell whose row it is. The fixtures tie plain
 * C++ structs to the object by member offset, so a test changes the struct and then calls Save,
 * Update, Delete or Load on the object. Results are mostly compared as raw row text read straight
 * from the database, which keeps a mistake in Load from hiding one in Save. Failure cases also
 * look at the captured log and at whether a transaction is still open.
 */
#include "CaptureLogOutput.h"
#include "PersistTestSupport.h"
#include "UDMLSQLMaker.h"
#include "USplitPersistObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Column order carries meaning: the object takes column 0 as the tag and column 1 as the data,
// whatever they are called. Plain values name their column by index, here 2 for ExamId.
const UTableFieldDef kIntTagColumns[] = {
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"ExamId", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
// The 3 is the length of the column array and must change with it, since the object takes its
// field count from here.
const UTableDef kIntTagTable = {"SplitValue", kIntTagColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                nullptr,      nullptr,        nullptr, 0};
// Id stands between the data and the plain value on purpose for these tests: ExamId is column 3
// here but, as Id is not inserted, is bound as the third parameter. Column index and parameter
// number therefore follow different counts.
const UTableFieldDef kTextTagColumns[] = {
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Id", DB_INT, false, 0, nullptr, 0.0f, true, true},
    {"ExamId", DB_INT64, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kTextTagTable = {"NamedValue", kTextTagColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                 nullptr,      nullptr,         nullptr, 0};

// The Data column refuses the text 'bad', so that one insert of a save can
// be made to fail.
const char* kCreateTables =
    "CREATE TABLE SplitValue (Tag INTEGER, Data, ExamId INTEGER, CHECK (Data IS NULL OR Data <> 'bad'));"
    "CREATE TABLE NamedValue (Name TEXT, Value, Id INTEGER PRIMARY KEY AUTOINCREMENT, ExamId INTEGER);";

// One member for each of three storage types: integer, text and floating point. The split
// definitions address them by offset from the start of this struct.
struct Measures
{
    std::int32_t nHeight = 0;
    std::string strNote;
    double dWeight = 0.0;
};

// SplitRecord binds nExamId with the literal offset 0, so it must stay the first member.
struct Key
{
    std::int32_t nExamId = 0;
};

// The object works on the sibling members by address: tests change values, key or plain after
// construction and the next call sees the change. The record must therefore outlive any use of obj
// that reads them, and obj is declared last so that the arrays it is given are constructed first.
struct SplitRecord
{
    Measures values;
    Key key;
    USplitPersistFieldDef split[3];
    UPlainFieldDef plain[1];
    USplitPersistObject obj;

    // Each split definition takes an offset, a type and an integer tag. The ExamId column index
    // depends on the table, 2 for the integer tags and 3 for the text tags. Passing 0 for n_plain
    // leaves the plain definition in place but hides it from the object, giving a record without a
    // key.
    explicit SplitRecord(std::int32_t n_exam, const UTableDef* p_table = &kIntTagTable, int n_plain = 1)
        : split{USplitPersistFieldDef(MemberOffset(values, values.nHeight), DB_INT, 1),
                USplitPersistFieldDef(MemberOffset(values, values.strNote), DB_STRING, 2),
                USplitPersistFieldDef(MemberOffset(values, values.dWeight), DB_DOUBLE, 3)},
          plain{UPlainFieldDef("ExamId", false, 0, DB_INT, p_table == &kIntTagTable ? 2 : 3)},
          obj(p_table, &values, &key, split, 3, plain, n_plain)
    {
        key.nExamId = n_exam;
        // These names serve as the tags when the tag column is text: nHeight is stored under 1 in
        // SplitValue but under 'Height' in NamedValue.
        split[0].m_szFieldName = "Height";
        split[1].m_szFieldName = "Note";
        split[2].m_szFieldName = "Weight";
    }
};

// Rows come out as columns joined by '|' with a newline after each, for example "1|170|7". Sorting
// by ExamId and then rowid groups the records and keeps the insertion order inside each one. Data
// has no declared type, so SQLite keeps numbers and texts as they were bound, and a real 50 prints
// as 50.0.
std::string SplitRows(PersistTestDb& db, const char* table = "SplitValue")
{
    std::string sql = "SELECT * FROM ";
    sql.append(table).append(" ORDER BY ExamId, rowid;");
    return db.Cli(sql);
}

// Selects by the key already in the record, so the caller must set that first. The ASSERT leaves
// only this helper when the query fails; the calling test goes on and then fails on values that
// were not loaded.
void LoadRecord(PersistTestDb& db, SplitRecord& r)
{
    const std::string sql = std::string(r.obj.GetSelectSQL()) + " WHERE ExamId=" + std::to_string(r.key.nExamId) +
                            " ORDER BY rowid";
    UDBRecordSet* rs = db.Manager()->ExecQuery(sql.c_str(), false);
    ASSERT_NE(rs, nullptr) << sql;
    r.obj.Load(rs, false);
}
} // namespace

TEST(SplitPersist, TextsAndNames)
{
    SplitRecord r(7);
    EXPECT_STREQ(r.obj.GetDBName(), "main.");
    EXPECT_STREQ(r.obj.GetTableName(), "SplitValue");
    EXPECT_STREQ(r.obj.TagField(), "Tag");
    EXPECT_STREQ(r.obj.DataField(), "Data");
    EXPECT_STREQ(r.obj.GetPlainDBField(0), "ExamId");
    EXPECT_EQ(r.obj.GetFieldDefNum(), 3);
    EXPECT_EQ(r.obj.GetPlainNum(), 1);
    EXPECT_EQ(r.obj.GetSplitNum(), 3);
    EXPECT_STREQ(r.obj.CreateInsertSQL(), "INSERT INTO main.SplitValue (Tag, Data, ExamId) VALUES(?1, ?2 , ?3)");
    EXPECT_STREQ(r.obj.CreateSelectSQL(), "SELECT Tag,Data,ExamId,rowid FROM main.SplitValue");
    UDMLSQLMaker maker("SplitValue");
    EXPECT_STREQ(maker.MakeInsertSQL(r.obj), "INSERT INTO main.SplitValue (Tag, Data, ExamId) VALUES(?1, ?2 , ?3)");

    SplitRecord bare(7, &kIntTagTable, 0);
    // With no plain values the ExamId column drops out of the statement, although the table still
    // has it.
    EXPECT_STREQ(bare.obj.CreateInsertSQL(), "INSERT INTO main.SplitValue (Tag, Data) VALUES(?1, ?2 )");

    // Column definitions from the table: inserted unless primary key.
    SplitRecord named(7, &kTextTagTable);
    const UPersistFieldDef* defs = named.obj.GetFieldDef();
    ASSERT_NE(defs, nullptr);
    EXPECT_STREQ(defs[2].m_szFieldName, "Id");
    EXPECT_FALSE(defs[2].m_bInsert);
    EXPECT_TRUE(defs[3].m_bInsert);
    EXPECT_EQ(defs[3].m_tFieldType, DB_INT64);
    // Definitions built from the table describe columns only; -1 shows that no struct member is
    // bound to them.
    EXPECT_EQ(defs[3].m_nAddress, -1);
}

// The assertion texts are matched against the failed expressions, so rewording a check in the
// class means changing them here. Counts add up over the life of the capture, which is why the
// second bad index expects 2.
TEST(SplitPersist, BrokenPreconditionsAreReported)
{
    ScopedCaptureLog capture;
    USplitPersistObject empty;
    EXPECT_STREQ(empty.GetDBName(), "main.");
    EXPECT_EQ(empty.GetTableName(), nullptr);
    EXPECT_EQ(empty.GetFieldDefNum(), 0);
    EXPECT_EQ(empty.GetFieldDef(), nullptr);
    EXPECT_EQ(capture.AssertCount("m_pPersistFieldDef!=NULL"), 1);
    EXPECT_EQ(empty.TagField(), nullptr);
    EXPECT_EQ(capture.AssertCount("m_pTableDef"), 1);
    EXPECT_EQ(empty.GetPlainDBField(0), nullptr);
    EXPECT_EQ(capture.AssertCount("(idx>=0) && (idx<m_nPlainNum)"), 1);

    SplitRecord r(7);
    EXPECT_EQ(r.obj.GetPlainDBField(1), nullptr);
    EXPECT_EQ(capture.AssertCount("(idx>=0) && (idx<m_nPlainNum)"), 2);
    // Index 0 is valid for the plain array, so the first check passes; column 5 lies outside the
    // table's three columns, so the second check is the one that fails.
    r.plain[0].m_nDBFieldIndex = 5;
    EXPECT_EQ(r.obj.GetPlainDBField(0), nullptr);
    EXPECT_EQ(capture.AssertCount("Idx >= 0 && Idx < m_pTableDef->nFieldNum"), 1);
}

TEST(SplitPersist, CopiesBuildTheirOwnColumnDefinitions)
{
    // Allocated on the heap so that the source can be destroyed while the copies live on. A copy
    // that shared the source's column definitions would then read freed memory in the loop below.
    auto* r = new SplitRecord(7);
    USplitPersistObject copy(r->obj);
    USplitPersistObject assigned;
    assigned = r->obj;
    USplitPersistObject other(&kTextTagTable, nullptr, nullptr, nullptr, 0, nullptr, 0);
    other = r->obj; // replaces other's own definitions without losing them
    EXPECT_NE(copy.GetFieldDef(), r->obj.GetFieldDef());
    EXPECT_NE(assigned.GetFieldDef(), r->obj.GetFieldDef());
    delete r;
    // The value struct and the split and plain arrays went away with the record, so the copies are
    // asked only for column definitions, names and a count, not to save or load.
    for (USplitPersistObject* o : {&copy, &assigned, &other})
    {
        ASSERT_EQ(o->GetFieldDefNum(), 3);
        EXPECT_STREQ(o->GetFieldDef()[1].m_szFieldName, "Data");
        EXPECT_STREQ(o->DataField(), "Data");
        EXPECT_EQ(o->GetSplitNum(), 3);
    }
    USplitPersistObject& alias = copy;
    // Assigning an object to itself must not drop the definitions it is about to copy from.
    copy = alias;
    EXPECT_STREQ(copy.GetFieldDef()[0].m_szFieldName, "Tag");
    // A new table rebuilds the definitions: the count goes from 3 to 4 and the tag column from Tag
    // to Name.
    copy.SetTableDef(&kTextTagTable);
    EXPECT_EQ(copy.GetFieldDefNum(), 4);
    EXPECT_STREQ(copy.TagField(), "Name");
}

TEST(SplitPersist, SaveWritesOneRowPerTagAndReplacesThem)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    SplitRecord r(7);
    r.values.nHeight = 170;
    r.values.strNote = "note";
    r.values.dWeight = 65.5;
    ASSERT_TRUE(r.obj.Save(db.Session()));
    EXPECT_EQ(SplitRows(db), "1|170|7\n2|note|7\n3|65.5|7\n");
    // Saving again under the same ExamId must leave three rows; a save that only inserted would
    // leave six.
    r.values.nHeight = 171;
    ASSERT_TRUE(r.obj.Save(db.Session()));
    EXPECT_EQ(SplitRows(db), "1|171|7\n2|note|7\n3|65.5|7\n");
    EXPECT_FALSE(db.Manager()->IsDBInTransaction());

    SplitRecord loaded(7);
    LoadRecord(db, loaded);
    EXPECT_EQ(loaded.values.nHeight, 171);
    EXPECT_EQ(loaded.values.strNote, "note");
    EXPECT_DOUBLE_EQ(loaded.values.dWeight, 65.5);
    EXPECT_EQ(loaded.key.nExamId, 7);
}

TEST(SplitPersist, TextTagsUseTheSplitNames)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    // The same split definitions as in the integer case; only the table differs, and with it the
    // kind of tag written and matched on loading.
    SplitRecord r(9, &kTextTagTable);
    r.values.nHeight = 180;
    r.values.strNote = "n";
    r.values.dWeight = 1.25;
    // The plain value sits at column 3; the key column is filled by SQLite.
    EXPECT_STREQ(r.obj.CreateInsertSQL(), "INSERT INTO main.NamedValue (Name, Value, ExamId) VALUES(?1, ?2 , ?3)");
    ASSERT_TRUE(r.obj.Save(db.Session()));
    EXPECT_EQ(db.Cli("SELECT Name, Value, ExamId FROM NamedValue ORDER BY Id;"),
              "Height|180|9\nNote|n|9\nWeight|1.25|9\n");
    SplitRecord loaded(9, &kTextTagTable);
    LoadRecord(db, loaded);
    EXPECT_EQ(loaded.values.nHeight, 180);
    EXPECT_EQ(loaded.values.strNote, "n");
    EXPECT_DOUBLE_EQ(loaded.values.dWeight, 1.25);
}

TEST(SplitPersist, RowsWithUnknownTagsAreSkipped)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    // The stray row sits between two known ones, so loading must carry on after it to reach tag 3.
    // Tag 2 has no row, so strNote has to keep what it held before.
    ASSERT_TRUE(db.Exec("INSERT INTO SplitValue VALUES(1, 150, 7);"
                        "INSERT INTO SplitValue VALUES(99, 'stray', 7);"
                        "INSERT INTO SplitValue VALUES(3, 2.5, 7);"));
    SplitRecord loaded(7);
    loaded.values.strNote = "unchanged";
    LoadRecord(db, loaded);
    EXPECT_EQ(loaded.values.nHeight, 150);
    EXPECT_EQ(loaded.values.strNote, "unchanged");
    EXPECT_DOUBLE_EQ(loaded.values.dWeight, 2.5);

    // A set at its end changes nothing, the plain values included.
    SplitRecord untouched(7);
    untouched.key.nExamId = 42;
    UDBRecordSet* rs = db.Manager()->ExecQuery("SELECT Tag,Data,ExamId,rowid FROM SplitValue WHERE Tag=99", false);
    ASSERT_NE(rs, nullptr);
    // Only one row matches Tag=99, so one step moves past it. That row holds ExamId 7, so a key
    // still at 42 shows that nothing was read.
    rs->StepRow();
    untouched.obj.Load(rs, false);
    EXPECT_EQ(untouched.key.nExamId, 42);
}

TEST(SplitPersist, UpdateWritesEachValueIntoItsOwnRow)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    SplitRecord a(7);
    a.values = {170, "a", 60.0};
    SplitRecord b(8);
    b.values = {160, "b", 50.0};
    ASSERT_TRUE(a.obj.Save(db.Session()));
    ASSERT_TRUE(b.obj.Save(db.Session()));
    a.values = {175, "a2", 61.5};
    ASSERT_TRUE(a.obj.Update(db.Session()));
    // Record 8 is unchanged and the row order is the same as after the saves, so the values were
    // replaced in place.
    EXPECT_EQ(SplitRows(db), "1|175|7\n2|a2|7\n3|61.5|7\n1|160|8\n2|b|8\n3|50.0|8\n");

    // A refused value makes the update false; the other values are written.
    a.values = {176, "bad", 62.0};
    // Unlike Save, Update is not all or nothing: 176 and 62.0 are stored while the note stays at
    // "a2".
    EXPECT_FALSE(a.obj.Update(db.Session()));
    EXPECT_EQ(SplitRows(db), "1|176|7\n2|a2|7\n3|62.0|7\n1|160|8\n2|b|8\n3|50.0|8\n");
}

TEST(SplitPersist, AFailedInsertRollsTheWholeSaveBack)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    SplitRecord r(7);
    r.values = {170, "fine", 60.0};
    ASSERT_TRUE(r.obj.Save(db.Session()));
    const std::string before = SplitRows(db);
    r.values = {999, "bad", 99.0}; // the second of the three inserts fails
    ScopedCaptureLog capture;
    EXPECT_FALSE(r.obj.Save(db.Session()));
    // Equality with the earlier text proves two things at once: the new row with 999 is gone, and
    // the three old rows that the save was replacing are back.
    EXPECT_EQ(SplitRows(db), before);
    EXPECT_FALSE(db.Manager()->IsDBInTransaction());
    bool logged = false;
    // Only the start of the message is matched, up to the table name, so the rest of the statement
    // may change freely.
    for (const CapturedLine& line : capture.LinesOf("zuvavir.database"))
        logged |= line.text.find("UPersistObjectInterface::Save, failed(INSERT INTO main.SplitValue") !=
                  std::string::npos;
    EXPECT_TRUE(logged);
}

// The plain values are what tells one record's rows from another's. Without them Save cannot know
// which rows to replace, so it refuses before touching the existing row.
TEST(SplitPersist, ARecordWithoutPlainValuesCannotBeSaved)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    ASSERT_TRUE(db.Exec("INSERT INTO SplitValue VALUES(1, 150, 7);"));
    SplitRecord bare(7, &kIntTagTable, 0);
    ScopedCaptureLog capture;
    EXPECT_FALSE(bare.obj.Save(db.Session()));
    EXPECT_EQ(capture.AssertCount("m_nPlainNum > 0"), 1);
    EXPECT_EQ(SplitRows(db), "1|150|7\n");
    EXPECT_FALSE(db.Manager()->IsDBInTransaction());
}

TEST(SplitPersist, DeleteRemovesOnlyTheRecordsRows)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    SplitRecord a(7);
    SplitRecord b(8);
    ASSERT_TRUE(a.obj.Save(db.Session()));
    ASSERT_TRUE(b.obj.Save(db.Session()));
    ASSERT_TRUE(a.obj.Delete(db.Session()));
    EXPECT_EQ(db.Cli("SELECT DISTINCT ExamId FROM SplitValue;"), "8\n");
    // A null session is reported as a plain false.
    EXPECT_FALSE(a.obj.Save(nullptr));
}

TEST(SplitPersist, PlainSetMemberOverwritesTheMemberOnly)
{
    UPlainFieldDef def("ExamId", false, 8, DB_CHAR_ARRAY, 2, 16);
    // Set to values that a reset would lose, so the checks at the end can tell members left alone
    // from members cleared.
    def.m_bInsert = true;
    def.m_nBlobLenAddress = 40;
    def.SetMember("PatientId", true, 128, DB_INT64, 3);
    EXPECT_STREQ(def.m_szFieldName, "PatientId");
    EXPECT_TRUE(def.m_bAbsoluteAddr);
    EXPECT_EQ(def.m_nAddress, 128);
    EXPECT_EQ(def.m_tFieldType, DB_INT64);
    EXPECT_EQ(def.m_nDBFieldIndex, 3);
    // The old member's size goes with it.
    EXPECT_EQ(def.m_nCharCapacity, 0);
    // Untouched: the flags, the blob length, the table and the database.
    EXPECT_TRUE(def.m_bInsert);
    EXPECT_FALSE(def.m_bUpdate);
    EXPECT_EQ(def.m_nBlobLenAddress, 40);
    EXPECT_EQ(def.m_pTableDef, nullptr);
    EXPECT_STREQ(def.m_szDBName, "main.");
}

TEST(SplitPersist, ACallersTransactionIsNeitherEndedNorLost)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTables));
    ASSERT_TRUE(db.Exec("CREATE TABLE Journal (Text TEXT);"));
    SplitRecord r(7);
    r.values = {170, "fine", 60.0};
    ASSERT_TRUE(r.obj.Save(db.Session()));
    const std::string before = SplitRows(db);

    // A failed save inside the caller's transaction undoes only its own rows.
    ASSERT_TRUE(db.Session()->StartImmediateTransaction());
    // Written before the failing save, so this row would vanish if Save rolled back the whole
    // transaction instead of its own part.
    ASSERT_TRUE(db.Exec("INSERT INTO Journal VALUES('caller');"));
    r.values = {999, "bad", 99.0};
    EXPECT_FALSE(r.obj.Save(db.Session()));
    EXPECT_TRUE(db.Manager()->IsDBInTransaction());
    // A successful one leaves the transaction open for the caller.
    SplitRecord other(8);
    other.values = {160, "other", 50.0};
    EXPECT_TRUE(other.obj.Save(db.Session()));
    EXPECT_TRUE(db.Manager()->IsDBInTransaction());
    ASSERT_TRUE(db.Session()->CommitTransaction());
    EXPECT_EQ(db.Cli("SELECT Text FROM Journal;"), "caller\n");
    EXPECT_EQ(SplitRows(db), before + "1|160|8\n2|other|8\n3|50.0|8\n");

    // The caller's rollback takes a successful save back with it.
    ASSERT_TRUE(db.Session()->StartImmediateTransaction());
    other.values = {1, "gone", 2.0};
    EXPECT_TRUE(other.obj.Save(db.Session()));
    ASSERT_TRUE(db.Session()->RollBack());
    // The save had already replaced record 8 with 1, "gone" and 2.0; the rollback must bring back
    // the old three rows as well as remove the new ones.
    EXPECT_EQ(SplitRows(db), before + "1|160|8\n2|other|8\n3|50.0|8\n");
}

namespace
{
// A record keyed by a text and an owner number, so that two records may
// share the text and differ only by the owner.
const UTableFieldDef kTextKeyColumns[] = {
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"SeriesUid", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Owner", DB_INT, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kTextKeyTable = {"SeriesValue", kTextKeyColumns, 4, nullptr, 0, nullptr, nullptr, nullptr, 0,
                                 nullptr,       nullptr,         nullptr, 0};
const char* kCreateTextKeyTable = "CREATE TABLE SeriesValue (Tag INTEGER, Data, SeriesUid TEXT, Owner INTEGER);";

struct TextKey
{
    std::string strUid;
    std::int32_t nOwner = 0;
};

// Same layout rules as SplitRecord, but with two plain values, so a record's rows are found only
// by both conditions together. Both offsets are computed, as the owner does not sit at the start
// of the key.
struct TextKeyRecord
{
    Measures values;
    TextKey key;
    USplitPersistFieldDef split[3];
    UPlainFieldDef plain[2];
    USplitPersistObject obj;

    TextKeyRecord(const std::string& uid, std::int32_t n_owner)
        : split{USplitPersistFieldDef(MemberOffset(values, values.nHeight), DB_INT, 1),
                USplitPersistFieldDef(MemberOffset(values, values.strNote), DB_STRING, 2),
                USplitPersistFieldDef(MemberOffset(values, values.dWeight), DB_DOUBLE, 3)},
          plain{UPlainFieldDef("SeriesUid", false, MemberOffset(key, key.strUid), DB_STRING, 2),
                UPlainFieldDef("Owner", false, MemberOffset(key, key.nOwner), DB_INT, 3)},
          obj(&kTextKeyTable, &values, &key, split, 3, plain, 2)
    {
        key.strUid = uid;
        key.nOwner = n_owner;
    }
};

// Each record's rows as "owner:key length:data,data,data", records in order.
std::string TextKeyRows(PersistTestDb& db)
{
    // The text key is shown by its length because it can run to thousands of characters. Record c
    // below gives "1:5:3,c,3.5": owner 1, a key of 5 characters, then its data in tag order.
    return db.Cli("SELECT Owner || ':' || length(SeriesUid) || ':' || group_concat(Data, ',') FROM "
                  "(SELECT * FROM SeriesValue ORDER BY Tag) GROUP BY Owner, SeriesUid ORDER BY Owner, "
                  "length(SeriesUid);");
}

// Each file in the directory is one key text, so adding a file adds a case. Directory order is
// unspecified, hence the sort. A missing directory throws.
std::vector<std::filesystem::path> SplitKeyFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_DATA_DIR) + "/database/split_keys"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

// Key texts whose condition passes the 4095 characters of an SQL text area,
// and key texts that broke the split record fuzz target: saving, updating and
// deleting one record must touch its own rows only, never those of a record
// that shares the text but not the owner.
TEST(SplitPersist, LongKeyTextsKeepEveryCondition)
{
    const std::vector<std::filesystem::path> files = SplitKeyFiles();
    // Without a minimum, an empty directory would let the test pass with nothing checked.
    ASSERT_GE(files.size(), 3u);
    for (const std::filesystem::path& file : files)
    {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string uid(raw.c_str()); // stored texts end at a NUL
        const std::string n = std::to_string(uid.size());
        PersistTestDb db;
        ASSERT_TRUE(db.Exec(kCreateTextKeyTable));
        // a and b share the text and differ by owner; a and c share the owner and differ by text.
        // Dropping either condition from a statement would therefore hit another record's rows.
        TextKeyRecord a(uid, 1);
        TextKeyRecord b(uid, 2);
        TextKeyRecord c("short", 1);
        a.values = {1, "a", 1.5};
        b.values = {2, "b", 2.5};
        c.values = {3, "c", 3.5};
        ASSERT_TRUE(a.obj.Save(db.Session()));
        ASSERT_TRUE(b.obj.Save(db.Session()));
        ASSERT_TRUE(c.obj.Save(db.Session()));
        // The expected order puts the 5-character key first, so a key file must hold a longer
        // text. SQLite's length() counts characters while n counts bytes, so the two agree only
        // for single-byte characters.
        EXPECT_EQ(TextKeyRows(db), "1:5:3,c,3.5\n1:" + n + ":1,a,1.5\n2:" + n + ":2,b,2.5\n");

        a.values = {11, "a2", 11.5};
        ASSERT_TRUE(a.obj.Save(db.Session()));
        b.values = {22, "b2", 22.5};
        ASSERT_TRUE(b.obj.Update(db.Session()));
        EXPECT_EQ(TextKeyRows(db), "1:5:3,c,3.5\n1:" + n + ":11,a2,11.5\n2:" + n + ":22,b2,22.5\n");

        ASSERT_TRUE(a.obj.Delete(db.Session()));
        EXPECT_EQ(TextKeyRows(db), "1:5:3,c,3.5\n2:" + n + ":22,b2,22.5\n");
        std::string stored;
        // The row summaries compare only the key's length; this reads the whole text back to show
        // that it was stored unaltered.
        ASSERT_TRUE(db.Session()->Get(&stored, DB_STRING, "SELECT DISTINCT SeriesUid FROM SeriesValue WHERE Owner=2;"));
        EXPECT_EQ(stored, uid);
    }
}

// A key value that cannot be written as a condition (no equality text for
// its type) stops the statement: a condition without it would select other
// records' rows.
TEST(SplitPersist, AKeyWithoutAConditionTouchesNoRow)
{
    PersistTestDb db;
    ASSERT_TRUE(db.Exec(kCreateTextKeyTable));
    TextKeyRecord a("uid", 1);
    TextKeyRecord b("uid", 2);
    ASSERT_TRUE(a.obj.Save(db.Session()));
    ASSERT_TRUE(b.obj.Save(db.Session()));
    const std::string before = TextKeyRows(db);
    // The object reads the plain definitions at call time, so changing the type here is enough to
    // make the owner condition impossible to write. The text condition alone would also match
    // record b, which has the same uid.
    a.plain[1].m_tFieldType = DB_BLOB;
    a.values = {9, "changed", 9.5};
    ScopedCaptureLog capture;
    EXPECT_FALSE(a.obj.Update(db.Session()));
    EXPECT_FALSE(a.obj.Delete(db.Session()));
    EXPECT_FALSE(a.obj.Save(db.Session()));
    EXPECT_EQ(TextKeyRows(db), before);
    EXPECT_FALSE(db.Manager()->IsDBInTransaction());
    // One assertion for each of the three refused calls.
    EXPECT_EQ(capture.AssertCount("!str_exp.empty()"), 3);
}
