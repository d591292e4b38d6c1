// The ordinary ruler controller: the test plays the ruler through the
// callback interface and checks each child request to the step controller
// and each message to the measurement layer.

#include "RulerCtlFakes.h"
#include "UFrmControllerData.h"
#include "UMeasResultSet.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerController.h"
#include "URulerPointLocate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace rulerctl_test
{
namespace
{
constexpr int32_t kRulerId = 41;
constexpr int16_t kChannel = 3;
// Being a constant expression, it can fill the short nWParam fields in the braced case tables
// below without a narrowing error.
constexpr auto kRulerType = static_cast<RULER_TYPE>(1);
constexpr int32_t kHRCycle = 2;

class RulerControllerTest : public RulerCtlTest
{
protected:
    // Builds a controller whose output items are given as plain numbers; the default 15 and 10 are
    // the distance and area meanings. The controller comes back as a raw pointer, and a test that
    // checks what destruction sends deletes it or wraps it in a unique_ptr.
    URulerController* Make(std::initializer_list<int32_t> items = {15, 10}, int32_t n_id = kRulerId)
    {
        // This vector dies when Make returns, so the controller has to copy the items during
        // construction and may not keep the pointer.
        std::vector<UMeasResult::VALUE_MEANING> vec;
        for (int32_t n : items)
            vec.push_back(static_cast<UMeasResult::VALUE_MEANING>(n));
        return new URulerController(m_pParent.get(), n_id, kChannel, kRulerType, static_cast<int32_t>(vec.size()),
                                    vec.data(), kHRCycle);
    }
};

// One callback and the single request it must cause: the message number and its two parameters.
struct RulerCtlCallbackCase
{
    const char* szName;
    std::function<void(URulerController&)> fnCall;
    int nMessage;
    short nWParam;
    long long nLParam;
};

TEST_F(RulerControllerTest, EachCallbackSendsItsChildRequest)
{
    // OnRulerDone is the one row whose first parameter is the ruler type. Visible and hidden share
    // a message and differ in the last parameter. UploadData passes 1LL << 40, which does not fit
    // in 32 bits, so a parameter narrowed on the way would fail.
    const RulerCtlCallbackCase cases[] = {
        {"HideHelpInfo", [](URulerController& c) { meas_test::RulerFake(&c).HideHelp(); }, 26526, 0, 0},
        {"ClearMeasResult", [](URulerController& c) { meas_test::RulerFake(&c).Cleared(); }, 26525, 0, 0},
        {"OnRulerStart", [](URulerController& c) { meas_test::RulerFake(&c).Start(); }, 26519, 0, 0},
        {"ApplyChannel", [](URulerController& c) { meas_test::RulerFake(&c).ApplyChannel(); }, 26558, 0, 0},
        {"OnRulerPreDeleted", [](URulerController& c) { meas_test::RulerFake(&c).PreDeleted(); }, 26535, 0, 0},
        {"OnRulerDone", [](URulerController& c) { meas_test::RulerFake(&c).Done(); }, 26523, kRulerType, 0},
        {"OnRulerActive", [](URulerController& c) { meas_test::RulerFake(&c).Active(); }, 26532, 0, 0},
        {"HandleRulerVisible", [](URulerController& c) { meas_test::RulerFake(&c).Visible(true); }, 26570, 0, 1},
        {"HandleRulerHidden", [](URulerController& c) { meas_test::RulerFake(&c).Visible(false); }, 26570, 0, 0},
        {"OutputShadow", [](URulerController& c) { c.OutputShadow(true); }, 26537, 1, 0},
        {"OnShadowRulerDeleted", [](URulerController& c) { c.OnShadowRulerDeleted(77); }, 26538, 0, 77},
        {"UploadData", [](URulerController& c) { c.UploadData(2, 1LL << 40); }, 26569, 2, 1LL << 40},
        {"OnRulerRemoved", [](URulerController& c) { meas_test::RulerFake(&c).Removed(); }, 26534, 0, 0},
    };
    for (const RulerCtlCallbackCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        // Forgetting comes before Make, so the count of one below also proves that construction
        // sends nothing to the step controller. It drops as well whatever the previous controller
        // sent when it was destroyed.
        m_pParent->ForgetAll();
        // A new controller for each row, since callbacks such as OnRulerDone change its state and
        // would colour the rows after them.
        std::unique_ptr<URulerController> controller(Make());
        test_case.fnCall(*controller);
        // Fatal on failure, because the next lines index the first element.
        ASSERT_EQ(m_pParent->vecSeen.size(), 1u);
        EXPECT_EQ(m_pParent->vecSeen[0].nMessage, test_case.nMessage);
        EXPECT_EQ(m_pParent->vecSeen[0].nWParam, test_case.nWParam);
        EXPECT_EQ(m_pParent->vecSeen[0].nLParam, test_case.nLParam);
        EXPECT_TRUE(m_pLayer->vecMessages.empty());
    }
}

TEST_F(RulerControllerTest, QuestionsReturnTheStepControllersAnswers)
{
    // Static, so that the lambdas below can name it without a capture.
    static const UGUID s_image = RulerCtlImage(7);
    struct RulerCtlQuestionCase
    {
        const char* szName;
        int nMessage;
        // The raw reply of the step controller. For GetViewReliability it is the bit pattern of a
        // float: 0x42AF999A reads back as 87.8, where a numeric conversion would give a number
        // above a billion.
        long long nAnswer;
        std::function<double(URulerController&)> fnAsk;
        double fExpected;
        short nWParam;
    } cases[] = {
        {"GetOpMeasId", 26529, 150001, [](URulerController& c) { return c.GetOpMeasId(); }, 150001, 0},
        {"GetMeasOpId", 26530, 150002, [](URulerController& c) { return c.GetMeasOpId(); }, 150002, 0},
        {"GetGroupId", 26531, 9, [](URulerController& c) { return c.GetGroupId(); }, 9, 0},
        {"GetViewReliability", 26518, 0x42AF999A, [](URulerController& c) { return c.GetViewReliability(&s_image); }, 87.8F,
         kRulerType},
        {"GetROIWidth", 26528, 0, [](URulerController& c) { return c.GetROIWidth(); }, 2.5, 0},
        {"GetCurRulerNum answered", 26572, 1,
         [](URulerController& c) {
             int32_t n_num = 0;
             // The reply only says whether the number counts. With reply 1 the filled-in number 4
             // is returned; with reply 0 the -1 shows that the call reported failure.
             return c.GetCurRulerNum(n_num) ? n_num : -1.0;
         },
         4, 0},
        {"GetCurRulerNum unanswered", 26572, 0,
         [](URulerController& c) {
             int32_t n_num = 0;
             return c.GetCurRulerNum(n_num) ? n_num : -1.0;
         },
         -1, 0},
        {"GetValue", 26536, 0,
         [](URulerController& c) {
             int32_t n_value = 0;
             c.GetValue(&n_value);
             return n_value;
         },
         5, 0},
    };
    URulerController* controller = Make();
    // These three do not travel in the reply. The rows for GetROIWidth and GetValue are answered
    // with 0 and still expect 2.5 and 5, so a controller that returned the reply itself would
    // fail.
    m_pParent->fROIWidth = 2.5f;
    m_pParent->nValue = 5;
    m_pParent->nRulerNum = 4;
    for (const RulerCtlQuestionCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        m_pParent->ForgetAll();
        // Replaces the whole map, so no answer from an earlier row can leak into this one.
        m_pParent->mapAnswers = {{test_case.nMessage, test_case.nAnswer}};
        EXPECT_DOUBLE_EQ(test_case.fnAsk(*controller), test_case.fExpected);
        // Comparing the full list of requests shows that each question is asked once and no other
        // message goes along with it.
        ASSERT_EQ(m_pParent->Ids(), std::vector<int>{test_case.nMessage});
        EXPECT_EQ(m_pParent->vecSeen[0].nWParam, test_case.nWParam);
        if (test_case.nMessage == 26518) {
            EXPECT_EQ(m_pParent->vecSeen[0].nLParam, ToParam(&s_image));
        }
    }

    static const char kIdentify[] = "M3";
    m_pParent->mapAnswers.clear();
    // With no answer set the identifier is null, not an empty string, so callers have to check
    // before using it as text.
    EXPECT_EQ(controller->GetCurRulerIdentify(), nullptr);
    // The reply here is the address of the text itself.
    m_pParent->mapAnswers[26587] = ToParam(kIdentify);
    EXPECT_STREQ(controller->GetCurRulerIdentify(), "M3");

    // The angle is kept by the controller as a signed number.
    controller->SaveParallelAngle(-12);
    EXPECT_EQ(controller->GetParallelAngle(), -12);
}

TEST_F(RulerControllerTest, PlacingCommandAndSettingsComeFromTheStepController)
{
    URulerController* controller = Make();
    const UGUID image = RulerCtlImage(0x34);
    const UGUID* p_seen_image = nullptr;
    // The fake puts the type it was sent into the x coordinate, so comparing the point below
    // proves that the ruler type reached the step controller.
    m_pParent->fnMakeCmd = [&](short n_type, const UGUID* p_image) -> URulerCmd* {
        p_seen_image = p_image;
        return new URulerPointLocate(UPoint(n_type, 2));
    };
    // The command returned belongs to the caller, who must delete it.
    std::unique_ptr<URulerCmd> cmd(controller->GetCmdParam(&image));
    ASSERT_NE(cmd, nullptr);
    // The image is passed on by address; the step controller sees the caller's own object.
    EXPECT_EQ(p_seen_image, &image);
    EXPECT_EQ(m_pParent->Last(26517)->nWParam, kRulerType);
    auto* p_point = dynamic_cast<URulerPointLocate*>(cmd.get());
    ASSERT_NE(p_point, nullptr);
    EXPECT_EQ(p_point->GetPoint(), UPoint(kRulerType, 2));

    // No command: null.
    m_pParent->fnMakeCmd = nullptr;
    EXPECT_EQ(controller->GetCmdParam(&image), nullptr);

    // The settings object is filled in place through its address, so nothing has to be returned.
    m_pParent->fnSettings = [](long long n_param) {
        FromParam<URulerAdditionalInfoCmd>(n_param)->SetInt("ruler_color", 0xFF00);
    };
    URulerAdditionalInfoCmd settings;
    controller->GetUserDefindSetting(settings);
    int32_t n_colour = 0;
    EXPECT_TRUE(settings.GetInt("ruler_color", n_colour));
    EXPECT_EQ(n_colour, 0xFF00);
    EXPECT_EQ(m_pParent->Last(26586)->nLParam, ToParam(&settings));
}

TEST_F(RulerControllerTest, HelpTextIsPrefixedAndCut)
{
    // The limit is 253 bytes of text, plus the leading colon. 253 characters pass whole and 300
    // are cut to 253.
    const std::string str_300(300, 'x');
    const std::string str_253(253, 'y');
    // 252 ASCII characters and then a two-byte character that would be cut.
    std::string str_utf8(252, 'z');
    // The two-byte character takes bytes 253 and 254, so a plain cut at 253 would leave half of
    // it. The expected text therefore stops at 252, one byte short of the limit, and the tail is
    // lost too.
    str_utf8.append("\xC3\xA9").append("tail");
    // Null and empty text both give a lone colon, so a null pointer must be handled before any
    // string is built from it.
    struct RulerCtlHelpCase
    {
        const char* szText;
        std::string strExpected;
    } cases[] = {
        {nullptr, ":"},
        {"", ":"},
        {"Move the cursor", ":Move the cursor"},
        {str_253.c_str(), ":" + str_253},
        {str_300.c_str(), ":" + str_300.substr(0, 253)},
        {str_utf8.c_str(), ":" + std::string(252, 'z')},
    };
    URulerController* controller = Make();
    for (const RulerCtlHelpCase& test_case : cases)
    {
        m_pParent->ForgetAll();
        meas_test::RulerFake(controller).Help(test_case.szText);
        ASSERT_EQ(m_pParent->vecSeen.size(), 1u);
        EXPECT_EQ(m_pParent->vecSeen[0].nMessage, 26526);
        // Showing and hiding use the same message; 1 shows the text, while HideHelpInfo sends 0.
        EXPECT_EQ(m_pParent->vecSeen[0].nWParam, 1);
        EXPECT_EQ(m_pParent->vecSeen[0].strText, test_case.strExpected);
    }
}

TEST_F(RulerControllerTest, OutputItemNoneIsNeverKept)
{
    // The two 255 entries must be dropped on construction, which leaves 15 and 10.
    URulerController* controller = Make({15, 255, 10, 255});
    std::vector<UMeasResult::VALUE_MEANING> items{UMeasResult::MEANING_PS};
    // GetOutPutItem appends: the item already in the vector stays in front. That is why the vector
    // is cleared before the second query.
    controller->GetOutPutItem(items);
    EXPECT_EQ(items, (std::vector<UMeasResult::VALUE_MEANING>{UMeasResult::MEANING_PS, UMeasResult::MEANING_DIST,
                                                               UMeasResult::MEANING_AREA}));
    // Area is already in the list and must not appear twice; VTI is new and goes to the end.
    controller->AddOutPutType(UMeasResult::MEANING_AREA);
    controller->AddOutPutType(UMeasResult::MEANING_VTI);
    items.clear();
    controller->GetOutPutItem(items);
    EXPECT_EQ(items, (std::vector<UMeasResult::VALUE_MEANING>{UMeasResult::MEANING_DIST, UMeasResult::MEANING_AREA,
                                                               UMeasResult::MEANING_VTI}));

    UMeasResultSet empty;
    controller->HandleRulerResult(empty);
    // The parameter counts the output items, not the results: an empty set still announces 3, for
    // distance, area and VTI.
    EXPECT_EQ(m_pParent->Last(26524)->nWParam, 3);
}

TEST_F(RulerControllerTest, StartCreatesTheRulerThroughTheLayer)
{
    URulerController* controller = Make();
    EXPECT_TRUE(controller->Start());
    // The order matters: 26533 asks whether a measurement is already running, 26516 hands over the
    // ruler description before the layer creates anything, and 26522 follows once the layer has
    // accepted the ruler.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26533, 26516, 26522}));
    // Index 1 is the 26516 request; its recorded info shows what the controller filled in by
    // itself.
    const URulerInfo& before = m_pParent->vecSeen[1].info;
    EXPECT_EQ(before.m_nRulerId, kRulerId);
    EXPECT_EQ(before.m_eRulerType, kRulerType);
    EXPECT_EQ(before.m_vecOutputItem, (std::vector<int32_t>{15, 10}));
    EXPECT_EQ(before.m_nChannel, kChannel);
    EXPECT_EQ(before.m_nHRCycle, kHRCycle);
    EXPECT_EQ(before.m_pOwner, controller);
    EXPECT_EQ(before.m_nColor, 0xFFFFFFu);
    ASSERT_EQ(m_pLayer->Ids(), (std::vector<int>{26267}));
    EXPECT_EQ(m_pLayer->createdInfo.m_nRulerId, kRulerId);

    // The ruler is alive: deleting the controller deletes the ruler.
    delete controller;
    ASSERT_NE(m_pLayer->Last(26248), nullptr);
    EXPECT_EQ(m_pLayer->Last(26248)->nLParam, kRulerId);
    // A flag of 0 marks the ruler as not finished; the deletion table further down shows 1 for
    // finished ones.
    EXPECT_EQ(m_pLayer->Last(26248)->nWParam, 0);
}

TEST_F(RulerControllerTest, StartAnswersFromTheLayerAndTheStepState)
{
    // Refused by the layer: not alive, no step change.
    URulerController* controller = Make();
    m_pLayer->nCreateAnswer = 0;
    EXPECT_FALSE(controller->Start());
    // Compared with a successful start, 26522 is missing: the step change waits for the layer's
    // consent.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26533, 26516}));
    // State 0 would mean a temporary ruler if one were alive. The controller has none, so it must
    // answer false whatever the layer says.
    m_pLayer->nRulerState = 0;
    EXPECT_FALSE(controller->IsTempMeas());
    delete controller;
    // A controller whose start was refused owns no ruler and must not ask the layer to delete one.
    EXPECT_EQ(m_pLayer->Count(26248), 0);

    // A step controller already measuring: true, and no second ruler.
    m_pLayer->vecMessages.clear();
    m_pParent->ForgetAll();
    controller = Make();
    // Answering 26533 with 1 ends Start at once: it succeeds without describing or creating a
    // ruler.
    m_pParent->mapAnswers[26533] = 1;
    EXPECT_TRUE(controller->Start());
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26533}));
    EXPECT_TRUE(m_pLayer->vecMessages.empty());
}

