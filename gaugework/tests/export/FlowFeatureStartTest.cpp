// Starting, inserting, leaving and clearing measurements from the flow
// panels, as the objects at the layer's, the manager's and the control
// root's ids see it, and the auto-trace defaults each facade sets.

#include "FlowFeatureFixture.h"

#include "CustomizedStreamixMassMeas.h"
#include "UPWAutoTraceParameterData.h"

#include <memory>

using namespace flow_test;
using meas_test::MeasRecorder;
using meas_test::RecordedMessage;

namespace
{
struct AngleCase
{
    const char* szName;
    int nId;
    int nSide;
    int nAngleBefore; // -1: not set
    int nAngleAfter;
};
} // namespace

// The first IMT angle of the side, clamped to 1..12, only while no angle is
// set; then the item-start flag to the layer and the start to the manager.
TEST_F(FlowFeatureTest, StartMeasSetsTheAngleAndPostsTheStart)
{
    const std::vector<AngleCase> cases = {
        {"left angle above 12", kImtPseudo, 1, -1, 12},
        {"right angle below 1", kImtPseudo, 2, -1, 1},
        {"angle already set", kImtPseudo, 1, 5, 5},
        {"no angle list", kDist, 1, -1, -1},
        {"calculation", kRatio, 1, -1, -1},
    };
    for (const Facade* p_facade : BothFacades())
    {
        for (const AngleCase& c : cases)
        {
            SCOPED_TRACE(std::string(p_facade->szName) + ": " + c.szName);
            UMeasParamMng::DelInstance();
            UMeasParamMng* p_params = UMeasParamMng::GetInstance();
            p_params->SetMeasSide(c.nSide);
            if (c.nAngleBefore != -1)
                p_params->SetMeasAngle(c.nAngleBefore);
            ASSERT_EQ(p_params->GetMeasAngleQualifier(), c.nAngleBefore);
            MeasRecorder layer(2469), manager(2471);
            EXPECT_TRUE(p_facade->StartMeas(c.nId, 3));
            EXPECT_EQ(p_params->GetMeasAngleQualifier(), c.nAngleAfter);
            // Posted, not sent: nothing arrives before the loop runs.
            EXPECT_TRUE(layer.vecMessages.empty());
            EXPECT_TRUE(manager.vecMessages.empty());
            DeliverPosted();
            EXPECT_EQ(layer.vecMessages, (std::vector<RecordedMessage>{{26176, 0, 1}}));
            EXPECT_EQ(manager.vecMessages, (std::vector<RecordedMessage>{{26239, 3, c.nId}}));
        }
    }
}

TEST_F(FlowFeatureTest, StartMeasParameterTravelsAs16Bits)
{
    MeasRecorder manager(2471);
    EXPECT_TRUE(UMeasStreamixInterface::StartMeas(kDist, 0x12345));
    EXPECT_TRUE(UMeasKeenFlowInterface::StartMeas(kLVDiam, -1));
    DeliverPosted();
    EXPECT_EQ(manager.vecMessages, (std::vector<RecordedMessage>{{26239, 0x2345, kDist}, {26239, -1, kLVDiam}}));
}

TEST_F(FlowFeatureTest, StartMeasWithoutOperationPostsNothing)
{
    for (const Facade* p_facade : BothFacades())
    {
        EXPECT_FALSE(p_facade->StartMeas(kUnknown, 0)) << p_facade->szName;
        EXPECT_FALSE(p_facade->StartMeas(kPlaceHolder, 0)) << p_facade->szName;
    }
    EXPECT_TRUE(TakePosted().empty());
}

// The request carries the address of the class's one record, filled from
// the call; the manager reads it when the message comes, so two calls
// before then both name the second item.
TEST_F(FlowFeatureTest, InsertTypeMeasPostsTheClassRecord)
{
    const UGUID exam_a(meas_test::kExamA), exam_b(meas_test::kExamB);
    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        MeasRecorder manager(2471);
        const std::map<std::string, std::string> attributes = {{"Meas_LocationType", "Left"}};
        EXPECT_TRUE(p_facade->StartInsertTypeMeas(kDist, attributes, "First", exam_a));
        EXPECT_TRUE(p_facade->StartInsertTypeMeas(kLVDiam, {}, "Second", exam_b));
        DeliverPosted();
        ASSERT_EQ(manager.vecMessages.size(), 2u);
        const RecordedMessage& first = manager.vecMessages[0];
        EXPECT_EQ(first.nMessage, p_facade->nInsertMsg);
        EXPECT_EQ(first.nWParam, 255);
        EXPECT_EQ(manager.vecMessages[1].nMessage, p_facade->nInsertMsg);
        EXPECT_EQ(manager.vecMessages[1].nLParam, first.nLParam);
        const auto* p_record = reinterpret_cast<const CustomizedStreamixMassMeas*>(static_cast<intptr_t>(first.nLParam));
        ASSERT_NE(p_record, nullptr);
        EXPECT_EQ(p_record->m_nOpId, kLVDiam);
        EXPECT_EQ(p_record->m_ExamMode, exam_b);
        EXPECT_EQ(p_record->m_strName, "Second");
        // The attributes are not read: the qualifier stays empty.
        EXPECT_TRUE(p_record->m_Qualifier.GetCategoryMap().empty());
        EXPECT_EQ(p_record->m_Qualifier.GetQualifier(), "");
    }
}

