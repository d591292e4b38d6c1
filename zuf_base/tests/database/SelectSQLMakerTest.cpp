/*
 * Checks the SELECT statements written by two makers, USTableSelectSQLMaker for one table and
 * UMTableSelectSQLMaker for joins. Small table and field definitions built by Table and On go in
 * through USqlMakerTestAccess, and the SQL text that comes out is compared exactly, spaces
 * included. Where SampleDb has the tables, the statement also runs in SQLite, so the tests see
 * both its form and its rows. The joins rest on the foreign keys in the definitions: a key column
 * is used when a table it refers to came earlier in the field list.
 */
#include "CaptureLogOutput.h"
#include "SqlMakerTestAccess.h"
#include "SqliteTestDb.h"
#include "UDBPropertyExp.h"
#include "UMTableSelectSQLMaker.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fills in just the name, the key columns and the tables they refer to; the remaining entries are
// null or zero.
UTableDef Table(const char* name, const char* const* keys = nullptr, int n_keys = 0,
                const UForeignKeyRef* refs = nullptr)
{
    return UTableDef{name, nullptr, 0, keys, n_keys, refs, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0};
}

// The address tells whether a field has a member: -1 means none, and the field is then left out of
// a select list. 0 is an ordinary address.
UPersistFieldDef On(const UTableDef* table, const char* name, const char* db = "main", std::int64_t address = 0)
{
    return UPersistFieldDef(table, name, address, DB_INT, true, true, -1, false, db);
}

// Exam <- Image (ExamId) <- Note (ImageId); "ExamItem" shares a prefix with
// "Exam" and is referred to by nothing.
const char* const kExamRef[] = {"Exam"};
const char* const kImageRef[] = {"Image"};
const char* const kImageKeys[] = {"ExamId"};
// One entry for the one key column in kImageKeys. Its own 1 counts the table names in kExamRef.
const UForeignKeyRef kImageRefs[] = {{1, kExamRef, nullptr}};
const char* const kNoteKeys[] = {"ImageId"};
const UForeignKeyRef kNoteRefs[] = {{1, kImageRef, nullptr}};
const UTableDef kExam = Table("Exam");
const UTableDef kExamItem = Table("ExamItem");
const UTableDef kImage = Table("Image", kImageKeys, 1, kImageRefs);
const UTableDef kNote = Table("Note", kNoteKeys, 1, kNoteRefs);

class SampleDb : public SqliteTestDb
{
public:
    // Exam 3 has no image, which is what tells a left join from an inner one. Note and ExamItem
    // are not created, so tests that use them compare text alone.
    SampleDb()
    {
        const bool ok = Exec("CREATE TABLE Exam (ExamId INTEGER, Name TEXT);"
                             "CREATE TABLE Image (ImageId INTEGER, ExamId INTEGER, Path TEXT);"
                             "INSERT INTO Exam VALUES (1, 'liver'), (2, 'heart'), (3, 'empty');"
                             "INSERT INTO Image VALUES (10, 1, 'l1'), (11, 1, 'l2'), (12, 2, 'h1');");
        // Stops the test at once, as each later result would otherwise be judged against missing
        // tables.
        if (!ok)
            throw std::runtime_error(LastError());
    }
};
} // namespace

