/*
 * Checks UDBValuePair: which type tag and value each constructor sets, how a GUID is stored as
 * text, and what copies and moves share with their source.
 */
#include "UDBValuePair.h"

#include "DBGUID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

TEST(DBValuePairTest, ConstructorsSetTypeAndValue)
{
    const UDBValuePair text("Name", "O'Neil", false);
    EXPECT_STREQ(text.szFieldName, "Name");
    EXPECT_EQ(text.tType, DB_STRING);
    EXPECT_EQ(text.szValue, "O'Neil");
    EXPECT_EQ(text.nBlobLen, 0);

    // The last argument picks the type: false gives DB_STRING, true gives DB_SQL_TEXT. Either way
    // the text is kept as passed, including the quote in O'Neil above.
    const UDBValuePair raw("Count", "Count + 1", true);
    EXPECT_EQ(raw.tType, DB_SQL_TEXT);
    EXPECT_EQ(raw.szValue, "Count + 1");

    // The cast selects the text constructor; a null text is stored as an empty string.
    const UDBValuePair nulltext("Name", static_cast<const char*>(nullptr), false);
    EXPECT_EQ(nulltext.tType, DB_STRING);
    EXPECT_EQ(nulltext.szValue, "");

    const UDBValuePair i32("Id", std::int32_t{-7});
    EXPECT_EQ(i32.tType, DB_INT);
    EXPECT_EQ(i32.uValue.nValue, -7);

    const UDBValuePair f("Gain", 2.5f);
    EXPECT_EQ(f.tType, DB_FLOAT);
    EXPECT_EQ(f.uValue.fValue, 2.5f);

    // The smallest 64-bit value is written as a subtraction because 9223372036854775808 alone does
    // not fit in a long long.
    const UDBValuePair i64("Big", std::int64_t{-9223372036854775807LL - 1});
    EXPECT_EQ(i64.tType, DB_INT64);
    EXPECT_EQ(i64.uValue.n64Value, -9223372036854775807LL - 1);

    const unsigned char bytes[3] = {1, 2, 3};
    const UDBValuePair blob("Data", bytes, 3);
    EXPECT_EQ(blob.tType, DB_BLOB);
    // Compares addresses: the pair only borrows the bytes, so they must outlive it.
    EXPECT_EQ(blob.uValue.pBlob, bytes);
    EXPECT_EQ(blob.nBlobLen, 3);

    const UDBValuePair empty;
    EXPECT_EQ(empty.szFieldName, nullptr);
    EXPECT_EQ(empty.tType, DB_INT);
    EXPECT_EQ(empty.uValue.n64Value, 0);
    EXPECT_EQ(empty.nBlobLen, 0);
}

TEST(DBValuePairTest, GuidPairIsItsTextForm)
{
    const UGUID g;
    const UDBValuePair p("Uid", g);
    EXPECT_EQ(p.tType, DB_STRING);
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(p.szValue.size(), 36u);
    EXPECT_EQ(p.szValue, DBGUID().GetString(g));
    EXPECT_EQ(DBGUID().GetGUID(p.szValue), g);
}

TEST(DBValuePairTest, CopiesShareNameAndBlobAndCopyText)
{
    const unsigned char bytes[2] = {9, 8};
    const char* name = "Data";
    UDBValuePair blob(name, bytes, 2);
    UDBValuePair copy(blob);
    EXPECT_EQ(copy.szFieldName, name);
    EXPECT_EQ(copy.uValue.pBlob, bytes);
    EXPECT_EQ(copy.nBlobLen, 2);

    UDBValuePair text("Name", "value", false);
    UDBValuePair assigned;
    assigned = text;
    // Changing the source after the assignment shows that the text was copied.
    text.szValue = "changed";
    EXPECT_EQ(assigned.szValue, "value");
    EXPECT_EQ(assigned.tType, DB_STRING);

    UDBValuePair moved(std::move(assigned));
    EXPECT_EQ(moved.szValue, "value");
    EXPECT_STREQ(moved.szFieldName, "Name");

    UDBValuePair i64("Big", std::int64_t{1} << 40);
    // Starts as a float, so the move must replace the type as well as the value; 1 << 40 would
    // show a cut to 32 bits.
    UDBValuePair target("x", 1.0f);
    target = std::move(i64);
    EXPECT_EQ(target.tType, DB_INT64);
    EXPECT_EQ(target.uValue.n64Value, std::int64_t{1} << 40);
}
