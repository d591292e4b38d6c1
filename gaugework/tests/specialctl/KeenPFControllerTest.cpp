/*
 * Drives the pelvic-floor controller with published messages and direct calls, then checks its
 * switches, visibility, result validity and stored rows. The fixture makes the controllers,
 * answers their question for the ruler's view image from a flag, and records what is posted to the
 * side window. Rest and strain controllers hear the same messages but read different parameters of
 * them, so several tests keep one of each alive to see who reacts. Result validity is set by hand
 * first, then changed by the controller's own group preparation. Each test deletes the controllers
 * it made.
 */
#include "SpecialCtlHarness.h"

#include "UFrmControllerData.h"
#include "UKeenPFController.h"
#include "UMeasPresetRecords.h"

using namespace special_test;

namespace
{
namespace pf
{
// The first two are operations, used to make controllers; the rest are result items, used to set
// and query values.
constexpr int32_t kRestOp = 171100;
constexpr int32_t kStrainOp = 171101;
constexpr int32_t kBSD = 171111;
constexpr int32_t kBND = 171112;
constexpr int32_t kUTA = 171113;
constexpr int32_t kURA = 171114;
constexpr int32_t kUTASign = 171115;
constexpr int32_t kPVD = 171116;
} // namespace pf

// A preset whose pelvic-floor switches the test sets (all shown by default).
class PFPresetAccessor : public meas_test::StepPresetAccessor
{
public:
    PFPresetAccessor() { std::fill(std::begin(preset.m_aSwitch), std::end(preset.m_aSwitch), 1); }
    UKeenPFMeasParamData preset;
    // Hands out a copy of the current preset and ignores the flag, so a switch set before the call
    // is what the caller sees.
    UKeenPFMeasParamData GetKeenPFMeasParamData(bool) override { return preset; }
};

class KeenPFControllerTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        // The flag is read on each query, not when the hook is installed, so a test can take the
        // view away between two loads. A result of 0 means no view.
        m_pLayer->Hook(UKeenPFController::s_nMsgRulerView, [this](UMessage& m) {
            m.Result = bRulerOnView ? Addr(&viewImage) : 0;
        });
        m_pSide = std::make_unique<meas_test::MeasRecorder>(UKeenPFController::s_nPelvicFloorSideId);
    }
    void TearDown() override
    {
        m_pSide.reset();
        SpecialCtlHarness::TearDown();
    }
    // Subscribes the new controller to the three published messages itself; the tests that use
    // Publish rely on this. A second controller in the same test gets its own group id.
    UKeenPFController* MakePF(int32_t n_op, int32_t n_group = kGroupId)
    {
        UKeenPFController* p = Make<UKeenPFController>(n_op, 1, nullptr, n_group);
        for (int n_message : {UKeenPFController::s_nMsgSwitches, UKeenPFController::s_nMsgShowHide,
                              UKeenPFController::s_nMsgSiblingFinished})
            p->SubscribeMessage(n_message);
        return p;
    }
    // Sends through a temporary publisher without a parent. A record passed by address in the last
    // parameter has to stay alive until the call returns.
    static long long Publish(int n_message, short n_wparam, long long n_lparam)
    {
        UObject publisher(nullptr, 0);
        return publisher.PublishMessage(n_message, n_wparam, n_lparam);
    }
    // Switch numbers count from 1: number n fills array entry n - 1 and shows up as bit n - 1 of
    // GetSwitchBits. {1, 3} therefore reads back as 0b101. A number below 1 or past the array
    // length must not be given.
    static UKeenPFMeasParamData Switches(std::initializer_list<int> on)
    {
        UKeenPFMeasParamData data;
        data.Clear();
        for (int n_switch : on)
            data.m_aSwitch[n_switch - 1] = 1;
        return data;
    }
    // Puts a result with the single value 1.5 straight into the controller, without any ruler, so
    // that a test decides the validity that later steps start from.
    static void SetValid(UKeenPFController* p, int32_t n_item, bool b_valid)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_bValid = b_valid;
        data.m_nMeasSequence = 0;
        data.m_nScanMode = 0;
        UResultDataItem entry = UResultDataItem::Make(0, 3001, 0, 2);
        entry.m_value.fValue = 1.5F;
        data.m_vecData.push_back(entry);
        p->SetResult(data);
    }
    static bool IsValid(UKeenPFController* p, int32_t n_item)
    {
        UUnivMeasData data;
        // The qualified call starts the lookup in the base class, where results are found by item
        // id, and not at the controller's GetResult for row lists. A missing result and an invalid
        // one both give false.
        return p->UBaseMeasController::GetResult(n_item, data) && data.m_bValid;
    }
    // Lists the wParam of every show-ruler message in the order sent: 0 for hide, 1 for show. A
    // repeated request that has no effect adds no entry.
    std::vector<int16_t> RulerShows() const
    {
        std::vector<int16_t> vec_shows;
        for (const meas_test::RecordedMessage& m : m_pLayer->Of(UKeenPFController::s_nMsgShowRuler))
            vec_shows.push_back(m.nWParam);
        return vec_shows;
    }

    bool bRulerOnView = true;
    // Kept as a member because the hook gives out its address, which must stay good for as long as
    // controllers can ask.
    UGUID viewImage = meas_test::FakeMeasImgInterface::MakeImg(9, 0).id;
    std::unique_ptr<meas_test::MeasRecorder> m_pSide;
};

