/*
 * Checks how field definitions are built, copied and turned into addresses, without opening a
 * database. A definition ties a column to an address that is either an offset into a data block or
 * an absolute pointer, and the tests cover its construction, assignment and address lookup. The
 * plain and split variants carry one more integer behind the base record, while the multi variant
 * can also describe an array. Bad input is judged by the assertion reports that ScopedCaptureLog
 * counts, so a log has to be alive before the call under test.
 */
#include "CaptureLogOutput.h"
#include "UMultiFieldDef.h"
#include "UPersistFieldDef.h"
#include "UPlainFieldDef.h"
#include "USplitPersistFieldDef.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace
{
// Static data the way callers write it: aggregates of constant pointers.
const UTableFieldDef kExamFields[] = {
    {"Id", DB_INT, false, 0, nullptr, 0.0f, true, true},
    {"Name", DB_STRING, true, 0, "", 0.0f, false, false},
};
// Index data is nested: kIdx0 lists the fields of one index, kIndexes holds one such list per
// index, and kIndexCounts gives the length of each list. None of the arrays carries its own size,
// so a new index needs an entry in both outer arrays.
const char* const kIdx0[] = {"Name"};
const char* const* const kIndexes[] = {kIdx0};
const std::int32_t kIndexCounts[] = {1};
// The initializer is positional. The 2 must equal the number of entries in kExamFields and the 1
// the number of lists in kIndexes, since the pointers alone do not tell the lengths.
const UTableDef kFieldDefExamTable = {"Exam", kExamFields, 2, nullptr, 0, nullptr, kIndexes, kIndexCounts, 1,
                              nullptr, nullptr, nullptr, 0};

// Gives the tests real offsets to work with. nId sits at offset 0, which shows that 0 is a valid
// address and cannot stand for "not set".
struct FieldDefRecord
{
    std::int32_t nId;
    unsigned char* pBlob;
    std::int32_t nBlobLen;
};

std::ptrdiff_t OffsetIn(const void* whole, const void* member)
{
    return static_cast<const char*>(member) - static_cast<const char*>(whole);
}
} // namespace

TEST(FieldDefTest, DefaultDefinitionIsEmpty)
{
    // Both addresses start at -1 rather than 0, because 0 is the offset of a record's first
    // member.
    const UPersistFieldDef def;
    EXPECT_EQ(def.m_pTableDef, nullptr);
    EXPECT_EQ(def.m_szFieldName, nullptr);
    EXPECT_STREQ(def.m_szDBName, "");
    EXPECT_FALSE(def.m_bInsert);
    EXPECT_FALSE(def.m_bUpdate);
    EXPECT_FALSE(def.m_bAbsoluteAddr);
    EXPECT_EQ(def.m_nAddress, -1);
    EXPECT_EQ(def.m_nBlobLenAddress, -1);
    EXPECT_EQ(def.m_tFieldType, DB_NO_VALUE);
    EXPECT_EQ(UPersistFieldDef::s_nDBNameLen, 16);
}

TEST(FieldDefTest, ConstructorsStoreEveryMember)
{
    const UPersistFieldDef full(&kFieldDefExamTable, "Id", offsetof(FieldDefRecord, nId), DB_INT, true, false, -1, false, "main");
    EXPECT_EQ(full.m_pTableDef, &kFieldDefExamTable);
    EXPECT_STREQ(full.m_szFieldName, "Id");
    EXPECT_STREQ(full.m_szDBName, "main.");
    EXPECT_TRUE(full.m_bInsert);
    EXPECT_FALSE(full.m_bUpdate);
    EXPECT_FALSE(full.m_bAbsoluteAddr);
    EXPECT_EQ(full.m_nAddress, static_cast<std::int64_t>(offsetof(FieldDefRecord, nId)));
    EXPECT_EQ(full.m_tFieldType, DB_INT);
    EXPECT_EQ(full.m_nBlobLenAddress, -1);
    EXPECT_EQ(full.m_nCharCapacity, 0);

    // The optional last argument is the character capacity; the definition above leaves it out and
    // gets 0.
    const UPersistFieldDef chars(&kFieldDefExamTable, "Name", 0, DB_CHAR_ARRAY, true, true, -1, false, "main", 32);
    EXPECT_EQ(chars.m_nCharCapacity, 32);

    // This constructor takes no insert and update flags: the blob length offset follows the type
    // directly, and both flags end up false.
    const UPersistFieldDef plain(&kFieldDefExamTable, "Blob", offsetof(FieldDefRecord, pBlob), DB_BLOB, offsetof(FieldDefRecord, nBlobLen),
                                 false, "TMP_DB");
    EXPECT_FALSE(plain.m_bInsert);
    EXPECT_FALSE(plain.m_bUpdate);
    EXPECT_STREQ(plain.m_szDBName, "TMP_DB.");
    EXPECT_EQ(plain.m_nBlobLenAddress, static_cast<std::int64_t>(offsetof(FieldDefRecord, nBlobLen)));
}