TEST_F(RulerControllerTest, BackStartClearsTheResultFirst)
{
    URulerController* controller = Make();
    EXPECT_TRUE(controller->BackStart());
    // BackStart is a clear, 26525, followed by the same three requests as Start. Clearing
    // afterwards would wipe what the new ruler had reported.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26525, 26533, 26516, 26522}));
}

TEST_F(RulerControllerTest, MergeFlagFollowsTheRulerLibrary)
{
    struct RulerCtlMergeCase
    {
        int32_t nType;
        bool bMerge;
    } cases[] = {
        {1, true},     // a B-image distance
        {8, false},    // M-image only: its record allows no merging
        {21, false},   // listed among the types that never merge
        {9999, true},  // no record at all
    };
    for (const RulerCtlMergeCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.nType);
        const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_DIST};
        URulerController controller(m_pParent.get(), kRulerId, kChannel, static_cast<RULER_TYPE>(test_case.nType),
                                    1, items, 0);
        URulerInfo info;
        // Preset to the wrong value, so that the check fails if GetRulerInfo leaves the flag
        // untouched.
        info.m_bMerge = !test_case.bMerge;
        controller.GetRulerInfo(info);
        EXPECT_EQ(info.m_bMerge, test_case.bMerge);
    }
    // Even a type with no record, 9999, is a normal case and raises no assertion.
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

