#include "CaptureLogOutput.h"
#include "DBCharArray.h"
#include "DBSessionTestAccess.h"
#include "DBUtf8Convert.h"
#include "PersistTestSupport.h"
#include "UCharsetCodec.h"
#include "UGlobalCharsetCodec.h"
#include "UObjectReader.h"
#include "UPersistObject.h"
#include "UPlainFieldDef.h"
#include "UQueryExpression.h"
#include "USplitPersistFieldDef.h"
#include "USplitPersistObject.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A DB_CHAR_ARRAY member is a fixed array inside the caller's record, while
// the text in the file may be of any length: a damaged or hand-edited
// database must never make a reader write past the member.

namespace
{
using Access = UDBSessionTestAccess;

// "中文测试" in UTF-8 (three bytes a character) and in code page 936 (two).
const std::string kChineseUtf8 = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95";
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4";
// One character of each UTF-8 width: a, é, € and an emoji (1 + 2 + 3 + 4).
const std::string kMixedUtf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

const char kGuard[] = "GUARD!!";

// The array under test followed by bytes that a write past it would reach.
struct NamedRow
{
    char szName[8];
    char szGuard[8];

    NamedRow()
    {
        std::memcpy(szName, "keep", 5);
        std::memcpy(szGuard, kGuard, sizeof(kGuard));
    }
};
constexpr std::int32_t kNameSize = sizeof(NamedRow::szName);

// A row table with the text in Name, and a split table whose tag-1 row holds
// it in Data and whose Owner column holds it as a plain value.
const UTableFieldDef kNamedColumns[] = {
    {"Name", DB_CHAR_ARRAY, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kNamedTable = {"Named", kNamedColumns, 1, nullptr, 0, nullptr, nullptr, nullptr, 0,
                               nullptr, nullptr,       nullptr, 0};
const UTableFieldDef kNoteColumns[] = {
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Data", DB_CHAR_ARRAY, false, 0, nullptr, 0.0f, false, false},
    {"Owner", DB_CHAR_ARRAY, false, 0, nullptr, 0.0f, false, false},
};
const UTableDef kNoteTable = {"Note", kNoteColumns, 3, nullptr, 0, nullptr, nullptr, nullptr, 0,
                              nullptr, nullptr,      nullptr, 0};

UPersistFieldDef NameDef(std::int32_t n_capacity = kNameSize)
{
    return UPersistFieldDef(&kNamedTable, "Name", offsetof(NamedRow, szName), DB_CHAR_ARRAY, true, true, -1, false,
                            "main", n_capacity);
}

// A database whose tables hold `text`, written by the sqlite3 program as a
// hand edit would.
class StoredText
{
public:
    explicit StoredText(const std::string& text)
    {
        const std::string quoted = "'" + text + "'";
        EXPECT_EQ(m_Db.Cli("CREATE TABLE Named (Name TEXT); CREATE TABLE Note (Tag INTEGER, Data, Owner TEXT);"
                 "INSERT INTO Named VALUES(" +
                 quoted + "); INSERT INTO Note VALUES(1, " + quoted + ", " + quoted + ");"),
                  "");
    }
    PersistTestDb& Db() { return m_Db; }
    UDBSession& Session() { return *m_Db.Session(); }
    UDBRecordSet* Names() { return m_Db.Manager()->ExecQuery("SELECT Name, rowid FROM Named;", false); }

private:
    PersistTestDb m_Db;
};

// Loads a split record: its split value (tag 1) or its plain value goes to
// `row`, the other one to a buffer that holds any text stored here.
void LoadNote(StoredText& db, NamedRow& row, bool b_split_value)
{
    static_assert(offsetof(NamedRow, szName) == 0, "both values lie at the start of their buffers");
    char sz_wide[512] = {};
    const std::int32_t n_wide = sizeof(sz_wide);
    const USplitPersistFieldDef split_def(0, DB_CHAR_ARRAY, 1, b_split_value ? kNameSize : n_wide);
    const UPlainFieldDef plain_def("Owner", false, 0, DB_CHAR_ARRAY, 2, b_split_value ? n_wide : kNameSize);
    void* p_split = b_split_value ? static_cast<void*>(&row) : sz_wide;
    void* p_plain = b_split_value ? static_cast<void*>(sz_wide) : &row;
    USplitPersistObject note(&kNoteTable, p_split, p_plain, &split_def, 1, &plain_def, 1);
    UDBRecordSet* rs = db.Db().Manager()->ExecQuery(note.GetSelectSQL(), false);
    ASSERT_NE(rs, nullptr);
    note.Load(rs, false);
}

// Every way a stored row reaches a DB_CHAR_ARRAY member.
struct ReaderPath
{
    const char* name;
    std::function<void(StoredText&, NamedRow&)> read;
};

std::vector<ReaderPath> ReaderPaths()
{
    return {
        {"object reader",
         [](StoredText& db, NamedRow& row) {
             const UPersistFieldDef def = NameDef();
             UObjectReader reader(&def, 1, &row);
             reader.Load(db.Names(), false);
         }},
        {"object reader with an added field",
         [](StoredText& db, NamedRow& row) {
             UObjectReader reader(2);
             reader.AddFieldDef(&kNamedTable, "Name", offsetof(NamedRow, szName), DB_CHAR_ARRAY, -1, false, "main",
                                kNameSize);
             reader.SetBufferData(&row);
             reader.Load(db.Names(), false);
         }},
        {"persist object read through the session",
         [](StoredText& db, NamedRow& row) {
             const UPersistFieldDef def = NameDef();
             UPersistObject obj(&def, 1, &row);
             UQueryExpression all;
             EXPECT_TRUE(db.Session().Get(&all, obj));
         }},
        {"session row reader",
         [](StoredText& db, NamedRow& row) {
             const UPersistFieldDef def = NameDef();
             Access::GetRowData(db.Session(), &def, 1, db.Names(), &row);
         }},
        {"session column reader",
         [](StoredText& db, NamedRow& row) {
             Access::GetFieldDataFromRow(db.Session(), DB_CHAR_ARRAY, db.Names(), row.szName, 0, kNameSize);
         }},
        {"session named column reader",
         [](StoredText& db, NamedRow& row) {
             Access::SetRecordSet(db.Session(), db.Names());
             Access::GetOneRecord(db.Session(), DB_CHAR_ARRAY, row.szName, "Name", kNameSize);
         }},
        {"split record, split value", [](StoredText& db, NamedRow& row) { LoadNote(db, row, true); }},
        {"split record, plain value", [](StoredText& db, NamedRow& row) { LoadNote(db, row, false); }},
    };
}
} // namespace

TEST(CharArrayField, EveryReaderCutsALongerStoredTextToTheMember)
{
    struct Case
    {
        const char* label;
        std::string stored;
        std::string read;
        bool cut;
    };
    const Case cases[] = {
        {"fits exactly", "abcdefg", "abcdefg", false},
        {"empty", "", "", false},
        {"one byte too long", "abcdefgh", "abcdefg", true},
        {"far too long", std::string(300, 'z'), "zzzzzzz", true},
        // Whole characters only: the third character would end at byte 9.
        {"Chinese", kChineseUtf8, kChineseUtf8.substr(0, 6), true},
        // 1 + 2 + 3 bytes fit in 7; the 4-byte emoji does not.
        {"mixed widths", kMixedUtf8, kMixedUtf8.substr(0, 6), true},
    };
    for (const Case& c : cases)
    {
        StoredText db(c.stored);
        for (const ReaderPath& path : ReaderPaths())
        {
            SCOPED_TRACE(std::string(c.label) + " / " + path.name);
            NamedRow row;
            ScopedCaptureLog log;
            path.read(db, row);
            EXPECT_STREQ(row.szGuard, kGuard);
            EXPECT_EQ(std::string(row.szName), c.read);
            EXPECT_EQ(log.AssertCount("n_text_len <= n_room"), c.cut ? 1 : 0);
            EXPECT_EQ(log.AssertCount(), c.cut ? 1 : 0);
        }
    }
}

// The session's readers say so when a text did not arrive whole.
TEST(CharArrayField, SessionReadersAnswerFalseForACutText)
{
    StoredText db("abcdefghijkl");
    ScopedCaptureLog log;
    NamedRow row;
    EXPECT_FALSE(Access::GetFieldDataFromRow(db.Session(), DB_CHAR_ARRAY, db.Names(), row.szName, 0, kNameSize));
    const UPersistFieldDef def = NameDef();
    EXPECT_FALSE(Access::GetRowData(db.Session(), &def, 1, db.Names(), &row));
    // With room for the whole text both succeed.
    char wide[16] = {};
    EXPECT_TRUE(Access::GetFieldDataFromRow(db.Session(), DB_CHAR_ARRAY, db.Names(), wide, 0, sizeof(wide)));
    EXPECT_STREQ(wide, "abcdefghijkl");
    EXPECT_EQ(log.AssertCount("n_text_len <= n_room"), 2);
}

// Without the member's size nothing is written: the definition is reported
// and the member keeps its value.
TEST(CharArrayField, AMemberOfUnknownSizeIsNotWritten)
{
    StoredText db("abcdefghijkl");
    ScopedCaptureLog log;
    const UPersistFieldDef no_size = NameDef(0);
    const UPersistFieldDef negative = NameDef(-5);
    NamedRow row;
    UObjectReader reader(&no_size, 1, &row);
    reader.Load(db.Names(), false);
    UObjectReader reader2(&negative, 1, &row);
    reader2.Load(db.Names(), false);
    EXPECT_FALSE(Access::GetRowData(db.Session(), &no_size, 1, db.Names(), &row));
    // The typed read has no size for its output.
    EXPECT_TRUE(db.Session().Get(row.szName, DB_CHAR_ARRAY, "SELECT Name FROM Named;"));
    EXPECT_STREQ(row.szName, "keep");
    EXPECT_STREQ(row.szGuard, kGuard);
    EXPECT_EQ(log.AssertCount("n_capacity > 0"), 4);
}

// Converted texts are cut in the process code page: two bytes a Chinese
// character in code page 936, three under UTF-8; six bytes hold whole
// characters in both, seven would split one.
TEST(CharArrayField, ConvertedTextsAreCutInTheCodePage)
{
    StoredText db(kChineseUtf8);
    ScopedCaptureLog log;
    NamedRow row;
    const UPersistFieldDef def = NameDef();
    UObjectReader reader(&def, 1, &row);
    reader.Load(db.Names(), true);
    EXPECT_EQ(std::string(row.szName), ConvertFromUTF8(kChineseUtf8).substr(0, 6));
    EXPECT_STREQ(row.szGuard, kGuard);
    EXPECT_EQ(log.AssertCount("n_text_len <= n_room"), 1);
}

TEST(CharArrayField, CutsFallOnCharacterBoundaries)
{
    const std::unique_ptr<UCharsetCodec> utf8(UGlobalCharsetCodec::CreatCharsetCodec("UTF-8"));
    const std::unique_ptr<UCharsetCodec> gbk(UGlobalCharsetCodec::CreatCharsetCodec("GBK"));
    ASSERT_NE(utf8, nullptr);
    ASSERT_NE(gbk, nullptr);
    struct Case
    {
        const UCharsetCodec* codec;
        std::string text;
        std::size_t room;
        std::size_t kept;
    };
    const Case cases[] = {
        {utf8.get(), "abc", 2, 2},
        {utf8.get(), "abc", 5, 3},
        {utf8.get(), kChineseUtf8, 7, 6},
        {utf8.get(), kChineseUtf8, 2, 0},
        {utf8.get(), kMixedUtf8, 9, 6},
        {utf8.get(), kMixedUtf8, 10, 10},
        // Bytes that start no character count one each.
        {utf8.get(), "\xFF\xFE\xE4z", 3, 3},
        {gbk.get(), kChineseGbk, 7, 6},
        {gbk.get(), "a\xD6\xD0" "b", 2, 1},
        {gbk.get(), "a\xD6\xD0" "b", 3, 3},
        {gbk.get(), "\x80" "a", 1, 1},
        {gbk.get(), "", 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharArrayFitLength(c.text.c_str(), c.text.size(), c.room, *c.codec), c.kept)
            << c.codec->CurrentCode() << " " << c.text << " in " << c.room;
}
