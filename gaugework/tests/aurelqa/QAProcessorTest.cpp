// The QA message processor: its messages against what reaches the GUI
// centre, the measurement layer and the manager, and the measurements it
// makes, copies and deletes in a real control tree.

#include "AurelQAHarness.h"

#include "UCurProgressParam.h"
#include "UFrmControllerData.h"
#include "UMeasAurelMSCQAChanRequest.h"
#include "UMeasAurelMSCQAExtraFrameData.h"
#include "UMeasParamMng.h"
#include "UMeasStudy.h"
#include "UStrConvertor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::qa_ids;

namespace
{
// Sends numbered messages to the QA message processor and compares what it then asks of the GUI
// centre, the layer and the manager, along with its own state. Those three partners are recorders,
// and hooks on them supply the answers the processor waits for. Most messages carry a sub-function
// in WParam and a value or the address of a variable in LParam, so such a variable has to live
// until the call returns. Tests build up state step by step on one processor, and clear a recorder
// wherever just the next step's traffic counts. The two constants are the key endings of the GUI
// centre's request texts, as in "on 1002937".
const std::string kQ = " 1002937";
const std::string kS = " 18380082";

// The item and ruler published with 5586 and 5587 (the pointer lives only
// for the publication).
class ItemNewsRecorder : public UObject
{
public:
    // Subscribes on construction, so a recorder has to exist before the step whose news it should
    // catch.
    ItemNewsRecorder() : UObject(nullptr, 0)
    {
        SubscribeMessage(5586);
        SubscribeMessage(5587);
    }
    // Tests keep the recorder on the stack, so the subscriptions must end with it.
    ~ItemNewsRecorder() override { UnSubscribeAll(); }
    // One entry for each message: its number, then the two published integers, as in {5586, item,
    // 255}.
    std::vector<std::vector<int>> vecNews;
    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        // LParam holds an address. Both integers are copied out right here because the pointer is
        // not valid later; a null pointer is recorded as -99 twice.
        const auto* p_ints = reinterpret_cast<const int*>(static_cast<intptr_t>(p_msg->LParam));
        vecNews.push_back({p_msg->Message, p_ints != nullptr ? p_ints[0] : -99, p_ints != nullptr ? p_ints[1] : -99});
    }
};

// A fixed cursor makes the target of a copied ruler predictable.
UPoint CursorAt() { return UPoint(300, 200); }

class QAProcessorTest : public AurelQAHarness
{
protected:
    void SetUp() override
    {
        AurelQAHarness::SetUp();
        // Keeps the function that was registered before, for TearDown to put back.
        m_fnSavedCursor = UMeasAurelMSCQAMsgProcessor::RegisterCursorPosFn(&CursorAt);
    }
    void TearDown() override
    {
        // The harness goes down first, while the fixed cursor is still registered; the saved
        // function returns after that.
        AurelQAHarness::TearDown();
        UMeasAurelMSCQAMsgProcessor::RegisterCursorPosFn(m_fnSavedCursor);
    }

    // The GUI-centre requests of a step, after everything before it.
    std::vector<std::string> RequestsOf(const std::function<void()>& fn_step)
    {
        // Drops the requests of earlier steps, so the returned list holds those made while the
        // step ran.
        m_pGuiCentre->vecRequests.clear();
        fn_step();
        return m_pGuiCentre->vecRequests;
    }

    // The study starts an item the processor enters (26135 to the manager):
    // a fresh controller of the item below the study, or below the
    // item's sub study.
    void StartItemsOnDemand(UObject* p_region_parent = nullptr)
    {
        // The parent is captured by value because the hook runs long after this method has
        // returned.
        m_pManager->mapHooks[26135] = [this, p_region_parent](UMessage& msg) {
            const auto n_item = static_cast<int32_t>(msg.LParam);
            // Message 26135 also carries values that are no item ids; without this check they
            // would start controllers.
            if (n_item < ids::kRegion1 || n_item > ids::kRatioShell)
            {
                return;
            }
            // The two regions go below the given parent, since they have to share a sub study.
            // Other items pass null and get the default place.
            const bool b_region = n_item == ids::kRegion1 || n_item == ids::kRegion2;
            m_vecStarted.push_back(MakeQA(n_item, b_region ? p_region_parent : nullptr));
        };
    }