// One ruler result set with the given float results.
std::unique_ptr<UMeasResultSet> RulerCtlSet(std::initializer_list<std::pair<int32_t, float>> results,
                                            int32_t n_scan = 0, bool b_temp = false)
{
    // Each result gets unit 3002, whatever its meaning. The sample gate test relies on this to
    // tell a value reported by the ruler from one supplied by the gate.
    auto set = std::make_unique<UMeasResultSet>();
    for (const auto& [n_meaning, f_value] : results)
        set->AddResult(new UMeasResultFloat(f_value, n_meaning, static_cast<UnitType>(3002)));
    set->SetScanMode(n_scan);
    set->SetTempResultState(b_temp);
    return set;
}

TEST_F(RulerControllerTest, ResultsFillOneEntryPerOutputItem)
{
    URulerController* controller = Make({15, 10, 41});
    // The results come in another order than the items, and 15 appears twice. The entries follow
    // the item order 15, 10, 41, the first match wins, so 1.25 and not 9.0, and 41 gets an entry
    // without a value.
    auto set = RulerCtlSet({{10, 4.5f}, {15, 1.25f}, {15, 9.0f}}, 6, true);
    meas_test::RulerFake(controller).Result(*set);
    const SeenRequest* p_req = m_pParent->Last(26524);
    ASSERT_NE(p_req, nullptr);
    EXPECT_EQ(p_req->nWParam, 3);
    ASSERT_EQ(p_req->vecResults.size(), 3u);
    struct RulerCtlEntry
    {
        int16_t nItem;
        bool bHasValue;
        std::optional<float> fValue;
    } expected[] = {{15, true, 1.25f}, {10, true, 4.5f}, {41, false, std::nullopt}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const SeenResult& r = p_req->vecResults[i];
        EXPECT_EQ(r.nRulerId, kRulerId);
        EXPECT_EQ(r.nReserved, 0);
        EXPECT_EQ(r.nOutputItem, expected[i].nItem);
        EXPECT_EQ(r.bHasValue, expected[i].bHasValue);
        EXPECT_EQ(r.fValue, expected[i].fValue);
        // Scan mode and temporary flag belong to the whole set, so the entry without a value
        // carries them too.
        EXPECT_EQ(r.nScanMode, 6);
        EXPECT_TRUE(r.bTemporary);
        // The unit is compared only where there is a value; an empty entry makes no promise about
        // it.
        if (r.bHasValue) {
            EXPECT_EQ(r.nUnit, 3002);
        }
    }
}

