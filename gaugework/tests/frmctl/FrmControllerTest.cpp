// Frame controllers rebuilt from frame records: the ruler controller class
// each record asks for, the record kept through Load and Save, the graph
// group forms and their damaged counts.

#include "FrmCtlSupport.h"
#include "UChildMessage.h"
#include "UFrmController.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasSequenceIdGenerator.h"
#include "UShadowRulerController.h"
#include "UStrainRulerController.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
using frmctl_test::FrmCtlHarness;

// A ruler record as a frame file gives it.
void FrmAddRuler(UFrmControllerData& data, int32_t n_type, int32_t n_controller_type, bool b_strain = false,
                 std::vector<int32_t> vec_outputs = {0})
{
    // The ruler is handed over through m_vecRuler, and no test deletes it afterwards. Its channel
    // is fixed at 1; the channel the tests compare is that of the frame record.
    auto* p_ruler = new UFrmRulerData();
    p_ruler->m_nRulerType = n_type;
    p_ruler->m_nChannel = 1;
    p_ruler->m_nControllerType = n_controller_type;
    p_ruler->m_bStrain = b_strain;
    p_ruler->m_vecOutputItem = std::move(vec_outputs);
    data.m_vecRuler.push_back(p_ruler);
}

void FrmAddValueItem(UMeasResultGroup& group, int32_t n_op, int32_t n_item, float f_value)
{
    // push_back stores a copy of the item and the local one is destroyed on return, so the tests
    // rely on a copied item keeping a usable value.
    UMeasResultItem item;
    item.SetKey(n_op, n_item);
    item.m_bValid = true;
    item.SetValue(new UFloatMeasValue(f_value));
    group.m_vecItem.push_back(item);
}

class FrmControllerTest : public FrmCtlHarness
{
protected:
    // Hands out a raw pointer to a controller that has m_pParent as its parent. Tests that build
    // one controller per case delete it at the end of the round, so the next case starts without
    // it. The number 12345 is passed as a group id that the controller does not take over.
    UFrmController* MakeFrm(const UFrmControllerData& data)
    {
        return new UFrmController(m_pParent.get(), 12345, data);
    }
};

TEST_F(FrmControllerTest, WithoutRulerRecordsVisibleNoRelativeRulerNoFinishedRuler)
{
    UFrmControllerData data;
    data.m_nMeasId = meas_test::step_ids::kDistOp;
    data.m_nChannel = 2;
    data.m_fROIWidth = 3.5f;
    data.m_vecResultList = {meas_test::step_ids::kDist};
    // Read before the controller is built, because building it draws the next id from this
    // generator. The number passed to the constructor is not used as the group id.
    const int n_next = UMeasSequenceIdGenerator::mNextId;
    auto* p_frm = MakeFrm(data);
    EXPECT_EQ(p_frm->GetGroupId(), n_next);
    EXPECT_NE(p_frm->GetGroupId(), 12345);
    EXPECT_EQ(p_frm->GetChannel(), 2);
    EXPECT_EQ(p_frm->GetMeasId(), meas_test::step_ids::kDistOp);
    EXPECT_FLOAT_EQ(p_frm->GetROIWidth(), 3.5f);
    EXPECT_EQ(p_frm->GetResultListIds(), data.m_vecResultList);
    EXPECT_STREQ(p_frm->GetControllerName(), "FrmController");
    // The three answers for an empty ruler list are not alike: the measurement counts as visible
    // and as having no relative ruler, but not as having a finished one. Code that works these out
    // by going over the rulers has to keep these results for an empty list.
    EXPECT_TRUE(p_frm->IsVisibleMeas());
    EXPECT_TRUE(p_frm->IsNoRelativeRuler());
    EXPECT_FALSE(p_frm->HasFinishedRuler());
}