TEST_F(KeenPFControllerTest, SwitchesReachOnlyTheAddressedPhase)
{
    UKeenPFController* p_rest = MakePF(pf::kRestOp);
    UKeenPFController* p_strain = MakePF(pf::kStrainOp, kGroupId + 1);
    UKeenPFMeasParamData switches = Switches({1, 3});
    // wParam 1 selects the rest controller, wParam 0 the strain controller. Both are subscribed,
    // so the strain controller has to ignore this one by itself.
    Publish(UKeenPFController::s_nMsgSwitches, 1, Addr(&switches));
    EXPECT_TRUE(p_rest->HasSwitches());
    EXPECT_EQ(p_rest->GetSwitchBits(), 0b101);
    EXPECT_FALSE(p_strain->HasSwitches());
    switches = Switches({8});
    Publish(UKeenPFController::s_nMsgSwitches, 0, Addr(&switches));
    // Switch 8 is bit 7, and the rest controller keeps its earlier 0b101.
    EXPECT_EQ(p_strain->GetSwitchBits(), 0b10000000);
    EXPECT_EQ(p_rest->GetSwitchBits(), 0b101);
    // Another image is active: ignored.
    m_pImg->vecImgs[0].bActive = false;
    switches = Switches({2});
    Publish(UKeenPFController::s_nMsgSwitches, 1, Addr(&switches));
    // Switch 2 would have given 0b10; the old value shows that the message changed nothing.
    EXPECT_EQ(p_rest->GetSwitchBits(), 0b101);
    delete p_strain;
    delete p_rest;
}

TEST_F(KeenPFControllerTest, ShowAndHideByTheSelectorOfThePhase)
{
    UKeenPFController* p = MakePF(pf::kRestOp);
    // Drops what creation sent to the layer, so the lists below hold only the effects of show and
    // hide.
    m_pLayer->vecMessages.clear();
    meas_test::MeasSubscriber windows({UKeenPFController::s_nMsgResultWindowsChanged});
    // Rest ops read wParam: 0 hides.
    Publish(UKeenPFController::s_nMsgShowHide, 0, 1);
    // lParam was 1 here, so hiding proves that only wParam counted for the rest operation.
    EXPECT_TRUE(p->IsResultIsHidden());
    EXPECT_EQ(RulerShows(), std::vector<int16_t>{0});
    EXPECT_EQ(windows.vecMessages.size(), 1U);
    // Hidden already: nothing.
    Publish(UKeenPFController::s_nMsgShowHide, 0, 1);
    EXPECT_EQ(RulerShows(), std::vector<int16_t>{0});
    EXPECT_EQ(windows.vecMessages.size(), 1U);
    Publish(UKeenPFController::s_nMsgShowHide, 1, 0);
    EXPECT_FALSE(p->IsResultIsHidden());
    EXPECT_EQ(RulerShows(), (std::vector<int16_t>{0, 1}));
    EXPECT_EQ(windows.vecMessages.size(), 2U);
    // A strain op reads lParam.
    UKeenPFController* p_strain = MakePF(pf::kStrainOp, kGroupId + 1);
    Publish(UKeenPFController::s_nMsgShowHide, 1, 0);
    // The same message says show to the rest controller, which is visible already, and hide to the
    // strain controller.
    EXPECT_TRUE(p_strain->IsResultIsHidden());
    EXPECT_FALSE(p->IsResultIsHidden());
    delete p_strain;
    delete p;
}