TEST_F(RulerControllerTest, SampleGateGivesDistanceAndAreaUnlessTheRulerReports)
{
    // The gate is set on the shared parameter instance, not on the controller, and is read when a
    // result is handled: switching it off at the end changes the next report of the same
    // controller.
    UMeasParamMng::GetInstance()->SetSampleGateIsOn(true);
    UMeasParamMng::GetInstance()->SetSampleGateValue(2.0f);
    URulerController* controller = Make({15, 10, 41});
    // The unique_ptr member makes a case impossible to copy, so the loop has to take each one by
    // reference.
    struct RulerCtlGateCase
    {
        const char* szName;
        std::unique_ptr<UMeasResultSet> set;
        float fDist;
        int32_t nDistUnit;
        float fArea;
        int32_t nAreaUnit;
    };
    // With a gate value of 2.0 the distance is 2.0 in unit 3001 and the area 2.0 * 3.1415925 =
    // 6.283185 in unit 2002. Each item is decided on its own: in the last row the ruler's distance
    // 3.0 wins, yet the area still comes from the gate's 2.0.
    RulerCtlGateCase cases[] = {
        {"gate only", RulerCtlSet({}), 2.0f, 3001, 6.283185f, 2002},
        {"ruler area wins", RulerCtlSet({{10, 11.0f}}), 2.0f, 3001, 11.0f, 3002},
        {"ruler distance wins", RulerCtlSet({{15, 3.0f}}), 3.0f, 3002, 6.283185f, 2002},
    };
    for (const RulerCtlGateCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        meas_test::RulerFake(controller).Result(*test_case.set);
        const SeenRequest* p_req = m_pParent->Last(26524);
        ASSERT_EQ(p_req->vecResults.size(), 3u);
        EXPECT_TRUE(p_req->vecResults[0].bHasValue);
        EXPECT_EQ(p_req->vecResults[0].fValue, test_case.fDist);
        EXPECT_EQ(p_req->vecResults[0].nUnit, test_case.nDistUnit);
        EXPECT_TRUE(p_req->vecResults[1].bHasValue);
        EXPECT_FLOAT_EQ(*p_req->vecResults[1].fValue, test_case.fArea);
        EXPECT_EQ(p_req->vecResults[1].nUnit, test_case.nAreaUnit);
        // The gate gives no other item a value.
        EXPECT_FALSE(p_req->vecResults[2].bHasValue);
    }
    // The factor is the fixed constant, one step below the float nearest pi.
    controller->HandleRulerResult(*RulerCtlSet({}));
    // Exact comparison is needed here, since EXPECT_FLOAT_EQ accepts values a few steps apart and
    // could not tell the two constants from each other.
    EXPECT_EQ(*m_pParent->Last(26524)->vecResults[1].fValue, 2.0f * 3.1415925f);
    EXPECT_NE(*m_pParent->Last(26524)->vecResults[1].fValue, 2.0f * 3.14159265358979f);

    // With the gate off, the same empty set leaves distance and area without a value.
    UMeasParamMng::GetInstance()->SetSampleGateIsOn(false);
    controller->HandleRulerResult(*RulerCtlSet({}));
    EXPECT_FALSE(m_pParent->Last(26524)->vecResults[0].bHasValue);
    EXPECT_FALSE(m_pParent->Last(26524)->vecResults[1].bHasValue);
}

