// The measurement store's tables as sqlite3 sees them, and the value texts
// and defaults of its value record.

#include "FileTestSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBSession.h"
#include "UMeasDBRawData.h"
#include "UMeasDBTableDefs.h"
#include "UResultDataItem.h"
#include "UTableDef.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

// The schema is compared as the text that sqlite3 prints, so column order, declared types and
// spacing count too. A changed table definition fails here until the golden text is changed with
// it.
TEST(MeasStoreFormatTest, TablesMatchTheGoldenSchema)
{
    TempFolder folder;
    const std::string file = folder.File("store.db");
    {
        // The session has a block of its own so that its destructor has run before the sqlite3
        // program opens the same file.
        UDBSession session(file.c_str());
        for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
            ASSERT_TRUE(session.CreateTable(p_def)) << p_def->szTableFullName;
    }
    const CliResult schema = RunSqliteCli(file, ".schema");
    ASSERT_EQ(schema.status, 0) << schema.output;
    EXPECT_EQ(schema.output, ReadWholeFile(std::string(TEST_DATA_DIR) + "/store/tables.schema"));
    const CliResult check = RunSqliteCli(file, "PRAGMA integrity_check;");
    EXPECT_EQ(check.output, "ok\n");
}

TEST(MeasStoreFormatTest, TablesHaveNoKeyAndKeepTheImplicitRowId)
{
    // The count is checked first: with an empty or shortened list the loop below would pass
    // without having looked at the tables.
    ASSERT_EQ(UMeasDBTableDefs::AllTables().size(), 10u);
    for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
    {
        for (std::int32_t n = 0; n < p_def->nFieldNum; ++n)
        {
            const UTableFieldDef& field = p_def->pTableFieldDef[n];
            EXPECT_FALSE(field.m_bHasDefault) << p_def->szTableFullName << "." << field.m_FieldName;
            // In SQLite an INTEGER PRIMARY KEY column becomes another name for the rowid. With
            // ItemId as such a key, the query at the end would give 7 and 8 as row ids in place of
            // 1 and 2.
            EXPECT_FALSE(field.m_bPrimaryKey) << p_def->szTableFullName << "." << field.m_FieldName;
            EXPECT_FALSE(field.m_bAutoIncrement) << p_def->szTableFullName << "." << field.m_FieldName;
        }
        EXPECT_EQ(p_def->nTriggerNum, 0) << p_def->szTableFullName;
    }
    TempFolder folder;
    const std::string file = folder.File("rowid.db");
    {
        UDBSession session(file.c_str());
        for (const UTableDef* p_def : UMeasDBTableDefs::AllTables())
            ASSERT_TRUE(session.CreateTable(p_def));
        // The other columns are left out and have no default, so they become NULL. The insert
        // therefore also fails if one of them is made NOT NULL.
        ASSERT_TRUE(session.ExecDML("INSERT INTO MeasData(ItemId) VALUES (7)"));
        ASSERT_TRUE(session.ExecDML("INSERT INTO MeasData(ItemId) VALUES (8)"));
    }
    const CliResult rows = RunSqliteCli(file, "SELECT rowid, ItemId FROM MeasData ORDER BY rowid;");
    EXPECT_EQ(rows.output, "1|7\n2|8\n");
}

// Reset puts the plain fields back to the constructor's values but leaves the entries of
// m_vSubGUID. Code that reuses a record and wants an empty list has to clear it itself.
TEST(MeasStoreFormatTest, RawDataDefaultsAndResetKeepSubGuids)
{
    UMeasDBRawData data;
    EXPECT_EQ(data.m_nItemId, -1);
    // The qualifier "undefined" and the index -100 are the two values that KeyChecks shows as
    // invalid, so a fresh record has no valid key until both are set.
    EXPECT_EQ(data.m_strQualifier, "undefined");
    EXPECT_EQ(data.m_nIndex, -100);
    EXPECT_EQ(data.m_strValue, "");
    EXPECT_EQ(data.m_nValueType, 16);
    EXPECT_EQ(data.m_nUnit, -1);
    EXPECT_EQ(data.m_nValidFlag, -1);
    EXPECT_EQ(data.m_nEdited, -1);
    EXPECT_EQ(data.m_nScanMode, -1);
    EXPECT_TRUE(data.m_uControllerUID.IsNull());
    EXPECT_TRUE(data.m_vSubGUID.empty());

    // The fields from the item id to the scan mode get values that differ from their defaults, so
    // one that Reset misses shows up below.
    data.m_nItemId = 5;
    data.m_strQualifier = "Left";
    data.m_nIndex = 2;
    data.m_strValue = "1.0";
    data.m_nValueType = 0;
    data.m_nUnit = 3;
    data.m_nValidFlag = 2;
    data.m_nEdited = 1;
    data.m_nScanMode = 4;
    data.m_uControllerUID = UGUID();
    data.m_vSubGUID.push_back(UGUID());
    data.Reset();
    EXPECT_EQ(data.m_nItemId, -1);
    EXPECT_EQ(data.m_strQualifier, "undefined");
    EXPECT_EQ(data.m_nIndex, -100);
    EXPECT_EQ(data.m_strValue, "");
    EXPECT_EQ(data.m_nValueType, 16);
    EXPECT_EQ(data.m_nUnit, -1);
    EXPECT_EQ(data.m_nValidFlag, -1);
    EXPECT_EQ(data.m_nEdited, -1);
    EXPECT_EQ(data.m_nScanMode, -1);
    EXPECT_TRUE(data.m_uControllerUID.IsNull());
    EXPECT_EQ(data.m_vSubGUID.size(), 1u);
}