TEST(SelectSQLMakerTest, SingleTableField)
{
    UQueryExpression cond;
    cond.And(UQueryExpression::GreaterExp("ExamId", 1));
    // An expression without slots must not leave a bare WHERE behind.
    UQueryExpression no_slots;
    UDBPropertyExp order;
    order.SetDescOrder("Name");

    struct Case
    {
        // Null selects every column, and DISTINCT is then left out even when asked for.
        const char* field;
        UQueryExpression* exp;
        UDBPropertyExp* prop;
        // Takes the place of the table name, in parentheses.
        const char* sub;
        // Written straight after the closing parenthesis, so it brings its own leading space.
        const char* alias;
        bool distinct;
        const char* sql;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, nullptr, false, "SELECT * FROM Exam"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, true, "SELECT * FROM Exam"},
        {"Name", nullptr, nullptr, nullptr, nullptr, true, "SELECT DISTINCT Name FROM Exam"},
        {"Name", &cond, &order, nullptr, nullptr, false, "SELECT Name FROM Exam WHERE (ExamId > 1) ORDER BY Name DESC"},
        {"Name", &no_slots, nullptr, nullptr, nullptr, false, "SELECT Name FROM Exam"},
        {"Name", &cond, nullptr, "SELECT * FROM Exam", " s", false,
         "SELECT Name FROM (SELECT * FROM Exam) s WHERE (ExamId > 1)"},
        {"count(*)", nullptr, nullptr, nullptr, nullptr, false, "SELECT count(*) FROM Exam"},
    };
    SampleDb db;
    for (const Case& c : cases)
    {
        // A new maker for each case, so no statement depends on the one before.
        USTableSelectSQLMaker maker("Exam");
        const std::string sql = maker.MakeSelectFieldSQL(c.field, c.exp, c.prop, c.sub, c.alias, c.distinct);
        EXPECT_EQ(sql, c.sql);
        EXPECT_TRUE(db.Compiles(sql)) << sql;
    }
    USTableSelectSQLMaker maker("Exam");
    // Exams 2 and 3 pass ExamId > 1, and descending order puts heart before empty.
    EXPECT_EQ(db.Column(maker.MakeSelectFieldSQL("Name", &cond, &order)), (std::vector<std::string>{"heart", "empty"}));
}

TEST(SelectSQLMakerTest, PersistObjectSelectWithRowId)
{
    const UPersistFieldDef defs[] = {On(&kExam, "ExamId"), On(&kExam, "Name")};
    USTableSelectSQLMaker maker("Exam");
    // The row id follows the listed fields, and the database prefix is passed with its dot.
    EXPECT_STREQ(USqlMakerTestAccess::PersistObjSelect(maker, "main.", defs, 2, nullptr, nullptr),
                 "SELECT ExamId,Name,rowid FROM main.Exam");

    UQueryExpression cond;
    cond.And(UQueryExpression::EqualExp("Name", "heart"));
    const std::string sql = USqlMakerTestAccess::PersistObjSelect(maker, "main.", defs, 2, &cond, nullptr);
    EXPECT_EQ(sql, "SELECT ExamId,Name,rowid FROM main.Exam WHERE (Name = 'heart')");
    SampleDb db;
    // Column gives the first column of each row, here the ExamId of the heart exam.
    EXPECT_EQ(db.Column(sql), std::vector<std::string>{"2"});
}

TEST(SelectSQLMakerTest, FieldListsAndCounts)
{
    const char* const fields[] = {"ExamId", "Name"};
    UQueryExpression cond;
    cond.And(UQueryExpression::LessExp("ExamId", 3));
    USTableSelectSQLMaker maker("Exam");
    EXPECT_STREQ(USqlMakerTestAccess::SelectFields(maker, fields, 2, &cond, nullptr, nullptr, nullptr, true),
                 "SELECT DISTINCT ExamId,Name FROM Exam WHERE (ExamId < 3)");
    // The count of 1 takes just the first entry of fields.
    EXPECT_STREQ(USqlMakerTestAccess::SelectFields(maker, fields, 1, nullptr, nullptr, "SELECT * FROM Exam", " e",
                                                   false),
                 "SELECT ExamId FROM (SELECT * FROM Exam) e");

    // Fields without a member are left out; the database name is the first field's.
    const UPersistFieldDef defs[] = {On(&kExam, "ExamId", "TMP_DB"), On(&kExam, "Name", "TMP_DB", -1),
                                     On(&kExam, "Name", "TMP_DB", 8)};
    // The middle entry has address -1 and drops out, so Name appears once, from the entry with
    // address 8.
    EXPECT_STREQ(USqlMakerTestAccess::SelectFields(maker, defs, 3, nullptr, nullptr, nullptr, nullptr, false),
                 "SELECT ExamId,Name FROM TMP_DB.Exam");
    // With a sub-select the database name is not used, since there is no table name to put it
    // before.
    EXPECT_STREQ(USqlMakerTestAccess::SelectFields(maker, defs, 3, nullptr, nullptr, "SELECT * FROM Exam", " e",
                                                   false),
                 "SELECT ExamId,Name FROM (SELECT * FROM Exam) e");

    // Without a field the rows themselves are counted.
    EXPECT_STREQ(USqlMakerTestAccess::SelectTotal(maker, nullptr, nullptr, nullptr, nullptr, nullptr),
                 "SELECT COUNT(*) FROM Exam");
    const std::string count = USqlMakerTestAccess::SelectTotal(maker, "ExamId", &cond, nullptr, nullptr, nullptr);
    EXPECT_EQ(count, "SELECT COUNT(ExamId) FROM Exam WHERE (ExamId < 3)");
    SampleDb db;
    EXPECT_EQ(db.Column(count), std::vector<std::string>{"2"});
}