TEST_F(FrmControllerTest, RecordChoosesTheRulerControllerClass)
{
    enum Kind
    {
        kPlain,
        kStrain,
        kShadow
    };
    struct Case
    {
        int32_t nControllerType;
        bool bContrast;
        bool bStrainFlag;
        Kind eKind;
    };
    // Types 1000 and 0 give the plain controller. Type 3 gives a strain controller even with the
    // strain flag off, so the type number is enough for it. Contrast matters for type 5, which is
    // a shadow ruler with contrast and a plain one without; type 4 stays a strain ruler although
    // contrast is on.
    const Case cases[] = {{1000, false, false, kPlain}, {0, false, false, kPlain},  {2, false, true, kStrain},
                          {3, false, false, kStrain},   {4, true, true, kStrain},   {5, true, false, kShadow},
                          {5, false, false, kPlain}};
    for (const Case& c : cases)
    {
        // Must be set before CreateRulerController runs, since the class is chosen there. It is
        // set again in each round because the fake interface lives for the whole test.
        m_pImg->bContrastOn = c.bContrast;
        UFrmControllerData data;
        data.m_resultGroup.m_nGroupId = 77;
        data.m_nMeasId = meas_test::step_ids::kDistOp;
        FrmAddRuler(data, 1, c.nControllerType, c.bStrainFlag);
        auto* p_frm = MakeFrm(data);
        // Called directly, without Load, so the test sees the choice of class alone.
        URulerController* p_ruler = p_frm->CreateRulerController(0, data);
        ASSERT_NE(p_ruler, nullptr);
        const bool b_strain = dynamic_cast<UStrainRulerController*>(p_ruler) != nullptr;
        const bool b_shadow = dynamic_cast<UShadowRulerController*>(p_ruler) != nullptr;
        EXPECT_EQ(b_strain, c.eKind == kStrain) << c.nControllerType;
        EXPECT_EQ(b_shadow, c.eKind == kShadow) << c.nControllerType;
        if (b_strain)
        {
            // The strain controller gets the group id written in the record, 77, and not the id
            // the frame controller drew for itself. The frame's strain flag repeats the record's
            // flag, so a type 3 record gives a strain controller while the flag stays false.
            EXPECT_EQ(static_cast<UStrainRulerController*>(p_ruler)->GetResultGroupId(), 77);
            EXPECT_EQ(p_frm->GetStrainFlag(), c.bStrainFlag);
        }
        // The record asks for ruler type 1, but creating the controller does not hand that type
        // over: it answers 255 at this point.
        EXPECT_EQ(static_cast<int32_t>(p_ruler->GetRulerType()), 255);
        // The ruler controller is a child and asks whether its parent is a
        // frame controller.
        EXPECT_TRUE(p_ruler->IsParentFrmController());
        delete p_frm;
    }
}

TEST_F(FrmControllerTest, IndexBeyondTheRecordsGivesNull)
{
    UFrmControllerData data;
    FrmAddRuler(data, 1, 1000);
    auto* p_frm = MakeFrm(data);
    // One record makes 0 the last good index. Both 1 and -1 give null and report the same assert
    // text, so the count of 2 below covers the upper and the lower bound.
    EXPECT_EQ(p_frm->CreateRulerController(1, data), nullptr);
    EXPECT_EQ(p_frm->CreateRulerController(-1, data), nullptr);
    const auto& reported = m_pAsserts->Reported();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "index < (int)data.ruler_data.size()"), 2);
}

TEST_F(FrmControllerTest, OutputItemsAreCappedAndTheDiameterOutputAdded)
{
    UFrmControllerData data;
    // The modulo makes the last 100 entries repeat the first 100, so the list holds 200 different
    // values. Keeping 255 of them shows that the cap goes by the number of entries and that
    // duplicates are not merged.
    std::vector<int32_t> vec_outputs(300);
    for (size_t i = 0; i < vec_outputs.size(); ++i)
        vec_outputs[i] = static_cast<int32_t>(i % 200);
    FrmAddRuler(data, 1, 1000, false, vec_outputs);
    auto* p_frm = MakeFrm(data);
    URulerController* p_ruler = p_frm->CreateRulerController(0, data);
    ASSERT_NE(p_ruler, nullptr);
    std::vector<UMeasResult::VALUE_MEANING> vec_kept;
    p_ruler->GetOutPutItem(vec_kept);
    EXPECT_EQ(vec_kept.size(), 255u);
    delete p_frm;

    UFrmControllerData diam;
    // With this flag set, output 15 is added behind the outputs of the record, so {0} becomes {0,
    // 15}. This half goes through Load and reads the ruler controller the frame keeps, not one
    // created by hand.
    diam.m_bVFDiamOp = true;
    FrmAddRuler(diam, 1, 1000, false, {0});
    auto* p_diam = MakeFrm(diam);
    p_diam->Load(diam);
    ASSERT_EQ(p_diam->GetRulerControllers().size(), 1u);
    std::vector<UMeasResult::VALUE_MEANING> vec_diam;
    p_diam->GetRulerControllers()[0]->GetOutPutItem(vec_diam);
    EXPECT_EQ(vec_diam, (std::vector<UMeasResult::VALUE_MEANING>{static_cast<UMeasResult::VALUE_MEANING>(0),
                                                                 static_cast<UMeasResult::VALUE_MEANING>(15)}));
}

