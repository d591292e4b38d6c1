#pragma once

// The definition graph of the controller tests: measdef.sql plus
// definition/controller-items.sql, loaded by the definition manager for
// every test, with assertion reports recorded.

#include "MeasDefFixture.h"
#include "ScopedAssertRecorder.h"
#include "UResultDataItem.h"
#include "UUnivMeasData.h"

#include <memory>

namespace controller_test
{
class ControllerDefFixture : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        meas_test::MeasDefFixture::SetUp();
        AddRows("definition/controller-items.sql");
        ASSERT_NE(Manager()->GetItemById(150001), nullptr);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        m_pAsserts.reset();
        meas_test::MeasDefFixture::TearDown();
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
};

inline UResultDataItem ControllerFloatEntry(float f_value, int32_t n_unit = 3002, int32_t n_kind = 0,
                                            int32_t n_flag = 2)
{
    UResultDataItem item;
    item.m_nKind = n_kind;
    item.m_nUnit = n_unit;
    item.m_nValueType = 0;
    item.m_nDataFlag = n_flag;
    item.m_value.fValue = f_value;
    return item;
}

inline UResultDataItem ControllerIntEntry(int32_t n_value, int32_t n_kind, int32_t n_value_type = 1,
                                          int32_t n_unit = 13000)
{
    UResultDataItem item;
    item.m_nKind = n_kind;
    item.m_nUnit = n_unit;
    item.m_nValueType = n_value_type;
    item.m_nDataFlag = 2;
    item.m_value.nValue = n_value;
    return item;
}

inline UUnivMeasData ControllerRecord(int32_t n_item_id, std::vector<UResultDataItem> entries, bool b_valid = true,
                                      const char* sz_qualifier = "")
{
    UUnivMeasData data;
    data.m_nItemId = n_item_id;
    data.m_nOpId = 3001;
    data.m_uid = UGUID();
    data.m_strQualifier = sz_qualifier;
    data.m_nMeasSequence = 0;
    data.m_bValid = b_valid;
    data.m_vecData = std::move(entries);
    return data;
}
} // namespace controller_test