TEST_F(RulerControllerTest, StableResultsWaitForARulerThatIsNoLongerTemporary)
{
    URulerController* controller = Make();
    // The ruler must be alive first: a controller without one is not temporary even in state 0,
    // and the first row would then send.
    ASSERT_TRUE(controller->Start());
    auto set = RulerCtlSet({{15, 1.0f}});
    struct RulerCtlStableCase
    {
        long long nState;
        // Only state 0 holds the result back; states 1 and 2 let it through.
        bool bSent;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const RulerCtlStableCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.nState);
        m_pParent->ForgetAll();
        m_pLayer->nRulerState = test_case.nState;
        meas_test::RulerFake(controller).StableResult(*set);
        // Checks both directions in one line and stops the test before a null request could be
        // read below.
        ASSERT_EQ(m_pParent->Last(26527) != nullptr, test_case.bSent);
        if (test_case.bSent)
        {
            // Two entries for the two default items; the first is the distance, the only one the
            // set has a value for.
            EXPECT_EQ(m_pParent->Last(26527)->vecResults.size(), 2u);
            EXPECT_EQ(m_pParent->Last(26527)->vecResults[0].fValue, 1.0f);
        }
    }
    // A finished ruler is no temporary one, whatever the layer says.
    m_pLayer->nRulerState = 0;
    // The controller's own done flag takes precedence over the layer's state, which is set back to
    // 0 for this check.
    controller->OnRulerDone();
    m_pParent->ForgetAll();
    meas_test::RulerFake(controller).StableResult(*set);
    EXPECT_NE(m_pParent->Last(26527), nullptr);
}

TEST_F(RulerControllerTest, StateQueriesReadTheLayersRulerState)
{
    URulerController* controller = Make();
    ASSERT_TRUE(controller->Start());
    // Each state of the layer makes one of the four queries true: 0 is temporary, 1 started, 2
    // finished and 3 no relative ruler.
    struct RulerCtlStateCase
    {
        long long nState;
        bool bStarted, bFinished, bNone, bTemp;
    } cases[] = {
        {0, false, false, false, true},
        {1, true, false, false, false},
        {2, false, true, false, false},
        {3, false, false, true, false},
    };
    for (const RulerCtlStateCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.nState);
        m_pLayer->nRulerState = test_case.nState;
        EXPECT_EQ(controller->HasStartedRuler(), test_case.bStarted);
        EXPECT_EQ(controller->HasFinishedRuler(), test_case.bFinished);
        EXPECT_EQ(controller->IsNoRelativeRuler(), test_case.bNone);
        EXPECT_EQ(controller->IsTempMeas(), test_case.bTemp);
        // The layer is asked about the ruler by its id.
        EXPECT_EQ(m_pLayer->Last(26246)->nLParam, kRulerId);
    }
    m_pLayer->nVisible = 1;
    EXPECT_TRUE(controller->IsVisibleMeas());
    m_pLayer->nVisible = 0;
    EXPECT_FALSE(controller->IsVisibleMeas());
    EXPECT_EQ(m_pLayer->Last(26170)->nLParam, kRulerId);
    m_pLayer->nCanStart = 1;
    EXPECT_TRUE(controller->CanResumeMeas());
    // Whether measuring can resume depends on the kind of ruler, so the ruler type is sent here
    // instead of the id.
    EXPECT_EQ(m_pLayer->Last(26169)->nLParam, kRulerType);
}

TEST_F(RulerControllerTest, DeletionsSendTheDeleteFlagOnce)
{
    // The flag sent with a deletion tells the layer whether the ruler was finished: 1 after
    // OnRulerDone, 0 before. A row with no deletion expects the call to leave the ruler alone, as
    // ClearTempMeas does with a finished one.
    struct RulerCtlDeleteCase
    {
        const char* szName;
        bool bDone;
        long long nState;
        // Only DeleteDoingMeas has an answer of its own, false when the ruler is already finished.
        // The other lambdas return true just to fit the common signature.
        std::function<bool(URulerController&)> fnDelete;
        bool bAnswer;
        int nDeletes;
        short nFlag;
    } cases[] = {
        {"doing, unfinished", false, 1, [](URulerController& c) { return c.DeleteDoingMeas(); }, true, 1, 0},
        {"doing, finished", true, 2, [](URulerController& c) { return c.DeleteDoingMeas(); }, false, 0, 0},
        {"started, state 1", false, 1, [](URulerController& c) { c.DeleteStartedRuler(); return true; }, true, 1, 0},
        {"started, state 0", false, 0, [](URulerController& c) { c.DeleteStartedRuler(); return true; }, true, 0, 0},
        {"started, done", true, 2, [](URulerController& c) { c.DeleteStartedRuler(); return true; }, true, 1, 1},
        {"temp, unfinished", false, 0, [](URulerController& c) { c.ClearTempMeas(); return true; }, true, 1, 0},
        {"temp, done", true, 2, [](URulerController& c) { c.ClearTempMeas(); return true; }, true, 0, 0},
        {"relative, done", true, 2, [](URulerController& c) { c.DeleteRelativeRuler(); return true; }, true, 1, 1},
        {"relative, unfinished", false, 1, [](URulerController& c) { c.DeleteRelativeRuler(); return true; }, true, 1,
         0},
    };
    for (const RulerCtlDeleteCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        // Cleared for each row, so that the deletion count starts from zero.
        m_pLayer->vecMessages.clear();
        m_pLayer->nRulerState = test_case.nState;
        std::unique_ptr<URulerController> controller(Make());
        ASSERT_TRUE(controller->Start());
        if (test_case.bDone)
            controller->OnRulerDone();
        EXPECT_EQ(test_case.fnDelete(*controller), test_case.bAnswer);
        EXPECT_EQ(m_pLayer->Count(26248), test_case.nDeletes);
        if (test_case.nDeletes > 0)
        {
            EXPECT_EQ(m_pLayer->Last(26248)->nWParam, test_case.nFlag);
            EXPECT_EQ(m_pLayer->Last(26248)->nLParam, kRulerId);
        }
        // A ruler deleted once is not deleted again with the controller.
        const int n_before = m_pLayer->Count(26248);
        controller.reset();
        // Where the call already deleted the ruler, the count stays at 1. Where it did not, the
        // ruler is still alive and destroying the controller raises the count from 0 to 1.
        EXPECT_EQ(m_pLayer->Count(26248), test_case.nDeletes > 0 ? n_before : n_before + 1);
    }
}

