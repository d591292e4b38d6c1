/*
 * Checks the two text lookups for exam types: one gives a fixed key, the other gives that key
 * translated through the installed string table.
 */
#include "UPatInfoToolkit.h"

#include "ScopedNlsTable.h"

#include <gtest/gtest.h>

#include <string>

TEST(ExamTypeTest, KeysOfEveryType)
{
    const char* const keys[] = {"OB",  "GYN",     "CARD",   "VAS",   "ABD",         "URO",
                                "SMP", "PED",     "BREAST", "",      "",            "EM FAST",
                                "EM ABD", "EM OB", "EM Vascular", "EM Superficial", "Nerve Blocks"};
    // Ties the table to the last exam type, so a type added at the end fails to compile until its
    // key is listed.
    static_assert(std::size(keys) == EXAM_TYPE_NERVE_BLOCKS + 1);
    ScopedNlsTable noTranslation;
    for (int type = 0; type <= EXAM_TYPE_NERVE_BLOCKS; ++type)
    {
        EXPECT_STREQ(UPatInfoToolkit::GetExamTypeStr(type), keys[type]) << type;
        EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(type), keys[type]) << type;
    }
    // 17 is the first value past the table; the extremes of int catch a range check that
    // overflows.
    for (int type : {-1, 17, 1000, -2147483647 - 1, 2147483647})
    {
        EXPECT_STREQ(UPatInfoToolkit::GetExamTypeStr(type), "") << type;
        EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(type), "") << type;
    }
}

TEST(ExamTypeTest, NamesAreTranslatedKeysAreNot)
{
    ScopedNlsTable table;
    // Keys and translations alternate, each ended by a null. The literal's own terminator adds an
    // empty string that closes the block, and sizeof counts it.
    static const char block[] = "OB\0Obstetrics\0EM FAST\0Emergency FAST\0";
    NLSSetup(block, sizeof(block));
    EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(EXAM_TYPE_OB), "Obstetrics");
    EXPECT_STREQ(UPatInfoToolkit::GetExamTypeStr(EXAM_TYPE_OB), "OB");
    EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(EXAM_TYPE_EM_FAST), "Emergency FAST");
    // GYN has no entry in the block, so its key comes back unchanged.
    EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(EXAM_TYPE_GYN), "GYN");
    EXPECT_STREQ(UPatInfoToolkit::GetExamTypeName(EXAM_TYPE_EXAM), "");
}