    UMeasAurelMSCQAMsgProcessor::CursorPosFn m_fnSavedCursor = nullptr;
    // Controllers started by the hook, in order of their start. A failed start is stored as null,
    // and the fixture does not delete them.
    std::vector<UMeasAurelMSCQAController*> m_vecStarted;
};
} // namespace

TEST_F(QAProcessorTest, StartAndEndSetAndPutBackTheFunctionsSurroundings)
{
    UMeasParamMng* p_params = UMeasParamMng::GetInstance();
    // Both parameters start away from what the function sets, so the change to true and to 5 is
    // visible.
    p_params->SetStrainShellState(false);
    p_params->SetRulerRoundDiam(3.0F);
    // Answers the question for the layer's present transparency with 1, the value the processor
    // has to bring back at its end.
    m_pLayer->Hook(26508, [](UMessage& msg) { msg.Result = 1; });
    const std::vector<std::string> vec_start = RequestsOf([this] { MakeProcessor(); });
    EXPECT_EQ(vec_start, (std::vector<std::string>{"on" + kS, "enable" + kS, "on" + kQ, "enable" + kQ,
                                                   "mask 1000802 1000803"}));
    EXPECT_EQ(m_pGuiCentre->pMaskRequester, m_pProcessor);
    EXPECT_EQ(m_pManager->Of(5569), (std::vector<RecordedMessage>{{5569, 4, 2}}));
    EXPECT_EQ(m_pManager->Of(26274), (std::vector<RecordedMessage>{{26274, 4, 4}}));
    EXPECT_EQ(ToProcessor(5571, 9), 1);
    EXPECT_EQ(p_params->GetRulerRoundDiam(), 5.0F);
    EXPECT_TRUE(p_params->GetStrainShellState());
    EXPECT_EQ(m_pLayer->Of(26509), (std::vector<RecordedMessage>{{26509, 1, 0}}));
    EXPECT_EQ(m_pProcessor->GetFuncName(), std::string("aurel_msc_qa"));

    // Only the layer's record is cleared. The manager's counts further down therefore cover start
    // and end together.
    m_pLayer->vecMessages.clear();
    m_pManager->mapHooks[26120] = [](UMessage& msg) { msg.Result = 1; };
    // Kept to compare the address after the processor is deleted.
    UMeasAurelMSCQAMsgProcessor* p_processor = m_pProcessor;
    DeleteProcessor();
    // The cast matters because the requester is recorded as a UObject address, which can differ
    // from the address of the derived object.
    EXPECT_EQ(m_pGuiCentre->nUnmaskRequester, QAAddr(static_cast<UObject*>(p_processor)));
    EXPECT_FALSE(p_params->GetStrainShellState());
    // The layer's saved transparency (1) comes back.
    EXPECT_EQ(m_pLayer->Of(26509), (std::vector<RecordedMessage>{{26509, 1, 0}}));
    EXPECT_EQ(m_pManager->Of(26118).size(), 1U);
    EXPECT_EQ(m_pManager->Of(26263).size(), 1U);
    EXPECT_EQ(m_pGuiCentre->LastSwitch(1002937), 0);
}

