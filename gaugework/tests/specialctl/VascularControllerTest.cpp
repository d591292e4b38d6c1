/*
 * Drives the vascular, follicle and brightness controllers directly, without the generator or its
 * registration. A test makes a controller with Make, gives it stored values through StoreValue or
 * a current result through SetCurrent, and then checks what it decides: the distance it puts into
 * a qualifier, whether a ratio is to be computed, which items it shows or how it orders a saved
 * record. Stored values must be in place before the question is asked. Make hands out raw
 * pointers, so each test deletes its controllers.
 */
#include "SpecialCtlHarness.h"

#include "UBrightnessCalcController.h"
#include "UFrmControllerData.h"
#include "UMeasResultGroup.h"
#include "UFollicleController.h"
#include "UIcaCcaController.h"
#include "UIcaCcaControllerV2.h"
#include "UMeasQualifier.h"
#include "UNonRtCalcController.h"
#include "UNonRtCalcControllerV2.h"
#include "UPromptlyController.h"
#include "UPromptlyControllerCreateInfo.h"
#include "UQualifierTypes.h"

#include <utility>

using namespace special_test;

namespace
{
namespace vas
{
constexpr int32_t kIcaOp = 170800;
constexpr int32_t kCcaOp = 170801;
// The ratio calculation's own ops, distinct from the trace ops above: asked about kIcaOp, the
// ratio controller leaves the qualifier as it is.
constexpr int32_t kRatioIcaOp = 170811;
constexpr int32_t kRatioCcaOp = 170812;
constexpr int32_t kHRIOp = 170820;
constexpr int32_t kBrightnessCalcOp = 170850;
constexpr int32_t kFollicleOp = 170830;
constexpr int32_t kIcaPS = 110638;
constexpr int32_t kCcaPS = 110619;
} // namespace vas

class VascularControllerTest : public SpecialCtlHarness
{
protected:
    // The distance a qualifier request leaves in a qualifier at distance 3.
    static int DistanceAfterRequest(UCalcStepController* p_calc, int32_t n_sub_op)
    {
        // The 3 set beforehand marks an untouched qualifier, so an answer of 3 means that the
        // request changed nothing.
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_DIST, 3);
        // The handler gets only the address of this pair, so its layout, a 64-bit op and then the
        // pointer, must be the one the handler reads. Ask returns after the handling, so both
        // locals live long enough.
        std::pair<int64_t, UMeasQualifier*> request{n_sub_op, &qualifier};
        Ask(p_calc, UIcaCcaController::s_nReqApplyQualifier, 0, Addr(&request));
        return qualifier.GetValueByCategory(QUAL_DIST);
    }
    // The text comes from the qualifier class itself, so values stored under it carry the form the
    // controllers look for.
    static std::string AtDistance(int n_distance)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_DIST, n_distance);
        return qualifier.GetQualifier();
    }
    // The ratio's relative controller, as a trace controller makes it.
    std::unique_ptr<UPromptlyController> Relative(int32_t n_calc_id, int32_t n_op)
    {
        UPromptlyControllerCreateInfo info;
        info.m_nMeasId = n_op;
        info.m_nCalcItemId = n_calc_id;
        info.m_nGroupId = kGroupId;
        return std::make_unique<UPromptlyController>(nullptr, info);
    }
    // Without a value the record is marked not valid and has no entries, and f_value is ignored.
    static void SetCurrent(UStepController* p, int32_t n_item, float f_value, bool b_with_value = true)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_bValid = b_with_value;
        if (b_with_value)
        {
            UResultDataItem entry = UResultDataItem::Make(0, 5002, 0, 2);
            entry.m_value.fValue = f_value;
            data.m_vecData.push_back(entry);
        }
        p->SetResult(data);
    }
};

TEST_F(VascularControllerTest, SimpleIcaCcaTakesTheCcaAtTheFarDistance)
{
    auto* p = Make<UIcaCcaController>(vas::kRatioIcaOp, 0);
    EXPECT_EQ(DistanceAfterRequest(p, vas::kRatioCcaOp), 1);
    EXPECT_EQ(DistanceAfterRequest(p, vas::kRatioIcaOp), 3);
    // The count adds up over the test: still 0 after two known ops, and 1 once the unknown op
    // below has been asked about. That op leaves the distance at 3.
    EXPECT_EQ(Asserted("p_meas_op"), 0);
    EXPECT_EQ(DistanceAfterRequest(p, 999999), 3);
    EXPECT_EQ(Asserted("p_meas_op"), 1);
    // The same rule reached through the item instead of a request: a qualifier with no distance
    // set gets 1.
    UMeasQualifier qualifier;
    p->ApplyItemQualifier(qualifier, UMeasDefManagerEx::GetInstance()->GetItemById(vas::kCcaPS));
    EXPECT_EQ(qualifier.GetValueByCategory(QUAL_DIST), 1);
    delete p;
}

