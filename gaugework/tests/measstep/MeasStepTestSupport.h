#pragma once

// What the measurement step tests share: the definition graph (the fixture
// script plus definition/measstep-items.sql, made once per suite), a parent
// standing in for the study that records the child requests reaching it, a
// subscriber that keeps copies of the published result groups, and ruler
// outputs as the ruler controllers hand them over.

#include "MeasDefFixture.h"
#include "ScriptedDefinitionSuite.h"
#include "ScopedAssertRecorder.h"
#include "UChildMessage.h"
#include "UMail.h"
#include "UMeasControlBaseElement.h"
#include "UMeasControllerResult.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UUnivMeasData.h"

#include <cmath>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace measstep_test
{
class MeasStepDefFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/measstep-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        UMail::TheMailBox.Clear();
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(165001), nullptr);
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        m_pAsserts.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMail::TheMailBox.Clear();
    }

    static std::string MeasStepTempFile(const std::string& str_name)
    {
        return meas_test::ScriptedDefinitionSuite::File(str_name);
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
};

// One child request as the parent saw it; the op list of 26523 is copied
// while the request lasts.
struct StepRequest
{
    int32_t nMessage = 0;
    int16_t nWParam = 0;
    int64_t nLParam = 0;
    std::vector<int32_t> vecOps;
};

// A study stand-in: records every child request and answers those the test
// set an answer for (0 otherwise).
class StepParentFake : public UMeasControlBaseElement
{
public:
    static constexpr int32_t s_nReqFinished = 26523;

    explicit StepParentFake(int32_t n_meas_id = 2001) : UMeasControlBaseElement(nullptr, n_meas_id) {}

    std::vector<StepRequest> vecRequests;
    std::map<int32_t, int64_t> mapAnswers;

    void HandleChildRequest(UChildMessage* p_request) override
    {
        StepRequest request{p_request->Message, p_request->WParam, p_request->LParam, {}};
        if (p_request->Message == s_nReqFinished && p_request->LParam != 0)
            request.vecOps = *reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(p_request->LParam));
        vecRequests.push_back(request);
        const auto it = mapAnswers.find(p_request->Message);
        p_request->Result = it != mapAnswers.end() ? it->second : 0;
    }

    std::vector<StepRequest> Of(int32_t n_message) const
    {
        std::vector<StepRequest> vec_of;
        for (const StepRequest& r : vecRequests)
        {
            if (r.nMessage == n_message)
                vec_of.push_back(r);
        }
        return vec_of;
    }
};

// Keeps a copy of every result group published as 5421.
class ResultGroupSink : public UObject
{
public:
    static constexpr int32_t s_nMsgResultGroup = 5421;

    ResultGroupSink() : UObject(nullptr, 0) { SubscribeMessage(s_nMsgResultGroup); }
    ~ResultGroupSink() override { UnSubscribeAll(); }

    std::vector<UMeasResultGroup> vecGroups;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == s_nMsgResultGroup && p_msg->LParam != 0)
            vecGroups.push_back(*reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(p_msg->LParam)));
    }
};

// A ruler output carrying a float value (null value with b_has_value
// false).
inline UMeasControllerResult RulerOutput(int16_t n_output_item, float f_value, int32_t n_unit = 3001,
                                         bool b_has_value = true, int32_t n_scan_mode = 0, bool b_temporary = false)
{
    UMeasControllerResult result;
    result.m_nRulerId = 1;
    result.m_nOutputItem = n_output_item;
    result.m_nUnit = n_unit;
    result.m_bHasValue = b_has_value;
    result.m_pValue = b_has_value ? new UFloatMeasValue(f_value) : nullptr;
    result.m_nScanMode = n_scan_mode;
    result.m_bTemporary = b_temporary;
    return result;
}

// The first float entry of the record with the item id; NAN when none.
inline float MeasStepValueOf(const std::vector<UUnivMeasData>& results, int32_t n_item_id)
{
    for (const UUnivMeasData& data : results)
    {
        if (data.m_nItemId == n_item_id)
            return data.m_vecData.empty() ? NAN : data.m_vecData.front().m_value.fValue;
    }
    return NAN;
}

inline const UUnivMeasData* MeasStepRecordOf(const std::vector<UUnivMeasData>& results, int32_t n_item_id)
{
    for (const UUnivMeasData& data : results)
    {
        if (data.m_nItemId == n_item_id)
            return &data;
    }
    return nullptr;
}
} // namespace measstep_test