TEST_F(QAProcessorTest, SmoothingLevelStaysInOneToFive)
{
    MakeProcessor();
    // The starting level 1 is published as soon as the processor exists.
    EXPECT_EQ(m_pNews->vecMessages, (std::vector<RecordedMessage>{{5572, 25, 1}}));
    struct Step
    {
        // Sub-function 4 sets the level to nValue, 2 raises it by one, 3 lowers it by one and 7
        // does nothing here. bPublished tells whether 5572 must follow.
        short nSub;
        long long nValue;
        int nLevel;
        bool bPublished;
    };
    // The steps build on each other: 3, 4, 5, then a raise that stays at 5. Setting 0 or 6 is
    // refused and not moved to the nearest bound, as the level stays 5 after 0. Publishing happens
    // just when the level really changes.
    const std::vector<Step> vec_steps{{4, 3, 3, true}, {2, 0, 4, true}, {2, 0, 5, true}, {2, 0, 5, false},
                                      {4, 0, 5, false}, {4, 6, 5, false}, {3, 0, 4, true}, {7, 2, 4, false},
                                      {4, 1, 1, true},  {3, 0, 1, false}};
    for (const Step& step : vec_steps)
    {
        SCOPED_TRACE(std::to_string(step.nSub) + "/" + std::to_string(step.nValue));
        m_pNews->vecMessages.clear();
        ToProcessor(5571, step.nSub, step.nValue);
        EXPECT_EQ(ToProcessor(5571, 9), step.nLevel);
        // The static getter and sub-function 9 have to agree on the same level.
        EXPECT_EQ(UMeasAurelMSCQAMsgProcessor::GetSmoothLevel(), step.nLevel);
        EXPECT_EQ(m_pNews->vecMessages.size(), step.bPublished ? 1U : 0U);
        if (step.bPublished)
        {
            EXPECT_EQ(m_pNews->vecMessages[0], (RecordedMessage{5572, 25, step.nLevel}));
        }
    }
    // The progress display shows four steps; 35 answers the share.
    for (int n_level = 1; n_level <= 5; ++n_level)
    {
        ToProcessor(5571, 4, n_level);
        // Level 1 gives 0, level 3 gives (3 - 1) * 25 = 50 and level 5 gives 100.
        EXPECT_EQ(ToProcessor(5571, 35), (n_level - 1) * 25);
        UCurProgressParam progress;
        ToProcessor(5571, 34, QAAddr(&progress));
        EXPECT_EQ(progress.GetParamText(), UStrConvertor::fToChar1(n_level, 2));
        // Five levels have four steps between them, so the bar runs from 0 to 4 and shows the
        // level less one.
        EXPECT_EQ(progress.GetTotal(), 4);
        EXPECT_EQ(progress.GetCurrentValue(), n_level - 1);
        EXPECT_EQ(progress.GetUnit(), "");
    }
    // The reserved parameter.
    ToProcessor(5573, 2);
    EXPECT_EQ(ToProcessor(5573, 9), 30);
    // Setting a value has no effect here; the 30 from the raise before it stays.
    ToProcessor(5573, 4, 5);
    EXPECT_EQ(ToProcessor(5573, 9), 30);
    ToProcessor(5573, 3);
    EXPECT_EQ(ToProcessor(5573, 9), -30);
    // The share is 100 even though the value is -30, so it is not worked out from the value as the
    // smoothing level's is.
    EXPECT_EQ(ToProcessor(5573, 35), 100);
    UCurProgressParam progress;
    ToProcessor(5573, 34, QAAddr(&progress));
    EXPECT_EQ(progress.GetParamText(), " ");
}

TEST_F(QAProcessorTest, NullPointersInParametersAreIgnored)
{
    MakeProcessor();
    struct Case
    {
        int nMessage;
        short nWParam;
    };
    // Each pair is sent with a zero LParam where an address is expected, and none of them may
    // crash or change state.
    for (const Case& c : {Case{5562, 0}, Case{5568, 1}, Case{5576, 0}, Case{5585, 0}, Case{26683, 0},
                          Case{26687, 0}, Case{26135, 12}, Case{26135, 15}, Case{5571, 34}, Case{5573, 34},
                          Case{26680, 0}})
    {
        SCOPED_TRACE(c.nMessage);
        ToProcessor(c.nMessage, c.nWParam, 0);
    }
    // Two reports for eleven messages: they match the two requests with sub-function 34, and the
    // others are dropped silently.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_progress_param", "p_progress_param"}));
    EXPECT_EQ(m_pProcessor->GetCtrlParent(), nullptr);
    EXPECT_EQ(m_pProcessor->GetExtraFrameData(), nullptr);
}

TEST_F(QAProcessorTest, HidingTwiceHidesThenShowsRulersAndResults)
{
    MakeProcessor();
    // Must be on beforehand, or hiding the result window could not be told from a window that was
    // already off.
    UMeasParamMng::GetInstance()->SetResultWinState(true);
    m_pLayer->vecMessages.clear();
    m_pManager->vecMessages.clear();
    // Sub-function 9 toggles: the same message hides now and shows again below.
    const std::vector<std::string> vec_hide = RequestsOf([this] { ToProcessor(26135, 9); });
    EXPECT_TRUE(m_pProcessor->IsMeasHidden());
    EXPECT_EQ(m_pLayer->Of(26126), (std::vector<RecordedMessage>{{26126, 0, 0}}));
    EXPECT_FALSE(UMeasParamMng::GetInstance()->GetResultWinState());
    EXPECT_EQ(m_pManager->Of(5361), (std::vector<RecordedMessage>{{5361, 0, 0}}));
    EXPECT_EQ(vec_hide, (std::vector<std::string>{"on" + kQ, "enable" + kQ}));

    const std::vector<std::string> vec_show = RequestsOf([this] { ToProcessor(26135, 9); });
    EXPECT_FALSE(m_pProcessor->IsMeasHidden());
    // The layer's record is not cleared between the two steps, so it holds the hide (0) followed
    // by the show (1).
    EXPECT_EQ(m_pLayer->Of(26126), (std::vector<RecordedMessage>{{26126, 0, 0}, {26126, 0, 1}}));
    EXPECT_TRUE(UMeasParamMng::GetInstance()->GetResultWinState());
    EXPECT_EQ(vec_show, (std::vector<std::string>{"off" + kQ}));
}