TEST_F(FrmControllerTest, SaveThenLoadGivesEqualRulersAndResults)
{
    UFrmControllerData data;
    data.m_nMeasId = meas_test::step_ids::kDistOp;
    data.m_nChannel = 1;
    data.m_nRootControllerType = 1000;
    FrmAddRuler(data, 1, 1000);
    // The second ruler differs from the first in ruler type, controller type and strain flag, so a
    // mix-up of their order would show after saving.
    FrmAddRuler(data, 15, 2, true);
    data.m_resultGroup.m_nGroupId = 5;
    data.m_resultGroup.m_bState = true;
    FrmAddValueItem(data.m_resultGroup, meas_test::step_ids::kDistOp, meas_test::step_ids::kDist, 4.25f);
    // Copied before Load, so the comparisons below do not depend on what loading does with the
    // record's own group.
    const UMeasResultGroup saved_group = data.m_resultGroup;

    auto* p_frm = MakeFrm(data);
    p_frm->Load(data);
    ASSERT_EQ(p_frm->GetRulerControllers().size(), 2u);
    EXPECT_TRUE(p_frm->HasFinishedRuler());
    EXPECT_TRUE(p_frm->GetStrainFlag());
    // Not a graph state: the saved group is shown, its index put to -1
    // (no elastography op).
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    // This refers into the recorder's vector, so it may be used only until another group arrives
    // or the vector is cleared.
    const UMeasResultGroup& shown = m_pGroups->vecGroups.back().group;
    ASSERT_EQ(shown.m_vecItem.size(), 1u);
    EXPECT_EQ(shown.m_nMeasId, -1);
    EXPECT_TRUE(shown.m_vecItem[0] == saved_group.m_vecItem[0]);

    // The layer gives the results back when asked.
    m_pLayer->bFillFrameGroup = true;
    m_pLayer->frameGroup = saved_group;
    // A second, empty record: whatever it holds after Save was written by Save, or by the layer on
    // its request, and is not left over from the loaded one.
    UFrmControllerData again;
    p_frm->Save(again);
    EXPECT_EQ(again.m_nMeasId, data.m_nMeasId);
    EXPECT_EQ(again.m_nChannel, 1);
    EXPECT_EQ(again.m_nRootControllerType, 1000);
    // The saved group carries the id of this controller, not the 5 of the loaded record. Group ids
    // therefore change from one load and save to the next, and nothing should rely on them staying
    // the same.
    EXPECT_EQ(again.m_resultGroup.m_nGroupId, p_frm->GetGroupId());
    ASSERT_EQ(again.m_vecRuler.size(), 2u);
    // Expected ruler and controller types by index; the saved rulers have to keep the order of the
    // loaded records.
    const int32_t a_types[] = {1, 15};
    const int32_t a_kinds[] = {1000, 2};
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(again.m_vecRuler[i]->m_nRulerType, a_types[i]);
        EXPECT_EQ(again.m_vecRuler[i]->m_nControllerType, a_kinds[i]);
    }
    EXPECT_FALSE(again.m_vecRuler[0]->m_bStrain);
    ASSERT_EQ(again.m_resultGroup.m_vecItem.size(), 1u);
    EXPECT_TRUE(again.m_resultGroup.m_vecItem[0] == saved_group.m_vecItem[0]);

    // And a frame controller made from the saved record loads the same.
    m_pGroups->vecGroups.clear();
    // The groups were cleared just before, so the last group found below can come only from this
    // second controller.
    auto* p_second = MakeFrm(again);
    p_second->Load(again);
    EXPECT_EQ(p_second->GetRulerControllers().size(), 2u);
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    ASSERT_EQ(m_pGroups->vecGroups.back().group.m_vecItem.size(), 1u);
    EXPECT_TRUE(m_pGroups->vecGroups.back().group.m_vecItem[0] == saved_group.m_vecItem[0]);
}