TEST(SelectSQLMakerTest, TableNameLimit)
{
    // 63 characters is the longest name taken whole. One more is reported and cut, so both lengths
    // give the same statement.
    for (std::size_t len : {63u, 64u})
    {
        ScopedCaptureLog log;
        const std::string name(len, 't');
        USTableSelectSQLMaker maker(name.c_str());
        EXPECT_EQ(std::string(maker.MakeSelectFieldSQL()), "SELECT * FROM " + std::string(63, 't'));
        EXPECT_EQ(log.AssertCount("strlen(sz_table_name) <= sMAXTABLENAMELEN"), len > 63 ? 1 : 0);
    }
}

TEST(SelectSQLMakerTest, ReaderOfOneTable)
{
    const UPersistFieldDef defs[] = {On(&kExam, "ExamId"), On(&kExam, "Name")};
    UMTableSelectSQLMaker maker;
    const std::string sql = USqlMakerTestAccess::ReaderSelect(maker, defs, 2, DB_JOIN_NATURAL, false);
    // With one table no join word is written, whatever join was asked for. The extra spaces are
    // part of the expected text.
    EXPECT_EQ(sql, "SELECT ExamId,Name FROM  main.Exam ");
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, defs, 2, DB_JOIN_NATURAL, true),
                 "SELECT DISTINCT ExamId,Name FROM  main.Exam ");
    SampleDb db;
    EXPECT_EQ(db.Column(sql).size(), 3u);
}

TEST(SelectSQLMakerTest, ReaderJoinsTwoTablesOnForeignKey)
{
    // The field without a name adds no column, but it still belongs to Image's group.
    const UPersistFieldDef defs[] = {On(&kExam, "Name"), On(&kImage, "Path"), On(&kImage, nullptr)};
    UQueryExpression cond;
    cond.And(UQueryExpression::EqualExp("Name", "liver"));
    UDBPropertyExp order;
    order.SetAscOrder("Path");
    UMTableSelectSQLMaker maker;
    // Image's key ExamId refers to Exam, which came earlier, so it becomes the USING column.
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, defs, 3, DB_JOIN_LEFT, false),
                 "SELECT Name,Path FROM  main.Exam   LEFT JOIN main.Image  USING(ExamId)");
    const std::string sql = USqlMakerTestAccess::ReaderSelect(maker, defs, 3, DB_JOIN_LEFT, false, &cond, &order);
    EXPECT_EQ(sql, "SELECT Name,Path FROM  main.Exam   LEFT JOIN main.Image  USING(ExamId) WHERE (Name = 'liver') "
                   "ORDER BY Path ASC");

    SampleDb db;
    // The liver exam has two images, so its name comes back twice.
    EXPECT_EQ(db.Column(sql), (std::vector<std::string>{"liver", "liver"}));
    // The left join keeps the exam without images.
    const std::string all = USqlMakerTestAccess::ReaderSelect(maker, defs, 3, DB_JOIN_LEFT, false);
    // Three images with their exams, plus the one exam without an image: 3 + 1 = 4.
    EXPECT_EQ(db.Column("SELECT count(*) FROM (" + all + ")"), std::vector<std::string>{"4"});
    const std::string inner = USqlMakerTestAccess::ReaderSelect(maker, defs, 3, DB_JOIN_INNER, false);
    EXPECT_EQ(db.Column("SELECT count(*) FROM (" + inner + ")"), std::vector<std::string>{"3"});
    const std::string natural = USqlMakerTestAccess::ReaderSelect(maker, defs, 3, DB_JOIN_NATURAL, false);
    // A natural join writes no USING. ExamId is the one column name the two tables share, so it
    // gives the same 3 rows as the inner join.
    EXPECT_EQ(natural, "SELECT Name,Path FROM  main.Exam   NATURAL JOIN main.Image ");
    EXPECT_EQ(db.Column("SELECT count(*) FROM (" + natural + ")"), std::vector<std::string>{"3"});
}