TEST(FieldDefTest, DatabaseNameLengthLimit)
{
    struct Case
    {
        const char* name;
        const char* stored;
        int reports;
    };
    // The condition is strlen < 16 - 2, so 13 characters is the longest name accepted without a
    // report. Longer names are cut to those 13 before the dot is added. An empty or null name gets
    // no dot at all and is not reported.
    const Case cases[] = {
        {"main", "main.", 0},
        {"abcdefghijklm", "abcdefghijklm.", 0},   // 13 characters: fits with its dot
        {"abcdefghijklmn", "abcdefghijklm.", 1},  // 14: reported, cut
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklm.", 1},
        {"", "", 0},
        {nullptr, "", 0},
    };
    for (const Case& c : cases)
    {
        // A new log for each case keeps the reports of one name out of the count for the next.
        ScopedCaptureLog log;
        const UPersistFieldDef def(nullptr, "A", 0, DB_INT, true, true, -1, false, c.name);
        EXPECT_STREQ(def.m_szDBName, c.stored) << (c.name ? c.name : "(null)");
        // The count is selected by the text of the failed condition, so rewording that assertion
        // makes the reporting cases fail here.
        EXPECT_EQ(log.AssertCount("strlen(sz_db_name) < s_nDBNameLen-2"), c.reports);
    }
}

TEST(FieldDefTest, AddressesResolveAgainstTheDataBlock)
{
    FieldDefRecord rec{7, nullptr, 3};
    const UPersistFieldDef relative(nullptr, "Blob", offsetof(FieldDefRecord, pBlob), DB_BLOB, offsetof(FieldDefRecord, nBlobLen),
                                    false, "main");
    EXPECT_EQ(relative.GetDataAddr(&rec), static_cast<void*>(&rec.pBlob));
    EXPECT_EQ(relative.GetBlobLenAddr(&rec), static_cast<void*>(&rec.nBlobLen));

    // Static storage gives the value an address of its own, unrelated to rec. With the absolute
    // flag set, the block passed in plays no part, so even a null block resolves to s_value.
    static std::int32_t s_value = 5;
    const UPersistFieldDef absolute(nullptr, "V", reinterpret_cast<std::intptr_t>(&s_value), DB_INT, -1, true,
                                    "main");
    EXPECT_EQ(absolute.GetDataAddr(&rec), static_cast<void*>(&s_value));
    EXPECT_EQ(absolute.GetDataAddr(static_cast<const void*>(nullptr)), static_cast<const void*>(&s_value));
    // A blob length address of -1 means there is none. The result is null rather than the block's
    // address minus one byte, and the same holds for the data address of an empty definition
    // below.
    EXPECT_EQ(absolute.GetBlobLenAddr(&rec), nullptr);

    const UPersistFieldDef none;
    EXPECT_EQ(none.GetDataAddr(&rec), nullptr);
}

TEST(FieldDefTest, AssignmentCopiesEveryMember)
{
    // The offsets 24 and 40 are only copied here and never resolved, so they need not match a real
    // record.
    const UPersistFieldDef src(&kFieldDefExamTable, "Name", 24, DB_STRING, true, false, 40, true, "TMP_DB");
    UPersistFieldDef dst;
    dst = src;
    EXPECT_EQ(dst.m_pTableDef, &kFieldDefExamTable);
    EXPECT_EQ(dst.m_szFieldName, src.m_szFieldName); // the text is shared, not copied
    EXPECT_STREQ(dst.m_szDBName, "TMP_DB.");
    EXPECT_TRUE(dst.m_bInsert);
    EXPECT_FALSE(dst.m_bUpdate);
    EXPECT_TRUE(dst.m_bAbsoluteAddr);
    EXPECT_EQ(dst.m_nAddress, 24);
    EXPECT_EQ(dst.m_tFieldType, DB_STRING);
    EXPECT_EQ(dst.m_nBlobLenAddress, 40);

    UPlainFieldDef plain_src("Key", true, 8, DB_INT64, 3);
    UPlainFieldDef plain_dst;
    EXPECT_EQ(plain_dst.m_nDBFieldIndex, -1);
    plain_dst = plain_src;
    EXPECT_EQ(plain_dst.m_nDBFieldIndex, 3);
    EXPECT_STREQ(plain_dst.m_szFieldName, "Key");
    EXPECT_TRUE(plain_dst.m_bAbsoluteAddr);
    EXPECT_EQ(plain_dst.m_nAddress, 8);
    EXPECT_EQ(plain_dst.m_tFieldType, DB_INT64);

    USplitPersistFieldDef split_src(16, DB_FLOAT, 42);
    USplitPersistFieldDef split_dst;
    split_dst = split_src;
    EXPECT_EQ(split_dst.m_nSplitTag, 42);
    EXPECT_EQ(split_dst.m_nAddress, 16);
    EXPECT_EQ(split_dst.m_tFieldType, DB_FLOAT);
    EXPECT_TRUE(split_dst.m_bInsert);
    EXPECT_TRUE(split_dst.m_bUpdate);

    // The longer constructor describes an array: node type, node size and element count come
    // before the blob length address. The target starts as a single absolute string, so the
    // assignment has to change its kind, its node type and its flag.
    UMultiFieldDef multi_src(4, DB_INT, 4, 10, -1, false, 9);
    UMultiFieldDef multi_dst(0, DB_STRING, -1, true, 1);
    multi_dst = multi_src;
    EXPECT_EQ(multi_dst.m_tType, DB_ARRAY);
    EXPECT_EQ(multi_dst.m_tNodeType, DB_INT);
    EXPECT_EQ(multi_dst.m_nTag, 9);
    EXPECT_FALSE(multi_dst.m_bAbsoluteAddr);
    EXPECT_EQ(multi_dst.m_nNodeSize, 4);
    EXPECT_EQ(multi_dst.m_nNodeArrayLen, 10);
}