TEST(MeasStoreFormatTest, KeyChecks)
{
    struct Case
    {
        const char* qualifier;
        std::int32_t index;
        bool qualifier_valid;
        bool index_valid;
        bool raw;
    };
    // The qualifier check is exact: "Undefined" and "undefined " with a trailing space pass, and
    // so does the empty string, while null does not. Of the negative indexes here -100 alone is
    // invalid; -1, -2 and -6 can be part of a key but do not count as raw data.
    const Case cases[] = {
        {"Left", 0, true, true, true},         {"undefined", 0, false, true, true},
        {nullptr, 3, false, true, true},       {"", -100, true, false, false},
        {"Undefined", -2, true, true, false},  {"undefined ", -1, true, true, false},
        {"Right", 199, true, true, true},      {"x", -6, true, true, false},
    };
    for (const Case& c : cases)
    {
        // A std::string must not be built from a null pointer, so the null case gets a printable
        // name.
        SCOPED_TRACE(std::string(c.qualifier ? c.qualifier : "(null)") + " " + std::to_string(c.index));
        EXPECT_EQ(UMeasDBRawData::IsQualifierValid(c.qualifier), c.qualifier_valid);
        EXPECT_EQ(UMeasDBRawData::IsIndexValid(c.index), c.index_valid);
        EXPECT_EQ(UMeasDBRawData::IsKeyValid(c.qualifier, c.index), c.qualifier_valid && c.index_valid);
        EXPECT_EQ(UMeasDBRawData::IsRawData(c.index), c.raw);
    }
}

TEST(MeasStoreFormatTest, ValueTextsByValueType)
{
    struct Case
    {
        std::int32_t type;
        bool as_float;
        float f;
        std::int32_t n;
        const char* text;
        const char* expected;
    };
    // The value type decides where the text comes from: 0 prints the float with seven decimals, 1,
    // 5, 7 and 13 print the integer, and 2, 3, 4 and 15 pass the item's text through. Types 6, 16
    // and -1 give an empty text even though the item holds one. The unused fields are filled with
    // "ignored" or 9 so that a wrong source is seen. The integer 2147483647 would come out changed
    // if it went through a float on the way.
    const Case cases[] = {
        {0, true, 1.5f, 0, "ignored", "1.5000000"},
        {0, true, -0.25f, 0, "", "-0.2500000"},
        {0, true, 0.0f, 0, "", "0.0000000"},
        {1, false, 0, -42, "ignored", "-42"},
        {5, false, 0, 2147483647, "", "2147483647"},
        {7, false, 0, 0, "", "0"},
        {13, false, 0, 123, "", "123"},
        {2, false, 0, 9, "a,b", "a,b"},
        {3, false, 0, 9, "1.0;2.0", "1.0;2.0"},
        {4, false, 0, 9, "text with 'quote'", "text with 'quote'"},
        {15, false, 0, 9, "", ""},
        {6, false, 0, 9, "dropped", ""},
        {16, false, 0, 9, "dropped", ""},
        {-1, false, 0, 9, "dropped", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        UResultDataItem item;
        item.m_nValueType = c.type;
        if (c.as_float)
            item.m_value.fValue = c.f;
        else
            item.m_value.nValue = c.n;
        item.m_strText = c.text;
        EXPECT_EQ(UMeasDBRawData::FormatUnivMeasValue(item), c.expected);
    }
}
} // namespace
