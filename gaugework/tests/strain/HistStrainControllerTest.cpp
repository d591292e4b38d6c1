// The histogram strain controller: the graph group it publishes, its frame
// form and back, and what it leaves to the plain strain controller.

#include "StrainTestSupport.h"
#include "UChildMessage.h"
#include "UDelControllerByChannel.h"
#include "UFrmControllerData.h"
#include "UHistStrainController.h"
#include "UMeasValue.h"
#include "URulerCmd.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace strain_test;

namespace
{
// A null value and an empty array both come back as an empty vector, so a test that must tell them
// apart has to check the pointer itself. The vector is sized before the call, because
// GetIntArrayValue writes into the caller's buffer and is given its room in n_count.
std::vector<int> HistInts(const UMeasValue* p_value)
{
    std::vector<int> values;
    if (p_value == nullptr)
        return values;
    values.resize(static_cast<size_t>(p_value->GetArrayLength()));
    int n_count = static_cast<int>(values.size());
    p_value->GetIntArrayValue(values.data(), n_count);
    return values;
}

// Two absent values count as the same and one absent value as a difference. Otherwise the contents
// decide, not the pointers, since a loaded group holds its own value objects.
bool HistSame(const UMeasValue* p_a, const UMeasValue* p_b)
{
    if (p_a == nullptr || p_b == nullptr)
        return p_a == p_b;
    return p_a->IsSame(*p_b);
}

// Makes an item as it stands in a frame's result group. The tag matters: the converter reads the
// result window type from it, so the default of 11 leads to window type 11.
UMeasResultItem HistItem(float f_number, int32_t n_tag = 11)
{
    UMeasResultItem item;
    item.SetValue(new UFloatMeasValue(f_number));
    item.m_bValid = true;
    item.m_nValueRangeTag = n_tag;
    return item;
}
} // namespace

using HistStrainControllerTest = StrainFixture;