TEST(FieldDefTest, SplitRecordDefinitions)
{
    // The two variants differ in their defaults: the plain one gets the database "main." but
    // neither write flag, while the split one gets both write flags but no database, field name or
    // table.
    const UPlainFieldDef plain("PatientId", false, 12, DB_STRING, 2);
    EXPECT_EQ(plain.m_pTableDef, nullptr);
    EXPECT_STREQ(plain.m_szDBName, "main.");
    EXPECT_FALSE(plain.m_bInsert);
    EXPECT_FALSE(plain.m_bUpdate);
    EXPECT_EQ(plain.m_nBlobLenAddress, -1);
    EXPECT_EQ(plain.m_nDBFieldIndex, 2);

    const USplitPersistFieldDef split(20, DB_DOUBLE, 1001);
    EXPECT_EQ(split.m_pTableDef, nullptr);
    EXPECT_EQ(split.m_szFieldName, nullptr);
    EXPECT_STREQ(split.m_szDBName, "");
    EXPECT_TRUE(split.m_bInsert);
    EXPECT_TRUE(split.m_bUpdate);
    EXPECT_EQ(split.m_nSplitTag, 1001);

    // The integer follows the complete base record.
    EXPECT_EQ(OffsetIn(&plain, &plain.m_nDBFieldIndex), 64);
    // Both integers are expected at byte 64, so growing the base record, or building with another
    // pointer size, can break these checks.
    EXPECT_EQ(OffsetIn(&split, &split.m_nSplitTag), 64);
}

TEST(FieldDefTest, MultiFieldDefinitions)
{
    // One log spans the whole test. The total must still be zero after the valid definitions;
    // after that, each bad one is counted by its own condition text.
    ScopedCaptureLog log;
    const UMultiFieldDef single(8, DB_STRING, -1, false, 5);
    EXPECT_EQ(single.m_tType, DB_STRING);
    EXPECT_EQ(single.m_tNodeType, DB_STRING);
    EXPECT_EQ(single.m_nNodeSize, 0);
    EXPECT_EQ(single.m_nNodeArrayLen, 0);
    // A single character array keeps its size where elements keep theirs.
    const UMultiFieldDef chars(8, DB_CHAR_ARRAY, -1, false, 6, 32);
    EXPECT_EQ(chars.m_nNodeSize, 32);
    EXPECT_EQ(chars.m_nNodeArrayLen, 0);
    EXPECT_EQ(log.AssertCount(), 0);

    const UMultiFieldDef bad_single(8, DB_ARRAY, -1, false, 5);
    EXPECT_EQ(log.AssertCount("DB_ARRAY != m_tType"), 1);
    const UMultiFieldDef bad_array(8, DB_ARRAY, 4, 2, -1, false, 5);
    EXPECT_EQ(log.AssertCount("DB_ARRAY != m_tNodeType"), 1);
    // The report does not stop construction: the object still exists and has the array type.
    EXPECT_EQ(bad_array.m_tType, DB_ARRAY);
}

TEST(FieldDefTest, StaticTablesAreConstantData)
{
    EXPECT_STREQ(kFieldDefExamTable.pTableFieldDef[1].m_FieldName, "Name");
    EXPECT_STREQ(kFieldDefExamTable.szIndexField[0][0], "Name");
    EXPECT_EQ(kFieldDefExamTable.pIndexFieldNum[0], 1);
}