TEST_F(QAProcessorTest, KeyRequestsOfTheSwitchesAndImageChecks)
{
    MakeProcessor();
    const UGUID image = m_pImg->vecImgs[0].id;
    struct Case
    {
        const char* szName;
        std::function<void()> fnStep;
        std::vector<std::string> vecExpected;
    };
    // The order of the cases counts, for all run on one processor. The second switch is turned off
    // and on again first, and the switch keys must be on before the image checks, which otherwise
    // would not expect enable requests.
    const std::vector<Case> vec_cases{
        {"second switch", [this] { ToProcessor(26135, 3); }, {"off" + kQ}},
        {"second switch again", [this] { ToProcessor(26135, 3); }, {"on" + kQ, "enable" + kQ}},
        {"switch keys off",
         [this] { ToProcessor(5575, 0, 0); },
         {"disable" + kS, "off" + kS, "disable" + kQ, "off" + kQ, "disable" + kQ, "off" + kQ}},
        {"switch keys on",
         [this] { ToProcessor(5575, 1, 0); },
         {"enable" + kS, "enable" + kQ, "enable" + kQ, "on" + kS, "enable" + kS, "on" + kQ, "enable" + kQ}},
        {"QA image in the play range",
         [&] { Publish(5562, 0, QAAddr(&image)); },
         std::vector<std::string>(5, "enable" + kQ)},
        {"QA image outside the play range",
         [&] {
             // Stays false for the cases that follow; the image is still a QA image, so the keys
             // are disabled and switched off.
             m_pImg->bInPlayRange = false;
             Publish(5562, 0, QAAddr(&image));
         },
         {"disable" + kQ, "off" + kQ, "disable" + kQ, "off" + kQ, "disable" + kQ, "off" + kQ, "disable" + kQ,
          "off" + kQ, "disable" + kQ, "off" + kQ}},
        {"not a QA image",
         [&] {
             // An image that is no QA image brings no requests at all, not even to disable keys.
             m_pImg->bQAImage = false;
             Publish(5562, 0, QAAddr(&image));
         },
         {}},
        {"renotify without distances", [this] { ToProcessor(26135, 13); }, {}},
        {"unknown sub-function", [this] { ToProcessor(26135, 99); }, {}},
    };
    for (const Case& c : vec_cases)
    {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(RequestsOf(c.fnStep), c.vecExpected);
    }
    // The image checks disabled a key, but the flag set by the case "switch keys on" must outlast
    // them.
    EXPECT_TRUE(m_pProcessor->IsSwitchKeysEnabled());
    m_pGuiCentre->vecRequests.clear();
    // Sub-function 14 toggles the first switch and answers its new state, here 0 and then 1.
    EXPECT_EQ(ToProcessor(26135, 14), 0);
    EXPECT_FALSE(m_pProcessor->GetFirstSwitch());
    EXPECT_EQ(m_pGuiCentre->vecRequests, (std::vector<std::string>{"off" + kS}));
    EXPECT_EQ(ToProcessor(26135, 14), 1);
}

TEST_F(QAProcessorTest, RulerNamesMapOnlyForTheirMeasurements)
{
    MakeProcessor();
    std::string str_name = "Dist(B)";
    // The name is rewritten in place, and the answer 1 tells the sender that it was.
    EXPECT_EQ(Publish(5585, 0, QAAddr(&str_name)), 1);
    EXPECT_EQ(str_name, "straight_line");
    // The number at the end does not hinder the mapping.
    str_name = "Trace#02";
    EXPECT_EQ(Publish(5585, 0, QAAddr(&str_name)), 1);
    EXPECT_EQ(str_name, "freehand_line");
    // An unfinished density measurement is current: its trace keeps its name.
    ASSERT_NE(MakeQA(ids::kDensity), nullptr);
    str_name = "Trace#02";
    EXPECT_EQ(Publish(5585, 0, QAAddr(&str_name)), 0);
    EXPECT_EQ(str_name, "Trace#02");
    // A name without a mapping comes back unchanged, with the answer 0.
    str_name = "Ellipse";
    EXPECT_EQ(Publish(5585, 0, QAAddr(&str_name)), 0);
    EXPECT_EQ(str_name, "Ellipse");
    // An unfinished distance is current: the trace maps again.
    ASSERT_NE(MakeQA(ids::kAutoDist), nullptr);
    str_name = "Trace#02";
    EXPECT_EQ(Publish(5585, 0, QAAddr(&str_name)), 1);
}