TEST_F(RulerControllerTest, ValidValueOfADeletedRulerIsTheDoneFlag)
{
    URulerController* controller = Make();
    ASSERT_TRUE(controller->Start());
    // While the ruler lives, the layer decides, and the done flag is not consulted: no OnRulerDone
    // has been called, yet the answer is true.
    m_pLayer->nFinished = 1;
    EXPECT_TRUE(controller->HasValidValue());
    EXPECT_EQ(m_pLayer->Last(26181)->nLParam, kRulerId);
    m_pLayer->nFinished = 0;
    EXPECT_FALSE(controller->HasValidValue());

    // Done first, then deleted: the flag has to survive the deletion, as it is the only thing left
    // to answer from.
    controller->OnRulerDone();
    controller->DeleteRelativeRuler();
    m_pLayer->vecMessages.clear();
    EXPECT_TRUE(controller->HasValidValue());
    EXPECT_TRUE(controller->IsValidMeas());
    // With the ruler gone, neither query may ask the layer about its id.
    EXPECT_TRUE(m_pLayer->vecMessages.empty());

    // The two calls are checked together: after both, the controller counts as not done and
    // neither query reports a valid value.
    controller->SetCurControllerNoRuler();
    controller->OnRulerActive();
    EXPECT_FALSE(controller->HasValidValue());
    EXPECT_FALSE(controller->IsValidMeas());
}

TEST_F(RulerControllerTest, UnfinishedResultIsClearedWithAReport)
{
    URulerController* controller = Make();
    controller->ClearUnfinishedMeasResult();
    // The recorded text is the asserted expression itself, the constant false, so reaching this
    // path unfinished is always reported. The result is cleared all the same.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false"}));
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26525}));

    m_pAsserts->Clear();
    m_pParent->ForgetAll();
    controller->OnRulerDone();
    // OnRulerDone sends a request of its own, 26523, which has to be forgotten before the list can
    // be expected to be empty.
    m_pParent->ForgetAll();
    controller->ClearUnfinishedMeasResult();
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    EXPECT_TRUE(m_pParent->vecSeen.empty());
}

TEST_F(RulerControllerTest, BackedRulerStepsBackOnlyForTheCurrentStepController)
{
    // 26514 asks whether this step controller is the current one. If not, nothing more happens and
    // the ruler stays done. If so, states 0 and 3 send 26521 and drop the done flag, while states
    // 1 and 2 send 26520 and keep it.
    struct RulerCtlBackCase
    {
        long long nCurrent;
        long long nState;
        std::vector<int> vecIds;
        bool bDoneAfter;
    } cases[] = {
        {0, 0, {26514}, true},
        {1, 0, {26514, 26521}, false},
        {1, 3, {26514, 26521}, false},
        {1, 1, {26514, 26520}, true},
        {1, 2, {26514, 26520}, true},
    };
    for (const RulerCtlBackCase& test_case : cases)
    {
        SCOPED_TRACE(::testing::Message() << test_case.nCurrent << "/" << test_case.nState);
        std::unique_ptr<URulerController> controller(Make());
        // Each row starts from a finished ruler, so that a dropped done flag can be seen through
        // IsValidMeas below.
        controller->OnRulerDone();
        m_pParent->ForgetAll();
        m_pParent->mapAnswers[26514] = test_case.nCurrent;
        m_pLayer->nRulerState = test_case.nState;
        controller->OnRulerBacked();
        EXPECT_EQ(m_pParent->Ids(), test_case.vecIds);
        EXPECT_EQ(controller->IsValidMeas(), test_case.bDoneAfter);
    }
}

TEST_F(RulerControllerTest, BackedMessageReachesTheControllerOfThatRuler)
{
    URulerController* first = Make({15}, 1);
    URulerController* second = Make({15}, 2);
    m_pParent->mapAnswers[26514] = 1;
    m_pLayer->nRulerState = 1;
    // The last parameter is the id of the ruler that was stepped back; both controllers hear the
    // message, and only the one with id 2 may act.
    m_pLayer->PublishMessage(5360, 0, 2);
    // Only the second asked; one question, one step back.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26514, 26520}));
    (void)first;
    (void)second;
}