TEST_F(KeenPFControllerTest, DerivedValuesNeedTheirSource)
{
    UKeenPFController* p = MakePF(pf::kRestOp);
    p->SetState(UStepController::DOING_STATE);
    SetValid(p, pf::kBND, true);
    SetValid(p, pf::kBSD, false);
    SetValid(p, pf::kURA, true);
    SetValid(p, pf::kUTA, true);
    UMeasResultGroup group;
    // This call does the invalidating: BND went in valid and comes out invalid because BSD is not,
    // while URA keeps its validity from UTA.
    p->PrepareGroupData(group);
    EXPECT_FALSE(IsValid(p, pf::kBND)) << "BND without a valid BSD";
    EXPECT_TRUE(IsValid(p, pf::kURA)) << "URA with a valid UTA";
    delete p;
}

TEST_F(KeenPFControllerTest, SwitchSixHidesTheUTAAndURAResults)
{
    UKeenPFController* p = MakePF(pf::kRestOp);
    SetValid(p, pf::kUTA, true);
    SetValid(p, pf::kURA, true);
    SetValid(p, pf::kPVD, true);
    // Has to follow the SetValid calls, since the validity at this moment is what must return once
    // switch 6 is off again.
    p->GetRulerController()->OnRulerDone();
    UKeenPFMeasParamData switches = Switches({6});
    Publish(UKeenPFController::s_nMsgSwitches, 1, Addr(&switches));
    UMeasResultGroup group;
    p->PrepareGroupData(group);
    EXPECT_FALSE(IsValid(p, pf::kUTA));
    EXPECT_FALSE(IsValid(p, pf::kURA));
    // PVD was valid too and stays so, which limits the effect of switch 6 to the UTA and URA
    // items.
    EXPECT_TRUE(IsValid(p, pf::kPVD));
    // Switched off again: valid as when the measurement finished.
    switches = Switches({});
    Publish(UKeenPFController::s_nMsgSwitches, 1, Addr(&switches));
    p->PrepareGroupData(group);
    EXPECT_TRUE(IsValid(p, pf::kUTA));
    EXPECT_TRUE(IsValid(p, pf::kURA));
    delete p;
}

TEST_F(KeenPFControllerTest, FinishedSiblingRecalculatesTheOthersOnly)
{
    UKeenPFController* p_rest = MakePF(pf::kRestOp);
    UKeenPFController* p_strain = MakePF(pf::kStrainOp, kGroupId + 1);
    meas_test::MeasSubscriber recomputed({UKeenPFController::s_nMsgResultsRecomputed});
    // Empties the mailbox first, so the single post counted below can come only from finishing the
    // ruler.
    UMail::TheMailBox.Clear();
    // Both controllers are subscribed to the sibling message, so one recomputation rather than two
    // shows that the sender leaves itself out.
    p_rest->GetRulerController()->OnRulerDone();
    // The strain controller recomputed; the rest controller did not.
    EXPECT_EQ(recomputed.vecMessages.size(), 1U);
    EXPECT_EQ(Posted(UKeenPFController::s_nPelvicFloorSideId).size(), 1U);
    delete p_strain;
    delete p_rest;
}