TEST_F(QAProcessorTest, ManualDistancesTakeTheNextChannelsAndKeepTheirValues)
{
    MakeProcessor();
    // Manual distances are picked in the charts of a finished automatic
    // distance; without one the key states drop them.
    ASSERT_NE(FinishedDistance(""), nullptr);
    int n_value = 42;
    ToProcessor(26687, 0, QAAddr(&n_value));
    // Reuses the same variable on purpose. The first distance has to keep its 42, which works only
    // if the value is taken during the message.
    n_value = 7;
    ToProcessor(26687, 0, QAAddr(&n_value));
    ASSERT_NE(m_pProcessor->GetCtrlParent(), nullptr);
    // A reference to the processor's own map, so it changes when the distances are cleared further
    // down.
    const auto& map_manual = m_pProcessor->GetChanCtrlMap();
    ASSERT_EQ(map_manual.size(), 2U);
    // Sorted by channel, so the check does not depend on the order of the records. The first
    // distance gets channel 1, the next one channel 2.
    std::map<int32_t, std::string> map_records;
    for (const UMeasAurelMSCQAExportRecord* p_record : m_pProcessor->GetManualDistRecords())
    {
        EXPECT_EQ(p_record->measItemId, ids::kManualDist);
        map_records[p_record->chanelIndex] = p_record->values.at(ids::kManualValue);
    }
    EXPECT_EQ(map_records, (std::map<int32_t, std::string>{{1, "42"}, {2, "7"}}));
    auto* p_first = dynamic_cast<UMeasAurelMSCQAController*>(map_manual.at(1));
    ASSERT_NE(p_first, nullptr);
    // Manual distances hang below a parent controller of their own, which the first of them
    // brought into being.
    EXPECT_EQ(p_first->Parent(), static_cast<UObjectData*>(m_pProcessor->GetCtrlParent()));
    UUnivMeasData data;
    ASSERT_TRUE(p_first->GetResult(ids::kManualValue, data));
    ASSERT_FALSE(data.m_vecData.empty());
    EXPECT_FLOAT_EQ(data.m_vecData[0].m_value.fValue, 42.0F);
    EXPECT_EQ(data.m_vecData[0].m_nUnit, 3005);
    EXPECT_TRUE(p_first->IsCompleted());
    // 5584 finds a manual distance by its group.
    EXPECT_EQ(Publish(5584, 0, p_first->GetGroupId()), QAAddr(static_cast<UStepController*>(p_first)));

    // Everything goes, the pointers are cleared, and a second clearing and
    // the processor's end free nothing twice.
    ToProcessor(16789521);
    EXPECT_EQ(m_pProcessor->GetCtrlParent(), nullptr);
    EXPECT_TRUE(m_pProcessor->GetManualDistRecords().empty());
    EXPECT_TRUE(m_pProcessor->GetChanCtrlMap().empty());
    EXPECT_EQ(m_pManager->Of(26263).size(), 1U);
    ToProcessor(16789521);
}

TEST_F(QAProcessorTest, AManualDistanceWithoutAControllerStops)
{
    MakeProcessor();
    // Without a create function no controller can be made, so the request must leave neither a
    // record nor a channel entry.
    UMeasControllerGenerator::RegisterCreateFunction(UMeasControllerGenerator::CREATE_AUREL_MSC_QA, nullptr);
    int n_value = 42;
    ToProcessor(26687, 0, QAAddr(&n_value));
    EXPECT_TRUE(m_pProcessor->GetManualDistRecords().empty());
    EXPECT_TRUE(m_pProcessor->GetChanCtrlMap().empty());
    ToProcessor(26135, 2);
    // One report is expected for both requests together.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_controller"}));
}