TEST(SelectSQLMakerTest, ForeignKeysMatchWholeTableNames)
{
    // "ExamItem" begins like "Exam", the table Image's key refers to; it must
    // not count as that table.
    const UPersistFieldDef defs[] = {On(&kExamItem, "A"), On(&kImage, "Path")};
    UMTableSelectSQLMaker maker;
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, defs, 2, DB_JOIN_PLAIN, false),
                 "SELECT A,Path FROM  main.ExamItem   JOIN main.Image  USING()");

    // A key is written when one of the tables it refers to came earlier.
    const char* const refs2[] = {"Other", "Exam"};
    // The 2 counts the names in refs2. Other is not part of the query and Exam stands second, so
    // the whole list has to be searched.
    const UForeignKeyRef multi_refs[] = {{2, refs2, nullptr}};
    const UTableDef image2 = Table("Image", kImageKeys, 1, multi_refs);
    const UPersistFieldDef defs2[] = {On(&kExam, "Name"), On(&image2, "Path")};
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, defs2, 2, DB_JOIN_PLAIN, false),
                 "SELECT Name,Path FROM  main.Exam   JOIN main.Image  USING(ExamId)");
}

TEST(SelectSQLMakerTest, ReaderGroupsFollowTheFieldOrder)
{
    // Three tables: the middle group opens a parenthesis that the last closes.
    const UPersistFieldDef three[] = {On(&kExam, "Name"), On(&kImage, "Path"), On(&kNote, "Text")};
    UMTableSelectSQLMaker maker;
    // The parentheses make the last two tables join first, and the result is then joined to Exam.
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, three, 3, DB_JOIN_NATURAL, false),
                 "SELECT Name,Path,Text FROM ( main.Exam   NATURAL JOIN (main.Image   NATURAL JOIN main.Note) )");

    // A table that comes back after another forms a further group.
    const UPersistFieldDef alternating[] = {On(&kExam, "Name"), On(&kImage, "Path"), On(&kExam, "ExamId")};
    // A field is compared with the group just before it, not with all earlier ones, so Exam is
    // listed twice.
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, alternating, 3, DB_JOIN_NATURAL, false),
                 "SELECT Name,Path,ExamId FROM ( main.Exam   NATURAL JOIN (main.Image   NATURAL JOIN main.Exam) )");
}

TEST(SelectSQLMakerTest, TooManyTableGroupsAreReported)
{
    std::vector<UPersistFieldDef> defs;
    // Neighbouring fields belong to different tables, so each one opens a group and the number of
    // fields equals the number of groups.
    for (int i = 0; i < 32; ++i)
        defs.push_back(On(i % 2 == 0 ? &kExam : &kImage, "Name"));
    UMTableSelectSQLMaker maker;
    {
        ScopedCaptureLog log;
        // 31 groups is the most that is accepted, and nothing is reported.
        EXPECT_STRNE(USqlMakerTestAccess::ReaderSelect(maker, defs.data(), 31, DB_JOIN_NATURAL, false), "");
        EXPECT_EQ(log.AssertCount(), 0);
    }
    ScopedCaptureLog log;
    // One group more gives an empty statement and a single report, not a shortened join.
    EXPECT_STREQ(USqlMakerTestAccess::ReaderSelect(maker, defs.data(), 32, DB_JOIN_NATURAL, false), "");
    EXPECT_EQ(log.AssertCount("select_cell.nTable < 32"), 1);
}

