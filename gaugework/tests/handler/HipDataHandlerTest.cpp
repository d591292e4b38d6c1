// The hip handler: the type number of the hip item becomes the name of its
// class in Graf's classification.

#include "UHIPMeasControllerDataHandler.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr int32_t kHipItem = 100039;

// Builds a record with a single float entry. Its value type 0 and data flag 1 differ from the 2
// and 2 the handler leaves behind, so a handled record can be told from an untouched one.
UUnivMeasData HipRecord(int32_t n_item, float f_value)
{
    UUnivMeasData data;
    data.m_nItemId = n_item;
    data.m_bValid = true;
    UResultDataItem value;
    value.m_nKind = 0;
    value.m_nUnit = 13000;
    value.m_nValueType = 0;
    value.m_nDataFlag = 1;
    value.m_value.fValue = f_value;
    data.m_vecData.push_back(value);
    return data;
}

TEST(HipDataHandlerTest, TypeNumbersBecomeTheirNames)
{
    UHIPMeasControllerDataHandler handler;
    EXPECT_EQ(handler.GetType(), MEAS_DATA_HANDLER_HIP);
    struct Case
    {
        float fValue;
        const char* szName;
    };
    // The fraction is dropped, not rounded: 4.7 counts as 4 and 9.99 as 9. Numbers outside 1 to 9
    // give an empty name. 1e30 and NaN fit no integer, and converting them in C++ is undefined, so
    // the range has to be checked on the float first.
    const Case cases[] = {
        {1.0f, "Ia"},  {2.0f, "Ib"},   {3.0f, "IIa"}, {4.0f, "IIa(+)"},   {5.0f, "IIa(-)"},
        {6.0f, "IIb"}, {7.0f, "IIc"},  {8.0f, "D"},   {9.0f, "III or IV"}, {0.0f, ""},
        {10.0f, ""},   {4.7f, "IIa(+)"}, {9.99f, "III or IV"}, {-1.0f, ""}, {1e30f, ""},
        {std::numeric_limits<float>::quiet_NaN(), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fValue);
        UUnivMeasData data = HipRecord(kHipItem, c.fValue);
        handler.HandleMeasData(data);
        // The name goes into the measured entry itself; no second entry is added. Type and flag
        // become 2 even when the name is empty.
        ASSERT_EQ(data.m_vecData.size(), 1u);
        EXPECT_EQ(data.m_vecData[0].m_strText, c.szName);
        EXPECT_EQ(data.m_vecData[0].m_nValueType, 2);
        EXPECT_EQ(data.m_vecData[0].m_nDataFlag, 2);
    }

    // An integer type number is read as the number it holds.
    UUnivMeasData integer = HipRecord(kHipItem, 0.0f);
    // The value type decides which member is read. Taking fValue here would give a number below 1
    // and so an empty name instead of the one for 6.
    integer.m_vecData[0].m_nValueType = 1;
    integer.m_vecData[0].m_value.nValue = 6;
    handler.HandleMeasData(integer);
    EXPECT_EQ(integer.m_vecData[0].m_strText, "IIb");
}

TEST(HipDataHandlerTest, OtherRecordsAreLeftAlone)
{
    UHIPMeasControllerDataHandler handler;
    UUnivMeasData other_item = HipRecord(kHipItem + 1, 3.0f);
    UUnivMeasData invalid = HipRecord(kHipItem, 3.0f);
    invalid.m_bValid = false;
    // The list holds pointers so that the handler works on the records themselves. Both carry 3,
    // which would become "IIa" if the item number or the valid flag were ignored.
    for (UUnivMeasData* p_data : {&other_item, &invalid})
    {
        handler.HandleMeasData(*p_data);
        EXPECT_TRUE(p_data->m_vecData[0].m_strText.empty());
        EXPECT_EQ(p_data->m_vecData[0].m_nValueType, 0);
        EXPECT_EQ(p_data->m_vecData[0].m_nDataFlag, 1);
    }
    // A valid hip record may have no entries at all; the handler must not reach for a first one.
    UUnivMeasData empty;
    empty.m_nItemId = kHipItem;
    empty.m_bValid = true;
    handler.HandleMeasData(empty);
    EXPECT_TRUE(empty.m_vecData.empty());
    // The hip handler computes no percentile.
    UUnivMeasData data = HipRecord(kHipItem, 3.0f);
    handler.CalcPercent(data, 3.0f);
    EXPECT_EQ(data.m_vecData.size(), 1u);
    EXPECT_TRUE(data.m_vecData[0].m_strText.empty());
}
} // namespace