TEST_F(RulerControllerTest, ActiveRulerDeletionReachesTheFirstUnfinishedControllerOnly)
{
    // By the order of delivery noted below, second_open is asked before first_open. It takes the
    // message, and first_open must not hear of it.
    URulerController* first_open = Make({15}, 2);
    URulerController* second_open = Make({15}, 3);
    ASSERT_TRUE(first_open->Start());
    ASSERT_TRUE(second_open->Start());
    // Made last, so that it hears the message first (newest subscriber
    // first): finished, it lets the message pass.
    URulerController* done = Make({15}, 1);
    done->OnRulerDone();
    m_pParent->ForgetAll();
    m_pParent->mapAnswers[26514] = 1;
    m_pLayer->PublishMessage(5367, 0, 0);
    // One full sequence: ask whether current, report the removal, clear the result, then 26515. A
    // second controller reacting would add another 26514.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26514, 26534, 26525, 26515}));
    // One unfinished controller lost its ruler; the other keeps its own.
    m_pLayer->vecMessages.clear();
    delete first_open;
    delete second_open;
    delete done;
    // Two rulers were started and one is already gone, so one deletion is left. The finished
    // controller never started a ruler and adds none.
    EXPECT_EQ(m_pLayer->Count(26248), 1);
}

TEST_F(RulerControllerTest, ActiveRulerDeletionIsIgnoredByAStepControllerNotCurrent)
{
    URulerController* controller = Make();
    controller->OnActiveRulerDeleted();
    // With 26514 unanswered the step controller is not current, and the sequence of the test above
    // stops after its first request.
    EXPECT_EQ(m_pParent->Ids(), (std::vector<int>{26514}));
}

TEST_F(RulerControllerTest, DoneRulerRemovalMailsTheSerialChoice)
{
    // The mail carries the opposite of the remain flag: 0 when serial results stay, 1 when they do
    // not. A controller that never started has no ruler to lose and sends neither request nor
    // mail.
    struct RulerCtlRemovedCase
    {
        bool bStart;
        bool bRemain;
        std::vector<short> vecMailW;
        std::vector<int> vecIds;
    } cases[] = {
        {true, true, {0}, {26534}},
        {true, false, {1}, {26534}},
        {false, true, {}, {}},
    };
    for (const RulerCtlRemovedCase& test_case : cases)
    {
        SCOPED_TRACE(::testing::Message() << test_case.bStart << "/" << test_case.bRemain);
        std::unique_ptr<URulerController> controller(Make());
        if (test_case.bStart) {
            ASSERT_TRUE(controller->Start());
        }
        controller->SetRemainSerialResult(test_case.bRemain);
        m_pParent->ForgetAll();
        
        controller->OnDoneRulerRemoved();
        // The notice is mailed, not sent directly, so it has to be delivered explicitly before it
        // is looked at. It does not show up in Ids(), which holds 26534 alone.
        m_pParent->DeliverMails();
        std::vector<short> vec_mail_w;
        for (const meas_test::RecordedRequest& mail : m_pParent->vecMails)
        {
            EXPECT_EQ(mail.nMessage, 26555);
            EXPECT_EQ(mail.nLParam, 0);
            vec_mail_w.push_back(mail.nWParam);
        }
        EXPECT_EQ(vec_mail_w, test_case.vecMailW);
        EXPECT_EQ(m_pParent->Ids(), test_case.vecIds);
        // The ruler is gone: nothing to delete with the controller.
        m_pLayer->vecMessages.clear();
        controller.reset();
        // OnDoneRulerRemoved has to mark the ruler as no longer alive, or the destructor would ask
        // the layer to delete it again.
        EXPECT_EQ(m_pLayer->Count(26248), 0);
    }
}

TEST_F(RulerControllerTest, LayerOperationsCarryTheRuler)
{
    // The controller is not started until the end: colour, step back, stop and channel requests
    // reach the layer without a living ruler.
    URulerController* controller = Make();
    controller->ChangeRulerColor(0x00FF00);
    EXPECT_EQ(m_pLayer->colourInfo.m_nRulerId, kRulerId);
    EXPECT_EQ(m_pLayer->colourInfo.m_nColor, 0x00FF00u);

    controller->RulerBack();
    EXPECT_EQ(m_pLayer->backInfo.m_nRulerId, kRulerId);
    EXPECT_EQ(m_pLayer->backInfo.m_eRulerType, kRulerType);
    EXPECT_EQ(m_pLayer->backInfo.m_pOwner, controller);

    controller->Stop();
    EXPECT_EQ(m_pLayer->Last(26161)->nWParam, 0);
    controller->ResetChannel(9);
    EXPECT_NE(m_pLayer->Last(26166), nullptr);
    // ResetChannel does two things: it tells the layer and it changes the controller's own channel
    // from 3 to 9.
    EXPECT_EQ(controller->GetChannel(), 9);

    EXPECT_FALSE(controller->IsParentFrmController());
    m_pParent->mapAnswers[26510] = 1;
    EXPECT_TRUE(controller->IsParentFrmController());

    EXPECT_FALSE(controller->DelayStart());
    // The delay is good for one start: a successful Start clears the flag.
    controller->SetDelayStartFlag(true);
    EXPECT_TRUE(controller->DelayStart());
    ASSERT_TRUE(controller->Start());
    EXPECT_FALSE(controller->DelayStart());
}

TEST_F(RulerControllerTest, SaveWritesOneRulerRecord)
{
    URulerController* controller = Make();
    // The reply of -1 to this question leads to the plain kind 1000 in the saved record. For that
    // kind the strain value is not asked for, hence no 26536 below.
    m_pParent->mapAnswers[26530] = -1;
    UFrmControllerData frame;
    controller->Save(frame);
    ASSERT_EQ(frame.m_vecRuler.size(), 1u);
    const UFrmRulerData* p_rec = frame.m_vecRuler[0];
    EXPECT_EQ(p_rec->m_nLabel, kRulerId);
    EXPECT_EQ(p_rec->m_nRulerType, kRulerType);
    EXPECT_EQ(p_rec->m_nShapeCount, 3);  // written by the layer
    EXPECT_EQ(p_rec->m_nControllerType, 1000);
    EXPECT_FALSE(p_rec->m_bStrain);
    // The layer gets the address of the very record that ends up in the frame, so what it writes
    // there, such as the shape count, is saved with it.
    EXPECT_EQ(m_pLayer->Last(26172)->nLParam, ToParam(p_rec));
    EXPECT_EQ(m_pParent->Last(26536), nullptr);
}