TEST_F(FrmControllerTest, HiddenRulersSaveTheResultsKeptAtLoad)
{
    // Ruler type 1 keeps its results at load; type 15 does not.
    for (const int32_t n_type : {1, 15})
    {
        UFrmControllerData data;
        data.m_nMeasId = meas_test::step_ids::kDistOp;
        FrmAddRuler(data, n_type, 1000);
        data.m_resultGroup.m_bState = true;
        FrmAddValueItem(data.m_resultGroup, meas_test::step_ids::kDistOp, meas_test::step_ids::kDist, 2.0f);
        auto* p_frm = MakeFrm(data);
        p_frm->Load(data);
        // Hiding has to wait until Load has run, because the rulers are in the layer's map only
        // after that. With all of them hidden the measurement is no longer visible, and the layer
        // was not told to fill the group, so saved results can come only from what was kept at
        // load.
        for (auto& [n_id, ruler] : m_pLayer->mapRulers)
            ruler.bVisible = false;
        EXPECT_FALSE(p_frm->IsVisibleMeas());
        UFrmControllerData saved;
        p_frm->Save(saved);
        // One result item went in. It comes back for ruler type 1, while type 15 saves an empty
        // group.
        EXPECT_EQ(saved.m_resultGroup.m_vecItem.size(), n_type == 1 ? 1u : 0u) << n_type;
        delete p_frm;
    }
}

TEST_F(FrmControllerTest, EightItemCountsFromDamagedFiles)
{
    struct Case
    {
        float fCount;
        float fLast;
        uint32_t nCount;
        int32_t nLast;
    };
    const float f_nan = std::numeric_limits<float>::quiet_NaN();
    // Both numbers are rounded, not cut off: 2.96 gives 3, 7.95 gives 8 and -0.5 gives -1. A
    // number that is NaN or far outside the integer range falls back to 3855 for the count and to
    // -1 for the last value. The two are judged separately, as -1e20 with 7.95 shows.
    const Case cases[] = {{2.96f, -0.5f, 3u, -1},          {3855.0f, 2.0f, 3855u, 2},
                          {f_nan, f_nan, 3855u, -1},        {1e20f, 1e20f, 3855u, -1},
                          {-1e20f, 7.95f, 3855u, 8},        {0.0f, 0.0f, 0u, 0}};
    for (const Case& c : cases)
    {
        UMeasGraphResultGroup graph;
        graph.m_nGroupId = 9;
        graph.m_nChannel = 2;
        graph.m_nMeasId = 4;
        graph.m_nResultWndType = 21;
        graph.m_bFirstValueValid = true;
        // Just the first and the sixth value are set, one an int array and one a float, so the
        // round trip covers both value kinds and leaves the other places without a value.
        const int a_values[] = {1, 2, 3};
        graph.m_pFirstValue = new UIntArrMeasValue(a_values, 3);
        graph.m_pSixthValue = new UFloatMeasValue(1.5f);
        UMeasResultGroup group;
        UFrmController::GraphToEightItemGroup(graph, group);
        ASSERT_EQ(group.m_vecItem.size(), 8u);
        // The window type has no item of its own among the eight. It travels in the range tag,
        // which is the same in all of them.
        for (const UMeasResultItem& item : group.m_vecItem)
            EXPECT_EQ(item.m_nValueRangeTag, 21);
        EXPECT_TRUE(group.m_bState);
        EXPECT_TRUE(group.m_vecItem[5].m_bValid);
        // Places in the form are fixed: index 5 holds the sixth value, index 6 becomes
        // m_nDisplayInfo and index 7 becomes m_nElastoType. The old value is deleted first because
        // assigning the pointer would not free it.
        delete group.m_vecItem[6].m_pValue;
        group.m_vecItem[6].m_pValue = new UFloatMeasValue(c.fCount);
        delete group.m_vecItem[7].m_pValue;
        group.m_vecItem[7].m_pValue = new UFloatMeasValue(c.fLast);

        UMeasGraphResultGroup back;
        UFrmController::EightItemGroupToGraph(group, back);
        EXPECT_EQ(back.m_nDisplayInfo, c.nCount) << c.fCount;
        EXPECT_EQ(back.m_nElastoType, c.nLast) << c.fLast;
        EXPECT_EQ(back.m_nGroupId, 9);
        EXPECT_EQ(back.m_nChannel, 2);
        EXPECT_EQ(back.m_nMeasId, 4);
        EXPECT_EQ(back.m_nResultWndType, 21);
        EXPECT_TRUE(back.m_bFirstValueValid);
        ASSERT_NE(back.m_pFirstValue, nullptr);
        EXPECT_TRUE(back.m_pFirstValue->IsSame(*graph.m_pFirstValue));
        // The present marks for the third and the sixth value both come back as 1, although no
        // third value was set above.
        EXPECT_EQ(back.m_nThirdValuePresent, 1);
        EXPECT_EQ(back.m_nSixthValuePresent, 1);
        ASSERT_NE(back.m_pSixthValue, nullptr);
        EXPECT_TRUE(back.m_pSixthValue->IsSame(*graph.m_pSixthValue));
    }
}