TEST_F(HistStrainControllerTest, ResultsArePlacedByValueKindAndItemName)
{
    UHistStrainController* p_ctrl = Make<UHistStrainController>(kOpStrainHist);
    // Items 6871 to 6876 fill the first to sixth value in that order. The value kind alone could
    // not place them, as the first two are both integer arrays and the next three both have four
    // floats.
    p_ctrl->SetResult(StrainArrayRecord(6871, MEAS_VALUE_INT_ARRAY, "5,6,7"));
    p_ctrl->SetResult(StrainArrayRecord(6872, MEAS_VALUE_INT_ARRAY, "1,2"));
    p_ctrl->SetResult(StrainArrayRecord(6873, MEAS_VALUE_FLOAT_ARRAY, "4:1,2,3,4"));
    p_ctrl->SetResult(StrainArrayRecord(6874, MEAS_VALUE_FLOAT_ARRAY, "4:5,6,7,8"));
    p_ctrl->SetResult(StrainArrayRecord(6875, MEAS_VALUE_FLOAT_ARRAY, "4:9,10,11,12"));
    p_ctrl->SetResult(StrainRecord(6876, 7.4f));
    // A plain integer has no place in a graph group.
    UUnivMeasData integer = StrainRecord(6801, 0.0f);
    // The record is built as a float and then turned into an integer by changing both the kind and
    // the value. It must be dropped without disturbing the six values already placed.
    integer.m_vecData[0].m_nValueType = MEAS_VALUE_INT;
    integer.m_vecData[0].m_value.nValue = 3;
    p_ctrl->SetResult(integer);

    p_ctrl->NotifyResult();
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    const UMeasGraphResultGroup& group = m_pWindow->vecGraphs[0];
    EXPECT_EQ(group.m_nGroupId, kGroupId);
    // A strain operation supports export: the elastography text window.
    EXPECT_EQ(group.m_nResultWndType, 12);
    EXPECT_EQ(group.m_nChannel, kChannel);
    EXPECT_EQ(group.m_nRulerId, kRulerId);
    EXPECT_EQ(HistInts(group.m_pFirstValue), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(group.m_bFirstValueValid);
    EXPECT_EQ(HistInts(group.m_pSecondValue), (std::vector<int>{1, 2}));
    EXPECT_TRUE(group.m_bSecondValueValid);
    EXPECT_EQ(StrainFloats(group.m_pThirdValue), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(group.m_nThirdValuePresent, 1);
    EXPECT_EQ(StrainFloats(group.m_pFourthValue), (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ(StrainFloats(group.m_pFifthValue), (std::vector<float>{9, 10, 11, 12}));
    float f_sixth = 0.0f;
    ASSERT_NE(group.m_pSixthValue, nullptr);
    ASSERT_TRUE(group.m_pSixthValue->GetFloatValue(f_sixth));
    EXPECT_FLOAT_EQ(f_sixth, 7.4f);
    EXPECT_EQ(group.m_nSixthValuePresent, 1);
    // The sixth value is the measured circle.
    EXPECT_FLOAT_EQ(p_ctrl->GetCircleDiam(), 7.4f);
    // The shared manager keeps the diameter per operation as a whole number, so 7.4 is stored as
    // 7, while the controller itself keeps the fraction.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetStrainCircleDiam(kOpStrainHist), 7);
    EXPECT_EQ(m_pWindow->Count(5421), 0U);
}

TEST_F(HistStrainControllerTest, FrameRoundTripGivesTheSameGraphGroup)
{
    // This is a reference into the fixture's layer, which supplies the graph group when the
    // controller saves. The saver gets no results of its own, so everything in the frame comes
    // from here, and the loaded group is compared with it at the end.
    UMeasGraphResultGroup& fill = m_pLayer->fillGroup;
    const int32_t a_counts[3] = {4, 5, 6};
    const float a_stats[4] = {1.5f, 2.5f, 3.5f, 4.5f};
    fill.m_nResultWndType = 11;
    fill.m_nChannel = kChannel;
    fill.m_nMeasId = kOpStrainHist;
    // The second value is left null on purpose. The frame must keep an empty place for it, or the
    // third value would come back in its slot.
    fill.m_pFirstValue = new UIntArrMeasValue(a_counts, 3);
    fill.m_bFirstValueValid = true;
    fill.m_pThirdValue = new UFloatArrMeasValue(a_stats, 4);
    fill.m_nThirdValuePresent = 1;
    // The arrays share their source but differ in length, 4, 2 and 3, so values that changed
    // places on the way would show up in the comparison.
    fill.m_pFourthValue = new UFloatArrMeasValue(a_stats, 2);
    fill.m_pFifthValue = new UFloatArrMeasValue(a_stats, 3);
    fill.m_pSixthValue = new UFloatMeasValue(3.3f);
    fill.m_nSixthValuePresent = 1;
    fill.m_nDisplayInfo = 0x10F;
    fill.m_nElastoType = 3;

    UMeasParamMng* p_param = UMeasParamMng::GetInstance();
    p_param->SetStrainShellState(true);
    p_param->SetStrainShellThick(1.5f);
    UHistStrainController* p_saver = Make<UHistStrainController>(kOpStrainHist);
    // The custom definition text of the operation goes along as its UID text.
    auto& map_custom = UMeasDefManagerEx::GetInstance()->GetOpCustomDefText();
    // The definition manager is shared by all tests, so the text is put in just before saving and
    // erased straight after. Left in place, it would change the UID text of later frames for this
    // operation.
    map_custom[kOpStrainHist] = "custom-hist";
    UFrmControllerData frame;
    p_saver->Save(frame);
    map_custom.erase(kOpStrainHist);
    EXPECT_EQ(frame.m_strGuid, "custom-hist");
    EXPECT_EQ(frame.m_nMeasId, kOpStrainHist);
    EXPECT_EQ(frame.m_nChannel, kChannel);
    EXPECT_EQ(frame.m_nRootControllerType, 2);
    EXPECT_FLOAT_EQ(frame.m_fShellThick, 1.5f);
    // Six graph values, then the row mask and the elastography code. The missing second value has
    // an item too, which keeps the positions fixed for reading back.
    ASSERT_EQ(frame.m_resultGroup.m_vecItem.size(), 8U);
    // Each item carries the window type 11 as its tag, even the item of the missing value. That is
    // how the type survives, as loading takes it from the tag.
    for (const UMeasResultItem& item : frame.m_resultGroup.m_vecItem)
        EXPECT_EQ(item.m_nValueRangeTag, 11);
    EXPECT_EQ(frame.m_resultGroup.m_nGroupId, kGroupId);
    EXPECT_TRUE(frame.m_resultGroup.m_bState);

    // Emptied after saving, so the counts below belong to the load alone.
    m_pWindow->vecGraphs.clear();
    m_pWindow->vecShellWindowGroups.clear();
    UHistStrainController* p_loader = Make<UHistStrainController>(kOpStrainHist);
    p_loader->Load(frame);
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    const UMeasGraphResultGroup& loaded = m_pWindow->vecGraphs[0];
    EXPECT_EQ(loaded.m_nGroupId, kGroupId);
    EXPECT_EQ(loaded.m_nResultWndType, 11);
    EXPECT_EQ(loaded.m_nChannel, kChannel);
    EXPECT_EQ(loaded.m_nMeasId, kOpStrainHist);
    // The filled group was given no ruler id, so this one comes from the loading controller and
    // its ruler and not from the frame.
    EXPECT_EQ(loaded.m_nRulerId, kRulerId);
    EXPECT_EQ(loaded.m_nLoaded, 1);
    EXPECT_TRUE(HistSame(loaded.m_pFirstValue, fill.m_pFirstValue));
    EXPECT_TRUE(loaded.m_bFirstValueValid);
    EXPECT_EQ(loaded.m_pSecondValue, nullptr);
    EXPECT_TRUE(HistSame(loaded.m_pThirdValue, fill.m_pThirdValue));
    EXPECT_EQ(loaded.m_nThirdValuePresent, 1);
    EXPECT_TRUE(HistSame(loaded.m_pFourthValue, fill.m_pFourthValue));
    EXPECT_TRUE(HistSame(loaded.m_pFifthValue, fill.m_pFifthValue));
    EXPECT_TRUE(HistSame(loaded.m_pSixthValue, fill.m_pSixthValue));
    EXPECT_EQ(loaded.m_nSixthValuePresent, 1);
    EXPECT_EQ(loaded.m_nDisplayInfo, 0x10FU);
    EXPECT_EQ(loaded.m_nElastoType, 3);
    // The shell data window follows the loaded shell.
    EXPECT_EQ(m_pWindow->vecShellWindowGroups, (std::vector<int32_t>{kGroupId}));
    // The last message sent carries 1 to show the shell window; loading a frame without a shell
    // sends 0 instead.
    EXPECT_EQ(m_pWindow->vecMessages.back().nWParam, 1);
    EXPECT_TRUE(p_param->GetStrainShellState());
}

TEST_F(HistStrainControllerTest, FrameNumbersReadBackByRule)
{
    struct Case
    {
        float fInfo;
        float fCode;
        uint32_t nInfo;
        int32_t nCode;
    };
    const float f_nan = std::numeric_limits<float>::quiet_NaN();
    // A mask without any bit of 0xF00 gets all four of them: 5 becomes 0xF05, while 256 and 0x800
    // stay as they are. Codes are not simply cut off, since 3.95 gives 4 and -0.5 gives -1. NaN
    // falls back to 0xF00 and -1, and 1e30 is held at the largest 32-bit integer, because
    // converting such floats directly would be undefined.
    const Case cases[] = {{0.0f, -1.0f, 0xF00, -1},
                          {256.0f, -0.5f, 0x100, -1},
                          {271.0f, 2.0f, 0x10F, 2},
                          {5.0f, 3.95f, 0xF05, 4},
                          {0x800, 0.0f, 0x800, 0},
                          // A damaged file: numbers beyond any row or code.
                          {f_nan, f_nan, 0xF00, -1},
                          {1e30f, 1e30f, 0x7FFFFFFF, INT32_MAX}};
    for (const Case& c : cases)
    {
        UMeasResultGroup group;
        group.m_nGroupId = 3;
        group.m_nChannel = 2;
        group.m_nMeasId = 99;
        // Position decides the meaning of an item: these six fill the graph values, so that the
        // next two land at the places of the row mask and the code.
        for (int i = 0; i < 6; ++i)
            group.m_vecItem.push_back(HistItem(static_cast<float>(i)));
        group.m_vecItem.push_back(HistItem(c.fInfo));
        group.m_vecItem.push_back(HistItem(c.fCode));
        UMeasGraphResultGroup graph;
        UHistStrainController::ResultGroupToGraphGroup(group, graph);
        EXPECT_EQ(graph.m_nDisplayInfo, c.nInfo) << c.fInfo;
        EXPECT_EQ(graph.m_nElastoType, c.nCode) << c.fCode;
        EXPECT_EQ(graph.m_nResultWndType, 11);
        EXPECT_EQ(graph.m_nGroupId, 3);
        EXPECT_EQ(graph.m_nChannel, 2);
        EXPECT_EQ(graph.m_nMeasId, 99);
    }

    // Short groups fill as far as they reach; an empty one only names itself.
    UMeasResultGroup one;
    // An invalid item still hands over its value and merely leaves the valid flag off. The tag of
    // 9 shows that the window type follows the first item and is not fixed at 11.
    one.m_vecItem.push_back(HistItem(2.0f, 9));
    one.m_vecItem[0].m_bValid = false;
    UMeasGraphResultGroup graph;
    UHistStrainController::ResultGroupToGraphGroup(one, graph);
    EXPECT_NE(graph.m_pFirstValue, nullptr);
    EXPECT_FALSE(graph.m_bFirstValueValid);
    EXPECT_EQ(graph.m_pSecondValue, nullptr);
    EXPECT_EQ(graph.m_nThirdValuePresent, 0);
    // With no mask item at all the default is 0xF0F, which differs from the 0xF00 that a stored 0
    // turns into.
    EXPECT_EQ(graph.m_nDisplayInfo, 0xF0FU);
    EXPECT_EQ(graph.m_nResultWndType, 9);

    UMeasResultGroup empty;
    empty.m_nGroupId = 5;
    UMeasGraphResultGroup bare;
    UHistStrainController::ResultGroupToGraphGroup(empty, bare);
    EXPECT_EQ(bare.m_nGroupId, 5);
    // Without an item there is no tag to read, so the window type is 16.
    EXPECT_EQ(bare.m_nResultWndType, 16);
    EXPECT_EQ(bare.m_pFirstValue, nullptr);
}

TEST_F(HistStrainControllerTest, ClearingAndDeletingEmptyTheGraphWindow)
{
    UHistStrainController* p_ctrl = Make<UHistStrainController>(kOpStrainHist);
    // Clearing is done by publishing: a group with the same id and channel but no values replaces
    // the one shown.
    p_ctrl->ClearResultWindow();
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_nGroupId, kGroupId);
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_pFirstValue, nullptr);
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_nChannel, kChannel);
    // Destroying the controller publishes one more group under the same id, now with ruler id -1,
    // so the window does not keep showing a ruler that is gone.
    Drop(p_ctrl);
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 2U);
    EXPECT_EQ(m_pWindow->vecGraphs[1].m_nGroupId, kGroupId);
    EXPECT_EQ(m_pWindow->vecGraphs[1].m_nRulerId, -1);
}