TEST_F(KeenPFControllerTest, PresetSwitchesDecideShownAndSaved)
{
    auto* p_accessor = new PFPresetAccessor();
    // Index 1 is switch 2 in the numbering of Switches.
    p_accessor->preset.m_aSwitch[1] = 0; // PVD off
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_accessor);
    m_pPreset = nullptr;
    UKeenPFController* p = MakePF(pf::kRestOp);
    EXPECT_FALSE(p->NeedDispResult(pf::kPVD));
    EXPECT_TRUE(p->NeedDispResult(pf::kBSD));
    // Not displayed although every switch other than PVD's is on.
    EXPECT_FALSE(p->NeedDispResult(pf::kUTASign));
    SetValid(p, pf::kPVD, true);
    SetValid(p, pf::kBSD, true);
    p->SaveResult(false);
    // PVD has a valid result as well; it is the preset switch, not validity, that keeps it out of
    // the stored rows.
    EXPECT_TRUE(StoredRows(pf::kPVD).empty());
    EXPECT_EQ(StoredRows(pf::kBSD).size(), 1U);
    delete p;
}

TEST_F(KeenPFControllerTest, SaveAndLoadCarryTheSwitchesAndTheView)
{
    UKeenPFController* p = MakePF(pf::kRestOp);
    UKeenPFMeasParamData switches = Switches({2, 6});
    Publish(UKeenPFController::s_nMsgSwitches, 1, Addr(&switches));
    SetValid(p, pf::kBSD, true);
    UFrmControllerData data;
    p->Save(data);
    // Switches 2 and 6 are bits 1 and 5, which gives 0b100010.
    EXPECT_EQ(data.m_nKeenPFResultDisplay, 0b100010);
    EXPECT_FALSE(data.m_resultGroup.m_vecItem.empty());

    UKeenPFController* p_loaded = MakePF(pf::kRestOp, kGroupId + 1);
    p_loaded->Load(data);
    EXPECT_TRUE(p_loaded->HasSwitches());
    EXPECT_EQ(p_loaded->GetSwitchBits(), 0b100010);
    EXPECT_EQ(p_loaded->GetImage(), viewImage);
    // The side window hears of the load once. The count must still be 1 after the load without a
    // view below.
    EXPECT_EQ(m_pSide->Of(UKeenPFController::s_nMsgLoaded).size(), 1U);
    // Without a view only the ruler and step parts load.
    bRulerOnView = false;
    UKeenPFController* p_no_view = MakePF(pf::kRestOp, kGroupId + 2);
    p_no_view->Load(data);
    EXPECT_FALSE(p_no_view->HasSwitches());
    EXPECT_EQ(m_pSide->Of(UKeenPFController::s_nMsgLoaded).size(), 1U);
    delete p_no_view;
    delete p_loaded;
    delete p;
}

TEST_F(KeenPFControllerTest, ResultQueryGivesOneRowPerMatchingValidResult)
{
    UKeenPFController* p = MakePF(pf::kRestOp);
    std::vector<UMeasDBData> rows;
    EXPECT_FALSE(p->GetResult(&rows));
    EXPECT_FALSE(p->GetResult(nullptr));
    // The empty list and the null pointer each fail the same check, hence two.
    EXPECT_EQ(Asserted("p_result && p_result->size() > 0"), 2);
    SetValid(p, pf::kBSD, true);
    // Rows go both ways: each one names the wanted item and qualifier on input and carries the
    // value on return.
    UMeasDBData request;
    request.SetItemId(pf::kBSD);
    request.SetQualifier("");
    rows = {request};
    EXPECT_TRUE(p->GetResult(&rows));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].GetItemId(), pf::kBSD);
    EXPECT_FLOAT_EQ(rows[0].GetFloatValue(), 1.5F);
    request.SetItemId(pf::kPVD);
    rows = {request};
    // No PVD result was set, so the query fails but leaves the request row in the list with its
    // item id.
    EXPECT_FALSE(p->GetResult(&rows));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].GetItemId(), pf::kPVD);
    delete p;
}
} // namespace