TEST_F(QAProcessorTest, AFrameSavedThenRestoredGivesBackSwitchesAndLevel)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_dist = MakeQA(ids::kAutoDist);
    ASSERT_NE(p_dist, nullptr);
    Claim(p_dist);
    Finish(p_dist);
    // Sets a state that differs from the starting one: level 3, first switch off, measurements
    // hidden, second switch left on.
    ToProcessor(5571, 4, 3);
    ToProcessor(26135, 14);
    ToProcessor(26135, 9);
    // Makes the processor write its switches and level into the extra data of the frame's
    // controller, which Save then takes along.
    Publish(5578);
    const UMeasAurelMSCQAExtraFrameData* p_extra = p_dist->GetExtraFrameData(false);
    ASSERT_NE(p_extra, nullptr);
    EXPECT_TRUE(p_extra->valid);
    EXPECT_EQ(p_extra->modeValue, 3.0F);
    EXPECT_FALSE(p_extra->firstSwitch);
    EXPECT_TRUE(p_extra->secondSwitch);
    EXPECT_TRUE(p_extra->hiddenSwitch);
    UFrmControllerData data;
    p_dist->Save(data);

    // Everything changes before the frame comes back.
    ToProcessor(5571, 4, 1);
    ToProcessor(26135, 14);
    ToProcessor(26135, 3);
    ToProcessor(26135, 9);
    ASSERT_TRUE(m_pProcessor->GetFirstSwitch());
    ASSERT_FALSE(m_pProcessor->GetSecondSwitch());
    ASSERT_FALSE(m_pProcessor->IsMeasHidden());
    // A restore has two messages. This first one already hides the measurements, before the
    // controller has its data.
    Publish(5580);
    EXPECT_TRUE(m_pProcessor->IsMeasHidden());
    UMeasAurelMSCQAController* p_restored = MakeQA(ids::kAutoDist);
    // Load has to come between 5580 and 5581, since the second message applies the data found in
    // the controller.
    p_restored->Load(data);
    m_pGuiCentre->vecRequests.clear();
    Publish(5581);
    EXPECT_EQ(UMeasAurelMSCQAMsgProcessor::GetSmoothLevel(), 3);
    EXPECT_FALSE(m_pProcessor->GetFirstSwitch());
    EXPECT_TRUE(m_pProcessor->GetSecondSwitch());
    EXPECT_TRUE(m_pProcessor->IsMeasHidden());
    // With the switch keys not enabled, both keys end disabled and off.
    EXPECT_EQ(m_pGuiCentre->LastSwitch(1002937), 0);
    EXPECT_EQ(m_pGuiCentre->LastEnable(1002937), 0);
    EXPECT_EQ(m_pGuiCentre->LastEnable(18380082), 0);
    EXPECT_EQ(m_pAsserts->Count(), 0U) << ::testing::PrintToString(m_pAsserts->Reported());
}

TEST_F(QAProcessorTest, ARestoreWithoutFrameDataIsReportedAndChangesNothing)
{
    MakeProcessor();
    m_pGuiCentre->vecRequests.clear();
    Publish(5581);
    // The report carries the checked expression, and the restore ends there without a request to
    // the GUI centre.
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"m_pExtraFrameData"}));
    EXPECT_TRUE(m_pGuiCentre->vecRequests.empty());
    // A record as constructed, with no data filled in, is not adopted: the processor's pointer
    // stays null.
    UMeasAurelMSCQAExtraFrameData invalid;
    ToProcessor(26683, 0, QAAddr(&invalid));
    EXPECT_EQ(m_pProcessor->GetExtraFrameData(), nullptr);
}