TEST_F(VascularControllerTest, IcaCcaV2TakesTheDistanceOfTheReferenceCondition)
{
    auto* p = Make<UIcaCcaControllerV2>(vas::kRatioIcaOp, 0);
    // The presets' defaults: the ICA at its largest value (5), the CCA far (1).
    EXPECT_EQ(p->GetPresetData().nICAPosition, 5);
    EXPECT_EQ(p->GetPresetData().nCCAPosition, 1);
    EXPECT_EQ(DistanceAfterRequest(p, vas::kRatioIcaOp), 3) << "condition 5 names no distance";
    EXPECT_EQ(DistanceAfterRequest(p, vas::kRatioCcaOp), 1);
    EXPECT_EQ(DistanceAfterRequest(p, vas::kIcaOp), 3) << "another op";
    // Only conditions 1 to 4 name a distance, each its own number. The others give -1, which
    // leaves a qualifier's distance alone, as with the ICA's condition 5 above.
    const std::pair<int32_t, int32_t> conditions[] = {{0, -1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, -1}, {7, -1}};
    for (const auto& [n_condition, n_distance] : conditions)
        EXPECT_EQ(UIcaCcaControllerV2::GetDistQualByVasRatioMethod(n_condition), n_distance) << n_condition;
    delete p;
}

TEST_F(VascularControllerTest, IcaRatioOnlyFromTheLargestIca)
{
    // Sizes count without their sign, so the largest stored value is 1.5, from the -1.5 at
    // distance 3. A current 1.4 is below it and holds the ratio back; 1.5 ties and computes, -1.6
    // counts as 1.6 and computes, and a missing current value computes too.
    StoreValue(vas::kIcaPS, AtDistance(1), 0, 1.2F, 5002);
    StoreValue(vas::kIcaPS, AtDistance(3), 0, -1.5F, 5002);
    const struct
    {
        float f_current;
        bool b_with_value;
        bool b_compute;
    } cases[] = {{1.4F, true, false}, {1.5F, true, true}, {-1.6F, true, true}, {0.0F, false, true}};
    std::unique_ptr<UPromptlyController> p_ratio = Relative(UNonRtCalcController::s_nIcaCcaRatio, vas::kIcaOp);
    // Any relative but the ICA/CCA ratio must be computed even at 1.4, so this one carries another
    // calculation item.
    std::unique_ptr<UPromptlyController> p_other = Relative(118176, vas::kIcaOp);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.f_current);
        auto* p_v1 = Make<UNonRtCalcController>(vas::kIcaOp, 34);
        // Both controllers live at once. Make adds the group to the ruler id, so the next group
        // gives this one ruler 65 beside the first one's 64.
        auto* p_v2 = Make<UNonRtCalcControllerV2>(vas::kIcaOp, 34, nullptr, kGroupId + 1);
        SetCurrent(p_v1, vas::kIcaPS, c.f_current, c.b_with_value);
        SetCurrent(p_v2, vas::kIcaPS, c.f_current, c.b_with_value);
        EXPECT_EQ(p_v1->NeedCalcRelative(p_ratio.get()), c.b_compute);
        // The second form with the ICA condition 5 answers alike.
        EXPECT_EQ(p_v2->NeedCalcRelative(p_ratio.get()), c.b_compute);
        EXPECT_TRUE(p_v1->NeedCalcRelative(p_other.get()));
        delete p_v2;
        delete p_v1;
    }
    // The CCA trace never holds the ratio back in the simple form.
    auto* p_cca = Make<UNonRtCalcController>(vas::kCcaOp, 34);
    // 0.1 is far below the stored 1.5, and the relative was made for the ICA op, so it is the
    // controller's own op that lifts the comparison.
    SetCurrent(p_cca, vas::kIcaPS, 0.1F);
    EXPECT_TRUE(p_cca->NeedCalcRelative(p_ratio.get()));
    delete p_cca;
}

TEST_F(VascularControllerTest, NoStoredValueAlwaysComputes)
{
    std::unique_ptr<UPromptlyController> p_ratio = Relative(UNonRtCalcController::s_nIcaCcaRatio, vas::kIcaOp);
    auto* p = Make<UNonRtCalcController>(vas::kIcaOp, 34);
    // The same 0.1 would hold the ratio back on this op if a larger value were stored; with an
    // empty store there is nothing to compare it with.
    SetCurrent(p, vas::kIcaPS, 0.1F);
    EXPECT_TRUE(p->NeedCalcRelative(p_ratio.get()));
    delete p;
}