// A frame record holding rulers of the given labels, types and kinds.
void RulerCtlAddRuler(UFrmControllerData& frame, int32_t n_label, int32_t n_type, int32_t n_kind = 1000,
                      bool b_strain = false)
{
    auto* p_rec = new UFrmRulerData();
    p_rec->m_nLabel = n_label;
    p_rec->m_nRulerType = n_type;
    p_rec->m_nControllerType = n_kind;
    p_rec->m_bStrain = b_strain;
    frame.m_vecRuler.push_back(p_rec);
}

TEST_F(RulerControllerTest, LoadTakesTheFirstRulerRecord)
{
    // The labels 500 and 501 differ from the controller ids 1 and 2 on purpose: the layer must be
    // given the controller's own id, while the type comes from the record.
    UFrmControllerData frame;
    RulerCtlAddRuler(frame, 500, 5);
    RulerCtlAddRuler(frame, 501, 6);
    URulerController* first = Make({15}, 1);
    URulerController* second = Make({15}, 2);

    first->Load(frame);
    EXPECT_EQ(m_pLayer->nLoadedLabel, 1);
    EXPECT_EQ(m_pLayer->nLoadedType, 5);
    // The cast gives the address of the interface part of the object, which may differ from the
    // address of the controller itself.
    EXPECT_EQ(m_pLayer->pLoadedAttached, static_cast<UBasicControllerInterface*>(first));
    EXPECT_EQ(first->GetRulerType(), 5);
    // Load takes its record out of the frame, which is how the next controller finds its own at
    // the front. The controllers must therefore load in the order in which they were saved.
    ASSERT_EQ(frame.m_vecRuler.size(), 1u);

    second->Load(frame);
    EXPECT_EQ(m_pLayer->nLoadedLabel, 2);
    EXPECT_EQ(second->GetRulerType(), 6);
    EXPECT_TRUE(frame.m_vecRuler.empty());

    // Loaded rulers are finished and alive; help texts show again.
    EXPECT_TRUE(first->IsValidMeas());
    m_pLayer->nFinished = 1;
    EXPECT_TRUE(first->HasValidValue());
    first->ShowHelpInfo("x");
    EXPECT_EQ(m_pParent->Last(26526)->strText, ":x");
    m_pLayer->vecMessages.clear();
    delete first;
    ASSERT_NE(m_pLayer->Last(26248), nullptr);
    // The flag is 1 because a loaded ruler counts as finished, although OnRulerDone was not called
    // here.
    EXPECT_EQ(m_pLayer->Last(26248)->nWParam, 1);
}

TEST_F(RulerControllerTest, LoadWithoutRulerRecordsSilencesHelp)
{
    UFrmControllerData frame;
    URulerController* controller = Make();
    // With nothing to load, the controller asks nothing of the layer, stays unfinished and stops
    // showing help texts. Hiding must still work, so that a text already on display can be
    // removed.
    controller->Load(frame);
    EXPECT_EQ(m_pLayer->Count(26171), 0);
    EXPECT_FALSE(controller->IsValidMeas());
    controller->ShowHelpInfo("hidden");
    EXPECT_EQ(m_pParent->Last(26526), nullptr);
    controller->HideHelpInfo();
    EXPECT_NE(m_pParent->Last(26526), nullptr);

    // A damaged list with an empty slot loses the slot and nothing else.
    frame.m_vecRuler.push_back(nullptr);
    RulerCtlAddRuler(frame, 1, 7);
    // The empty slot uses up this call: it is reported and removed, but the record behind it is
    // not loaded until Load is called again.
    controller->Load(frame);
    EXPECT_EQ(frame.m_vecRuler.size(), 1u);
    EXPECT_EQ(m_pLayer->Count(26171), 0);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_ruler != nullptr"}));
    // Cleared so that the report already checked is not counted again.
    m_pAsserts->Clear();
    controller->Load(frame);
    EXPECT_EQ(m_pLayer->Count(26171), 1);
    EXPECT_EQ(controller->GetRulerType(), 7);
}

TEST_F(RulerControllerTest, LoadedKindDecidesWhatSaveRecords)
{
    // The loaded kind governs the strain flag on saving. Kind 4 asks for the value, and 1 or 0
    // becomes true or false. Kind 2 hands back the flag from its record. Kind 1000 saves false,
    // although the step controller would have answered 1.
    struct RulerCtlKindCase
    {
        int32_t nKind;
        int32_t nValue;
        bool bStrain;
        bool bAsks;
    } cases[] = {
        {4, 1, true, true},
        {4, 0, false, true},
        {2, 1, true, false},  // kept from the record, not asked
        {1000, 1, false, false},
    };
    for (const RulerCtlKindCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.nKind);
        m_pParent->ForgetAll();
        UFrmControllerData loaded;
        // Only the kind 2 record is loaded with the strain flag set, so true in the kind 4 row can
        // come only from the value asked for.
        RulerCtlAddRuler(loaded, 9, 5, test_case.nKind, test_case.nKind == 2);
        std::unique_ptr<URulerController> controller(Make());
        controller->Load(loaded);
        m_pParent->nValue = test_case.nValue;
        UFrmControllerData saved;
        controller->Save(saved);
        ASSERT_EQ(saved.m_vecRuler.size(), 1u);
        EXPECT_EQ(saved.m_vecRuler[0]->m_nControllerType, test_case.nKind);
        EXPECT_EQ(saved.m_vecRuler[0]->m_bStrain, test_case.bStrain);
        // 26536 is the GetValue question, and its absence shows that kinds 2 and 1000 decide
        // without the step controller.
        EXPECT_EQ(m_pParent->Last(26536) != nullptr, test_case.bAsks);
        // The kind of a loaded controller is not asked of the step controller.
        EXPECT_EQ(m_pParent->Last(26530), nullptr);
    }
}
} // namespace
} // namespace rulerctl_test