TEST_F(QAProcessorTest, CopyOfASingleMeasurementEntersItAgainAtTheCursor)
{
    MakeProcessor();
    // Copying asks the manager to start the item anew. Without this hook no controller would
    // answer and there would be nothing to place.
    StartItemsOnDemand();
    UMeasAurelMSCQAController* p_source = MakeQA(ids::kDensity);
    ASSERT_NE(p_source, nullptr);
    Claim(p_source);
    Finish(p_source);
    URulerInfo info;
    // Read before the copy, because the copy is checked against the source's ruler type and id.
    p_source->GetRulerInfo(info);
    UPoint copied(0, 0);
    m_pLayer->Hook(26678, [&copied](UMessage& msg) {
        // The point is read out during the message, as LParam is just its address.
        copied = *reinterpret_cast<const UPoint*>(static_cast<intptr_t>(msg.LParam));
        msg.Result = 1;
    });
    m_pLayer->vecMessages.clear();
    ToProcessor(26135, 8);
    ASSERT_EQ(m_vecStarted.size(), 1U);
    ASSERT_NE(m_vecStarted[0], nullptr);
    EXPECT_EQ(m_vecStarted[0]->GetMeasId(), ids::kDensity);
    EXPECT_EQ(m_vecStarted[0]->GetProcessorState(), 1);
    EXPECT_EQ(m_pManager->Of(26135).back().nLParam, ids::kDensity);
    // The new item is started with the ruler type of its source, narrowed to the 16 bits of
    // WParam.
    EXPECT_EQ(m_pManager->Of(26135).back().nWParam, static_cast<int16_t>(info.m_eRulerType));
    ASSERT_EQ(m_pLayer->Of(26678).size(), 1U);
    EXPECT_EQ(m_pLayer->Of(26678)[0].nWParam, info.m_nRulerId);
    EXPECT_EQ(copied, UPoint(300, 200));
    // A single measurement needs no 26161 to the layer, unlike the first of two regions in the
    // next test.
    EXPECT_EQ(m_pLayer->Count(26161), 0U);
}

TEST_F(QAProcessorTest, CopyOfATwoRegionItemCopiesBothRegionsOnItsChannel)
{
    MakeProcessor();
    // Both regions need a common sub study, and the hook places their copies in the same one.
    auto* p_group = new UMeasStudy(m_pStudy, ids::kFreeGroup, MEAS_VIEW_B);
    StartItemsOnDemand(p_group);
    UMeasAurelMSCQAController* p_roi1 = MakeQA(ids::kRegion1, p_group);
    ASSERT_NE(p_roi1, nullptr);
    Claim(p_roi1);
    UMeasAurelMSCQAController* p_roi2 = MakeQA(ids::kRegion2, p_group);
    ASSERT_NE(p_roi2, nullptr);
    // The second region has to join the first one's channel; otherwise they would not be copied as
    // one item.
    ASSERT_EQ(p_roi2->GetChanIndex(), p_roi1->GetChanIndex());
    Claim(p_roi2);
    Finish(p_roi1);
    Finish(p_roi2);
    std::vector<UPoint> vec_targets;
    m_pLayer->Hook(26678, [&vec_targets](UMessage& msg) {
        vec_targets.push_back(*reinterpret_cast<const UPoint*>(static_cast<intptr_t>(msg.LParam)));
        msg.Result = 1;
    });
    m_pLayer->vecMessages.clear();
    m_pManager->vecMessages.clear();
    ToProcessor(26135, 8);
    // The first region gets (-1, -1) in place of a cursor position, and the second one follows the
    // cursor.
    EXPECT_EQ(vec_targets, (std::vector<UPoint>{UPoint(-1, -1), UPoint(300, 200)}));
    // The first region is finished before the second is placed.
    std::vector<int32_t> vec_layer;
    // Keeps just the two messages whose order matters; others the layer receives in between are of
    // no interest here.
    for (const RecordedMessage& m : m_pLayer->vecMessages)
    {
        if (m.nMessage == 26678 || m.nMessage == 26161)
        {
            vec_layer.push_back(m.nMessage);
        }
    }
    EXPECT_EQ(vec_layer, (std::vector<int32_t>{26678, 26161, 26678}));
    // One message for each region, counted 0 and 1 in LParam.
    EXPECT_EQ(m_pManager->Of(26122), (std::vector<RecordedMessage>{{26122, 4, 0}, {26122, 4, 1}}));
    ASSERT_EQ(m_vecStarted.size(), 2U);
    EXPECT_EQ(m_vecStarted[0]->GetMeasId(), ids::kRegion1);
    EXPECT_EQ(m_vecStarted[1]->GetMeasId(), ids::kRegion2);
}