TEST_F(VascularControllerTest, ConditionsByDistanceAndPosition)
{
    auto* p = Make<UNonRtCalcControllerV2>(vas::kCcaOp, 34);
    // The ICA item is placed by distance: the current distance (3 here) decides.
    EXPECT_TRUE(p->IsItemPrepareForCalc(vas::kIcaPS, 3, ""));
    // Condition 2 is refused because the distance is 3. Condition 6 below passes all the same, so
    // not every condition is compared with the distance.
    EXPECT_FALSE(p->IsItemPrepareForCalc(vas::kIcaPS, 2, ""));
    EXPECT_TRUE(p->IsItemPrepareForCalc(vas::kIcaPS, 6, ""));
    // The CCA item is placed by position, and this controller has none.
    EXPECT_FALSE(p->IsItemPrepareForCalc(vas::kCcaPS, 1, ""));
    // Condition 0 asks for no position, so it passes where condition 1 does not.
    EXPECT_TRUE(p->IsItemPrepareForCalc(vas::kCcaPS, 0, ""));
    // An item the definitions lack never computes.
    EXPECT_FALSE(p->IsItemPrepareForCalc(999999, 1, ""));
    delete p;
}

TEST_F(VascularControllerTest, FollicleShowsItsFollicleItems)
{
    auto* p = Make<UFollicleController>(vas::kFollicleOp, 0);
    // The items sit on either side of two limits: 112737 and 112752 are shown, their outer
    // neighbours 112736 and 112753 are not.
    const std::pair<int32_t, bool> items[] = {{112736, false}, {112737, true}, {112752, true}, {112753, false}};
    for (const auto& [n_item, b_shown] : items)
        EXPECT_EQ(p->NeedDispResult(n_item), b_shown) << n_item;
    delete p;
}

TEST_F(VascularControllerTest, BrightnessRefreshesOnlyWhenTheRatioFirstShowsUp)
{
    auto* p = Make<UBrightnessCalcController>(vas::kHRIOp, 0);
    meas_test::MeasSubscriber windows({UBrightnessCalcController::s_nMsgResultWindowsChanged});
    const struct
    {
        bool b_ratio_valid;
        // A running total, not a count per step. The ratio turning valid sends one message,
        // staying valid or turning invalid sends none, and turning valid again sends the second.
        size_t n_refreshes; // 5422 so far
    } steps[] = {{true, 1}, {true, 1}, {false, 1}, {true, 2}};
    size_t n_step = 0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(n_step++);
        // The value stays at 1.3 throughout, so only the change in validity can cause a refresh.
        SetCurrent(p, UBrightnessCalcController::s_nHRIItem, 1.3F, s.b_ratio_valid);
        p->NotifyResult();
        EXPECT_EQ(windows.vecMessages.size(), s.n_refreshes);
        // The trace line above has already raised n_step, so it now counts the steps taken: the
        // parent is told at every step, even when no refresh goes out.
        EXPECT_EQ(m_pParent->Count(UBrightnessCalcController::s_nReqResultsShown), n_step);
    }
    delete p;
}

TEST_F(VascularControllerTest, BrightnessSaveMovesItsRatioToTheFrontOfTheFrameRecord)
{
    // One class serves both ops and picks its ratio by the op, so the two cases exchange the roles
    // of the items.
    const struct
    {
        int32_t n_op;
        int32_t n_ratio;
        int32_t n_other_ratio;
    } cases[] = {{vas::kHRIOp, UBrightnessCalcController::s_nHRIItem, UBrightnessCalcController::s_nBrightnessItem},
                 {vas::kBrightnessCalcOp, UBrightnessCalcController::s_nBrightnessItem,
                  UBrightnessCalcController::s_nHRIItem}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n_op);
        // The layer files the shown results with the ratio last.
        const std::vector<int32_t> vec_filed = {vas::kIcaPS, c.n_other_ratio, c.n_ratio};
        // The message carries the address of the record to fill. The hook refers to locals of this
        // round, so the Save that triggers it has to come within the same round.
        m_pLayer->Hook(26339, [&](UMessage& m) {
            auto* p_group = reinterpret_cast<UMeasResultGroup*>(static_cast<intptr_t>(m.LParam));
            for (int32_t n_item : vec_filed)
            {
                UMeasResultItem& item = p_group->m_vecItem.emplace_back();
                item.SetKey(c.n_op, n_item);
            }
        });
        auto* p = Make<UBrightnessCalcController>(c.n_op, 0);
        UFrmControllerData data;
        // Filed as ICA, other ratio, own ratio, the record must come out as own ratio, ICA, other
        // ratio. Merely swapping first and last would put the ICA at the end and fail.
        p->Save(data);
        std::vector<int32_t> vec_saved;
        for (const UMeasResultItem& item : data.m_resultGroup.m_vecItem)
            vec_saved.push_back(item.GetItemId());
        // Only its own ratio moves to the front.
        EXPECT_EQ(vec_saved, (std::vector<int32_t>{c.n_ratio, vas::kIcaPS, c.n_other_ratio}));
        delete p;
    }
}
} // namespace