TEST(SelectSQLMakerTest, JoinWords)
{
    // The words carry their own spaces on both sides. 0 stands for no join and writes nothing,
    // while numbers outside the list, such as 9 and -1, fall back to INNER JOIN.
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, " JOIN "},
        {2, " NATURAL JOIN "},
        {3, " LEFT JOIN "},
        {4, " RIGHT JOIN "},
        {5, " FULL JOIN "},
        {6, " OUTER JOIN "},
        {7, " INNER JOIN "},
        {8, " CROSS JOIN "},
        {9, " INNER JOIN "},
        {-1, " INNER JOIN "},
    };
    for (const auto& [kind, word] : cases)
        EXPECT_EQ(USqlMakerTestAccess::JoinWord(static_cast<DB_JOIN_TYPE>(kind)), word) << kind;
}

TEST(SelectSQLMakerTest, ExplicitJoin)
{
    const char* const fields[] = {"e.Name", "i.Path"};
    const char* const using_cols[] = {"ExamId"};
    UQueryExpression cond;
    cond.And(UQueryExpression::EqualExp("e.Name", "liver"));
    UMTableSelectSQLMaker maker;
    // Both sources are sub-selects here and end up in parentheses with their aliases. The aliases
    // come without a leading space, unlike the one for MakeSelectFieldSQL.
    const std::string sql = maker.MakeSelectFieldsSQL(fields, 2, "SELECT * FROM Exam", &cond, DB_JOIN_INNER,
                                                      using_cols, 1, "e", "SELECT * FROM Image", "i", nullptr, false);
    EXPECT_EQ(sql, "SELECT e.Name,i.Path FROM (SELECT * FROM Exam) e INNER JOIN (SELECT * FROM Image) i USING "
                   "(ExamId)  WHERE (e.Name = 'liver')");
    SampleDb db;
    EXPECT_EQ(db.Column(sql), (std::vector<std::string>{"liver", "liver"}));

    const char* const names[] = {"Name"};
    // With DB_JOIN_NONE the second table is dropped, although its name is passed.
    EXPECT_STREQ(maker.MakeSelectFieldsSQL(names, 1, "Exam", nullptr, DB_JOIN_NONE, nullptr, 0, nullptr, "Image",
                                           nullptr, nullptr, true),
                 "SELECT DISTINCT Name FROM Exam");
    const std::string plain = maker.MakeSelectFieldsSQL(names, 1, "Exam", nullptr, DB_JOIN_CROSS, nullptr, 0,
                                                        nullptr, "Image", nullptr, nullptr, true);
    EXPECT_EQ(plain, "SELECT DISTINCT Name FROM Exam CROSS JOIN Image");
    // Every exam paired with every image; DISTINCT leaves each name once.
    EXPECT_EQ(db.Column(plain).size(), 3u);
}

TEST(SelectSQLMakerTest, AliasSequence)
{
    // The position in the sequence is kept between calls, so the test has to restart it with true
    // first. A letter is followed by the digits 0 to 9 before the next letter begins.
    EXPECT_EQ(USqlMakerTestAccess::Alias(true), "a0");
    EXPECT_EQ(USqlMakerTestAccess::Alias(false), "a1");
    // Uses up a2 to a9, so the eleventh alias is b0.
    for (int i = 2; i < 10; ++i)
        USqlMakerTestAccess::Alias(false);
    EXPECT_EQ(USqlMakerTestAccess::Alias(false), "b0");
    std::string last;
    // 26 letters with 10 digits give 260 aliases; counted from 0, number 259 is z9.
    for (int i = 11; i < 260; ++i)
        last = USqlMakerTestAccess::Alias(false);
    EXPECT_EQ(last, "z9");
    {
        ScopedCaptureLog log;
        // Past the end the answer is an empty alias and a report, not a second a0 that would clash
        // with the first.
        EXPECT_EQ(USqlMakerTestAccess::Alias(false), "");
        EXPECT_EQ(log.AssertCount("s_nCharIndex < strlen(zChars)"), 1);
    }
    // A restart works even after the sequence has run out.
    EXPECT_EQ(USqlMakerTestAccess::Alias(true), "a0");
}