TEST_F(QAProcessorTest, AClaimThatEvictsSurvivesTheTableBeingRebuiltMeanwhile)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_fixed = MakeQA(ids::kRatioFix);
    ASSERT_NE(p_fixed, nullptr);
    // Occupies channel 3 with the first controller, so that the later claim on the same channel
    // has to evict it.
    UMeasAurelMSCQAChanRequest take_three{UMeasAurelMSCQAChanRequest::kUse, ids::kRatioFix, 3, p_fixed};
    ToProcessor(26680, 0, QAAddr(&take_three));
    Finish(p_fixed);
    // The claimant stands outside the tree; once the fixed-shell controller
    // is gone the tree holds no QA measurement, and its release rebuilds
    // the table while the claim is evicting.
    UMeasAurelMSCQAController* p_shell = MakeQA(ids::kRatioShell, m_pParent.get());
    ASSERT_NE(p_shell, nullptr);
    // Leaves only what the eviction publishes, so the check below cannot match an older entry.
    m_pGroups->vecGroups.clear();
    // Claimed on the table itself: after a request the processor brings the
    // keys up to date, which would reset the table once more.
    EXPECT_TRUE(UMeasAurelMSCQAChanTable::GetChanTable()->UseChan(ids::kRatioShell, 3, p_shell));
    // The evicted controller is gone: its lines left the result window.
    const bool b_left = std::any_of(m_pGroups->vecGroups.begin(), m_pGroups->vecGroups.end(), [](const auto& e) {
        // An entry with the item's id but no lines is how a removed measurement shows in the
        // result window.
        return e.group.m_nMeasId == ids::kRatioFix && e.group.m_vecItem.empty();
    });
    EXPECT_TRUE(b_left);
    const UMeasAurelMSCQAChanTable::ChanMap& map_three =
        UMeasAurelMSCQAChanTable::GetChanTable()->GetChanUsedStats()[3].chanObjMapList[2];
    // The claimant must be the sole entry. A leftover of the evicted controller, or a claim lost
    // in the rebuild, would both fail here.
    EXPECT_EQ(map_three, (UMeasAurelMSCQAChanTable::ChanMap{{ids::kRatioShell, p_shell}}));
}

TEST_F(QAProcessorTest, ItemSelectionAndLeavingTellTheQAPanel)
{
    MakeProcessor();
    ItemNewsRecorder news;
    // The item is handed over as a vector by address, and the same vector serves for entering and
    // leaving.
    std::vector<int32_t> vec_item{ids::kDensity};
    m_pLayer->vecMessages.clear();
    const std::vector<std::string> vec_begin = RequestsOf([&] { Publish(5451, 1, QAAddr(&vec_item)); });
    EXPECT_EQ(m_pLayer->Of(26509).front(), (RecordedMessage{26509, 0, 0}));
    EXPECT_EQ(news.vecNews, (std::vector<std::vector<int>>{{5586, ids::kDensity, 255}}));
    EXPECT_EQ(m_pGuiCentre->LastEnable(1002937), 1);
    news.vecNews.clear();
    // The same message with WParam 0 means leaving: the news changes from 5586 to 5587, and -1
    // replaces the item id.
    Publish(5451, 0, QAAddr(&vec_item));
    EXPECT_EQ(news.vecNews, (std::vector<std::vector<int>>{{5587, -1, 255}}));
    EXPECT_EQ(m_pGuiCentre->LastSwitch(1002937), 0);
}

TEST_F(QAProcessorTest, TheFunctionKeysOfferedFollowTheCurrentMeasurement)
{
    MakeProcessor();
    std::set<int32_t> set_keys;
    Publish(5582, 0, QAAddr(&set_keys));
    // With no measurement current, two keys are offered.
    EXPECT_EQ(set_keys, (std::set<int32_t>{1000309, 1002391}));
    ASSERT_NE(MakeQA(ids::kRatioShell), nullptr);
    // The processor adds to the set it is given, so keys from the first question must go before
    // the next one.
    set_keys.clear();
    Publish(5582, 0, QAAddr(&set_keys));
    // A current fixed-shell ratio adds two keys to the same base pair.
    EXPECT_EQ(set_keys, (std::set<int32_t>{1000309, 1002391, 1002937, 1001277}));
}

TEST_F(QAProcessorTest, DeletingTheCurrentMeasurementRemovesItsRuler)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_current = MakeQA(ids::kDensity);
    ASSERT_NE(p_current, nullptr);
    URulerInfo info;
    // The ruler id has to be read now, as the controller may not be used once the deletion has
    // run.
    p_current->GetRulerInfo(info);
    m_pLayer->vecMessages.clear();
    m_pManager->vecMessages.clear();
    ToProcessor(26135, 10);
    EXPECT_EQ(m_pManager->Of(26161).front(), (RecordedMessage{26161, 1, 0}));
    // The layer is told to remove exactly the ruler whose id was read before.
    EXPECT_EQ(m_pLayer->Of(26248), (std::vector<RecordedMessage>{{26248, 1, info.m_nRulerId}}));
    EXPECT_EQ(m_pManager->Of(26682).size(), 1U);
}