TEST_F(FrmControllerTest, GraphStateLoadOfAStrainHistogramRecord)
{
    // The manager fake answers message 26336 with this number. With 1 the load shows a graph
    // group, while the tests that leave it at 0 get an ordinary result group, so it has to be set
    // before Load.
    m_pManager->nStudyStateType = 1;
    UFrmControllerData data;
    data.m_nMeasId = meas_test::step_ids::kStrainHistOp;
    data.m_nRootControllerType = UFrmController::s_nStrainHistRootType;
    FrmAddRuler(data, 5, 2, true);
    UMeasGraphResultGroup graph;
    graph.m_nGroupId = 44;
    graph.m_nResultWndType = 18;
    graph.m_bFirstValueValid = true;
    const int a_values[] = {4, 5};
    graph.m_pFirstValue = new UIntArrMeasValue(a_values, 2);
    graph.m_pSecondValue = new UIntArrMeasValue(a_values, 2);
    // Puts the graph group into the form in which a frame record carries it; Load has to unpack
    // the same eight items.
    UFrmController::GraphToEightItemGroup(graph, data.m_resultGroup);

    auto* p_frm = MakeFrm(data);
    p_frm->Load(data);
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    const UMeasGraphResultGroup& shown = m_pGraphs->vecGroups[0];
    EXPECT_EQ(shown.m_nLoaded, 1);
    // The group is shown under the id from the record, 44, while the frame controller has drawn
    // another id for itself.
    EXPECT_EQ(shown.m_nGroupId, 44);
    EXPECT_EQ(shown.m_nResultWndType, 18);
    ASSERT_EQ(p_frm->GetRulerControllers().size(), 1u);
    // The ruler id cannot come from the record, since the ruler controller gets made during Load.
    // It is put into the group before the group is published.
    EXPECT_EQ(shown.m_nRulerId, p_frm->GetRulerControllers()[0]->GetRulerId());
    // The strain ruler controller tells its own shell state first.
    ASSERT_FALSE(m_pGraphs->vecShellNotices.empty());
    EXPECT_EQ(m_pGraphs->vecShellNotices.back(), (std::pair<int16_t, int>{1, 44}));

    // Saved again in the eight-item form from what the layer fills.
    m_pLayer->Hook(26339, [](UMessage& m) {
        // The layer is asked with this message for more than one purpose; WParam 1 is the case
        // where LParam holds the address of a graph group to fill in place.
        if (m.WParam != 1)
            return;
        auto* p_group = reinterpret_cast<UMeasGraphResultGroup*>(static_cast<intptr_t>(m.LParam));
        p_group->m_nResultWndType = 18;
        p_group->m_nDisplayInfo = 7;
    });
    UFrmControllerData saved;
    p_frm->Save(saved);
    ASSERT_EQ(saved.m_resultGroup.m_vecItem.size(), 8u);
    // Saving writes the id of the controller, so the 44 of the loaded record is gone from here on.
    // The display info of 7 set by the hook ends up as a float in the item at index 6.
    EXPECT_EQ(saved.m_resultGroup.m_nGroupId, p_frm->GetGroupId());
    float f_count = 0.0f;
    ASSERT_TRUE(saved.m_resultGroup.m_vecItem[6].m_pValue->GetFloatValue(f_count));
    EXPECT_FLOAT_EQ(f_count, 7.0f);

    // Gone: the graph window of its group is emptied.
    m_pGraphs->vecGroups.clear();
    // Read now because the controller is gone when the id is compared. The recorder was cleared
    // just before, so the single group found afterwards was published by the destructor, under the
    // controller's own id and with the first value not valid.
    const int32_t n_group = p_frm->GetGroupId();
    delete p_frm;
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    EXPECT_EQ(m_pGraphs->vecGroups[0].m_nGroupId, n_group);
    EXPECT_FALSE(m_pGraphs->vecGroups[0].m_bFirstValueValid);
}