TEST_F(FlowFeatureTest, InsertTypeMeasRecordsDifferByClass)
{
    MeasRecorder manager(2471);
    const UGUID exam(meas_test::kExamA);
    ASSERT_TRUE(UMeasStreamixInterface::StartInsertTypeMeas(kDist, {}, "S", exam));
    ASSERT_TRUE(UMeasKeenFlowInterface::StartInsertTypeMeas(kRatio, {}, "K", exam));
    DeliverPosted();
    ASSERT_EQ(manager.vecMessages.size(), 2u);
    EXPECT_NE(manager.vecMessages[0].nLParam, manager.vecMessages[1].nLParam);
    const auto record = [](const RecordedMessage& m) {
        return reinterpret_cast<const CustomizedStreamixMassMeas*>(static_cast<intptr_t>(m.nLParam));
    };
    EXPECT_EQ(record(manager.vecMessages[0])->m_strName, "S");
    EXPECT_EQ(record(manager.vecMessages[1])->m_strName, "K");
}

TEST_F(FlowFeatureTest, InsertTypeMeasRefusesIdsBelowOne)
{
    for (const Facade* p_facade : BothFacades())
    {
        EXPECT_FALSE(p_facade->StartInsertTypeMeas(0, {}, "None", UGUID(meas_test::kExamA))) << p_facade->szName;
        EXPECT_FALSE(p_facade->StartInsertTypeMeas(-4, {}, "None", UGUID(meas_test::kExamA))) << p_facade->szName;
    }
    EXPECT_TRUE(TakePosted().empty());
}

// Success is the answer of the object that did it; without one nothing was
// left or cleared.
TEST_F(FlowFeatureTest, ExitAndClearAnswerWhatTheObjectsAnswer)
{
    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        EXPECT_FALSE(p_facade->ExitMeas());
        EXPECT_FALSE(p_facade->CleasAllMeas());
        for (const long long n_answer : {0LL, 1LL, -1LL})
        {
            MeasRecorder manager(2471, n_answer), root(2473, n_answer);
            EXPECT_EQ(p_facade->ExitMeas(), n_answer != 0);
            EXPECT_EQ(p_facade->CleasAllMeas(), n_answer != 0);
            EXPECT_EQ(manager.vecMessages, (std::vector<RecordedMessage>{{26118, 0, 0}}));
            EXPECT_EQ(root.vecMessages, (std::vector<RecordedMessage>{{26263, 0, 0}}));
        }
    }
    EXPECT_TRUE(TakePosted().empty());
}

namespace
{
// The switches a flow feature turns on: PS, ED, TAMAX, PI, RI, SD, HR.
UPWAutoTraceParameterData FlowDefaults(const UGUID& exam_mode)
{
    UPWAutoTraceParameterData param;
    param.mExamMode = exam_mode;
    for (int n_switch : {0, 1, 3, 7, 8, 9, 15})
        param.m_aSwitch[n_switch] = 1;
    return param;
}

UPWAutoTraceParameterData Cached(const UGUID& exam_mode)
{
    UPWAutoTraceParameterData param;
    UPWAutoCalcParamMng::Instance()->GetPwParam(exam_mode, &param, false);
    return param;
}
} // namespace

TEST_F(FlowFeatureTest, AutoTraceDefaults)
{
    const UGUID exam(meas_test::kExamA), other(meas_test::kExamB);
    UPWAutoTraceParameterData user;
    user.mExamMode = exam;
    user.m_aSwitch[UPWAutoTraceParameterData::MD] = 1;
    user.m_aSwitch[UPWAutoTraceParameterData::VTI] = 2;

    // The preset service at its id: the defaults are cached, never saved.
    MeasRecorder service(2478);

    // Nothing set yet: both set the defaults.
    for (const Facade* p_facade : BothFacades())
    {
        SCOPED_TRACE(p_facade->szName);
        UPWAutoCalcParamMngTestAccess::Cache().clear();
        p_facade->SetPWParam(exam);
        EXPECT_EQ(Cached(exam), FlowDefaults(exam));
        EXPECT_EQ(UPWAutoCalcParamMngTestAccess::Cache().count(other), 0u);
    }
    // The user's settings: Streamix keeps them, KeenFlow replaces them.
    UPWAutoCalcParamMngTestAccess::Cache().clear();
    UPWAutoCalcParamMng::Instance()->SetPwParam(exam, &user, false);
    UMeasStreamixInterface::SetPWParam(exam);
    EXPECT_EQ(Cached(exam), user);
    UMeasKeenFlowInterface::SetPWParam(exam);
    EXPECT_EQ(Cached(exam), FlowDefaults(exam));
    // Streamix over its own defaults leaves them as they are.
    UMeasStreamixInterface::SetPWParam(exam);
    EXPECT_EQ(Cached(exam), FlowDefaults(exam));

    for (const RecordedMessage& m : service.vecMessages)
        EXPECT_NE(m.nMessage, UPWAutoCalcParamMng::s_nMsgSetPwParam);
}