TEST_F(HistStrainControllerTest, HistogramResultsAreNeverSavedAsRecords)
{
    StrainSaveStrategy save;
    m_pImg->nElastoType = 0;
    UHistStrainController* p_ctrl = Make<UHistStrainController>(kOpStrainHist, &save);
    // A result and a save strategy are both present, so the empty record list below is due to the
    // histogram controller itself and not to a lack of data. The text controller, given the same
    // kind of strategy, does save its records.
    p_ctrl->SetResult(StrainRecord(6876, 2.0f));
    p_ctrl->SaveElasResult();
    EXPECT_TRUE(save.Saved().empty());
    EXPECT_EQ(Posted(2471, 26350), 1);
    // The class is the same in both checks; the operation makes the difference, true for the
    // elastography histogram and false for the strain one.
    EXPECT_TRUE(Make<UHistStrainController>(kOpElasHist)->IsUnSupportRetainWithoutRuler());
    EXPECT_FALSE(p_ctrl->IsUnSupportRetainWithoutRuler());
}

TEST_F(HistStrainControllerTest, ShellOfAHistogramAsksTheLayerOnly)
{
    UHistStrainController* p_ctrl = Make<UHistStrainController>(kOpStrainHist);
    p_ctrl->Shell(true, 2.0f, static_cast<SpecialPath>(7));
    ASSERT_EQ(m_pLayer->vecShells.size(), 1U);
    EXPECT_TRUE(m_pLayer->vecShells[0].m_bHistogram);
    // Neither registered nor recalculated: the graph windows show it.
    EXPECT_EQ(m_pParent->Count(26561), 0U);
    // The state is set to done so that Shadow runs on a finished measurement; even then the layer
    // gets one request and the parent no 26561 message.
    p_ctrl->SetState(UStepController::DONE_STATE);
    p_ctrl->Shadow(true);
    EXPECT_EQ(m_pLayer->vecShadows.size(), 1U);
    EXPECT_EQ(m_pParent->Count(26561), 0U);
    // Its recompute runs without being forced.
    p_ctrl->Update(false, 0.0f, false, static_cast<SpecialPath>(0), false);
    EXPECT_EQ(m_pLayer->vecUpdates.size(), 1U);
}