TEST_F(FrmControllerTest, GraphStateLoadOfAHistogramRecordUsesTheOneItemForm)
{
    m_pManager->nStudyStateType = 1;
    UFrmControllerData data;
    data.m_nMeasId = meas_test::step_ids::kHistOp;
    data.m_nRootControllerType = 0;
    UMeasGraphResultGroup graph;
    graph.m_nGroupId = 45;
    // Set in the graph group alone and not in the frame record, so the 3 checked after loading
    // must have travelled inside the one-item form.
    graph.m_nChannel = 3;
    graph.m_nResultWndType = 14;
    graph.m_bFirstValueValid = true;
    const int a_values[] = {9};
    graph.m_pFirstValue = new UIntArrMeasValue(a_values, 1);
    UFrmController::GraphToOneItemGroup(graph, data.m_resultGroup);
    ASSERT_EQ(data.m_resultGroup.m_vecItem.size(), 1u);

    auto* p_frm = MakeFrm(data);
    p_frm->Load(data);
    ASSERT_EQ(m_pGraphs->vecGroups.size(), 1u);
    const UMeasGraphResultGroup& shown = m_pGraphs->vecGroups[0];
    EXPECT_EQ(shown.m_nGroupId, 45);
    EXPECT_EQ(shown.m_nChannel, 3);
    EXPECT_EQ(shown.m_nResultWndType, 14);
    EXPECT_TRUE(shown.m_bFirstValueValid);
    ASSERT_NE(shown.m_pFirstValue, nullptr);
    EXPECT_TRUE(shown.m_pFirstValue->IsSame(*graph.m_pFirstValue));
    // This record has no ruler, so there is no strain ruler controller to send a shell notice.
    EXPECT_TRUE(m_pGraphs->vecShellNotices.empty());
}

TEST_F(FrmControllerTest, RulerRemovedMailReachesTheStudy)
{
    UFrmControllerData data;
    FrmAddRuler(data, 1, 1000);
    auto* p_frm = MakeFrm(data);
    p_frm->Load(data);
    UChildMessage mail{0, 26555, 0, 0, 0};
    p_frm->HandleChildMessage(&mail);
    m_pParent->DeliverMails();
    // Asked after the mail was handled, as the expected count depends on it: the frame controller
    // passes the removal on to the study once, and only when no relative ruler is left.
    const bool b_no_relative = p_frm->IsNoRelativeRuler();
    size_t n_mails = 0;
    for (const auto& m : m_pParent->vecMails)
    {
        if (m.nMessage == 26555)
        {
            ++n_mails;
            EXPECT_EQ(m.nWParam, 1);
            // The study gets the address of the frame controller itself, not that of the ruler
            // that was removed.
            EXPECT_EQ(m.nLParam, static_cast<int64_t>(reinterpret_cast<intptr_t>(p_frm)));
        }
    }
    EXPECT_EQ(n_mails, b_no_relative ? 1u : 0u);
    EXPECT_EQ(p_frm->GetCurState(), UStepController::WAIT_STATE);
    // A neighbouring message number, which the controller has to take without failing; nothing
    // further is checked for it.
    UChildMessage other{0, 26556, 0, 0, 0};
    p_frm->HandleChildMessage(&other);
    UChildMessage help{0, 26526, 0, 0, 0};
    // This request must end at the frame controller, so the parent is expected to see none of it.
    p_frm->HandleChildRequest(&help);
    EXPECT_EQ(m_pParent->Count(26526), 0u);
}
} // namespace