TEST_F(HistStrainControllerTest, LoadWithoutShellHidesTheShellWindow)
{
    UHistStrainController* p_ctrl = Make<UHistStrainController>(kOpStrainHist);
    UFrmControllerData frame;
    // Operation 0 stands for none, and the frame has no results and no shell either, so this is
    // the barest frame a controller can be asked to load.
    frame.m_resultGroup.m_nMeasId = 0;
    p_ctrl->Load(frame);
    ASSERT_EQ(m_pWindow->vecGraphs.size(), 1U);
    // A group without an operation takes the controller's.
    EXPECT_EQ(m_pWindow->vecGraphs[0].m_nMeasId, kOpStrainHist);
    // Loading sends one message with 0 to hide the shell window and also switches off the shared
    // shell state, so the setting and the window agree.
    EXPECT_EQ(m_pWindow->Count(5369), 1U);
    EXPECT_EQ(m_pWindow->vecMessages.back().nWParam, 0);
    EXPECT_FALSE(UMeasParamMng::GetInstance()->GetStrainShellState());
}

TEST_F(HistStrainControllerTest, CircleRulerFirstRemovesTheOthersOfItsChannel)
{
    struct Seen
    {
        // The defaults mark a request that carried some other kind of functor, so a wrong type
        // fails the checks on channel and kept controller instead of crashing the test.
        int16_t nChannel = -1;
        UStepController* pKeep = nullptr;
    };
    std::vector<Seen> vec_seen;
    // The request carries the functor's address as an integer. Its fields are copied while the
    // request is being handled, because the functor belongs to the sender and may be gone once the
    // call returns.
    m_pParent->AnswerWith(26552, [&vec_seen](const UChildMessage& req) {
        auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(req.LParam));
        auto* p_by_channel = dynamic_cast<UDelControllerByChannel*>(p_functor);
        vec_seen.push_back(p_by_channel != nullptr ? Seen{p_by_channel->m_nChannel, p_by_channel->m_pKeep} : Seen{});
        return 0LL;
    });
    const UGUID image;
    UHistStrainController* p_circle = Make<UHistStrainController>(kOpStrainHist);
    // Asking the ruler for its command is what triggers the removal, so the old measurements go
    // before the new circle is started. The caller owns the returned command.
    std::unique_ptr<URulerCmd> p_cmd(p_circle->GetRulerController()->GetCmdParam(&image));
    ASSERT_EQ(vec_seen.size(), 1U);
    EXPECT_EQ(vec_seen[0].nChannel, kChannel);
    // The controller names itself as the one to keep. Without that, the removal by channel would
    // also take the controller that asked for it.
    EXPECT_EQ(vec_seen[0].pKeep, p_circle);

    // Another ruler type asks nothing of the tree.
    UHistStrainController* p_other = Make<UHistStrainController>(kOpStrainHist, nullptr, false);
    const UMeasResult::VALUE_MEANING a_outputs[1] = {static_cast<UMeasResult::VALUE_MEANING>(152)};
    // This controller gets a ruler of type 1 with the single output 152. It returns no command,
    // and the count of requests stays at the one made by the circle.
    p_other->SetRulerController(
        new URulerController(p_other, kRulerId + 1, kChannel, static_cast<RULER_TYPE>(1), 1, a_outputs, 0));
    std::unique_ptr<URulerCmd> p_none(p_other->GetRulerController()->GetCmdParam(&image));
    EXPECT_EQ(p_none, nullptr);
    EXPECT_EQ(vec_seen.size(), 1U);
}
