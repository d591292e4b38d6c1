// The unit preset dialog's form built through the real dialog over the
// unit setting tests' definitions: its listing, every "Apply" and "BtnExit"
// reaching the one button handler, which tells them apart by the sender's
// id, and the region combo's change consumed without effect.

#include "PresetFormsFixture.h"
#include "UnitSettingFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace preset_units;

namespace
{
// Notes for each child mail whether a handler of the form took it.
class TakingUnitDlg : public UMeasUnitPresetDlg
{
public:
    explicit TakingUnitDlg(UObject* p_parent) : UMeasUnitPresetDlg(p_parent) {}
    void HandleChildMessage(UChildMessage* p_mail) override
    {
        const bool b_taken = OnHandlerChildMsg(p_mail);
        vecTaken.emplace_back(p_mail->ChildId, b_taken);
        if (!b_taken)
            UMeasUnitPresetDlg::HandleChildMessage(p_mail);
    }
    std::vector<std::pair<int, bool>> vecTaken;
};

class UnitPresetFormTest : public UnitSettingTest
{
protected:
    static std::map<int32_t, int32_t> AllUnits()
    {
        std::map<int32_t, int32_t> units;
        for (int32_t n_id : {kDistA, kDistB, kDepth, kArea, kVol, kVolFlow, kElasText, kStrainText, kFixedParam,
                             kNtItem, kKeenVol, kTime, kAbdDist, kGynDist, kVetDist})
            units[n_id] = UnitOf(n_id);
        return units;
    }
    static UComboBox* Combo(UBaseDialog* p_dlg, const char* sz_name)
    {
        return preset_forms::Named<UComboBox>(p_dlg, sz_name);
    }
    // A press of the named button, its mail taken by the dialog at once.
    static void Press(UBaseDialog* p_dlg, const char* sz_name)
    {
        preset_forms::Mail(p_dlg, preset_forms::Named(p_dlg, sz_name), MSG_BUTTON_CLICKED);
    }
    static int IdOf(UBaseDialog* p_dlg, const char* sz_name)
    {
        UWidget* p_widget = preset_forms::Named(p_dlg, sz_name);
        return p_widget != nullptr ? p_widget->GetId() : 0;
    }

    void SetUp() override
    {
        UnitSettingTest::SetUp();
        m_Forms.UseWidgets();
    }
    void TearDown() override
    {
        m_Forms.PutBackFactory();
        UnitSettingTest::TearDown();
    }

    preset_forms::FormScope m_Forms;
};

TEST_F(UnitPresetFormTest, TheDialogMatchesItsListingWithItsSevenRows)
{
    UMeasUnitPresetDlg dlg(nullptr);
    ASSERT_NE(dynamic_cast<UMeasUnitPresetDlg_UIBuilder*>(dlg.GetUIBuilder()), nullptr);
    EXPECT_EQ(dlg.GetWidth(), 708);
    EXPECT_EQ(dlg.GetHeight(), 761);
    preset_forms::ExpectGolden(&dlg, "UMeasUnitPresetDlg");
    auto* p_group = preset_forms::Named<UGroupBox>(&dlg, "groupBox");
    ASSERT_NE(p_group, nullptr);
    ASSERT_NE(p_group->GetTitleLabel(), nullptr);
    EXPECT_STREQ(p_group->GetTitleLabel()->GetCaption(), "Unit");
    // Each row reads label, combo, "Apply" from left to right, the rows top
    // to bottom in the category order.
    const char* const a_rows[][3] = {{"label_2", "DistanceUnitCbx", "BtnDistApply"},
                                     {"label_3", "AreaUnitCbx", "BtnAreapply"},
                                     {"label_4", "VolumeUnitCbx", "BtnVolApply"},
                                     {"label_5", "TimeUnitCbx", "BtnTimeApply"},
                                     {"label_6", "VelcUnitCbx", "BtnVelcApply"},
                                     {"label_7", "SlopeUnitCbx", "BtnSlopeApply"},
                                     {"label_8", "AccelerUnitCbx", "BtnAcceleApply"}};
    int n_above = -1;
    for (const auto& row : a_rows)
    {
        SCOPED_TRACE(row[1]);
        UWidget* p_label = preset_forms::Named(&dlg, row[0]);
        UWidget* p_combo = preset_forms::Named(&dlg, row[1]);
        UWidget* p_apply = preset_forms::Named(&dlg, row[2]);
        EXPECT_LT(preset_forms::At(p_label).GetX(), preset_forms::At(p_combo).GetX());
        EXPECT_LT(preset_forms::At(p_combo).GetX(), preset_forms::At(p_apply).GetX());
        EXPECT_EQ(preset_forms::At(p_label).GetY(), preset_forms::At(p_apply).GetY());
        EXPECT_GT(preset_forms::At(p_label).GetY(), n_above);
        n_above = preset_forms::At(p_label).GetY();
        EXPECT_STREQ(p_apply->GetCaption(), "Apply");
    }
}

TEST_F(UnitPresetFormTest, EachApplyReachesTheButtonHandlerWithItsOwnRow)
{
    struct Case
    {
        const char* szCombo;
        const char* szApply;
        int32_t nUnit;
        std::map<int32_t, int32_t> mapChanged;
    };
    const Case a_cases[] = {
        {"DistanceUnitCbx", "BtnDistApply", 3002, {{kDistA, 3002}, {kDepth, 24002}}},
        {"AreaUnitCbx", "BtnAreapply", 2003, {{kArea, 2003}}},
        {"VolumeUnitCbx", "BtnVolApply", 6003, {{kVol, 6003}, {kVolFlow, 18000}}},
        {"TimeUnitCbx", "BtnTimeApply", 10002, {{kTime, 10002}}},
        // No item of the region has these categories.
        {"VelcUnitCbx", "BtnVelcApply", -1, {}},
        {"SlopeUnitCbx", "BtnSlopeApply", -1, {}},
        {"AccelerUnitCbx", "BtnAcceleApply", -1, {}},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(c.szApply);
        UMeasUnitPresetDlg dlg(nullptr);
        Prepare(dlg);
        UComboBox* p_combo = Combo(&dlg, c.szCombo);
        ASSERT_NE(p_combo, nullptr);
        ASSERT_GT(p_combo->GetCount(), 1);
        const std::map<int32_t, int32_t> before = AllUnits();
        Choose(&dlg, p_combo, c.nUnit != -1 ? c.nUnit : p_combo->GetData(1));
        Press(&dlg, c.szApply);
        std::map<int32_t, int32_t> expected = before;
        for (const auto& [n_item, n_unit] : c.mapChanged)
            expected[n_item] = n_unit;
        EXPECT_EQ(AllUnits(), expected);
        EXPECT_EQ(dlg.IsUnitChanged(), !c.mapChanged.empty());
        Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
        ASSERT_EQ(AllUnits(), before);
    }
}

TEST_F(UnitPresetFormTest, ExitReachesTheSameHandlerAndEndsTheRunWithCancel)
{
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    const int n_exit = IdOf(&dlg, "BtnExit");
    m_Driver.Then([&](UBaseDialog* p_dlg) {
        Choose(p_dlg, Combo(p_dlg, "DistanceUnitCbx"), 3002);
        Press(p_dlg, "BtnDistApply");
    });
    m_Driver.Then(ModalDriver::Press(n_exit));
    EXPECT_EQ(dlg.DoModal(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_EQ(UnitOf(kDistA), 3002);
}

TEST_F(UnitPresetFormTest, ARegionChangeIsConsumedAndAUnitChoiceDropsTheBlank)
{
    TakingUnitDlg dlg(nullptr);
    Prepare(dlg);
    UComboBox* p_region = Combo(&dlg, "AppRegionCbx");
    UComboBox* p_distance = Combo(&dlg, "DistanceUnitCbx");
    ASSERT_NE(p_region, nullptr);
    ASSERT_GT(p_region->GetCount(), 1);
    const std::vector<int64_t> vec_units = Values(p_distance);
    ASSERT_EQ(vec_units.front(), UMeasUnitPresetDlg::kBlankValue);
    const std::map<int32_t, int32_t> before = AllUnits();
    dlg.vecTaken.clear();
    Choose(&dlg, p_region, p_region->GetData(1));
    EXPECT_EQ(dlg.vecTaken, (std::vector<std::pair<int, bool>>{{p_region->GetId(), true}}));
    EXPECT_EQ(Values(p_distance), vec_units);
    EXPECT_EQ(AllUnits(), before);
    EXPECT_FALSE(dlg.IsUnitChanged());
    // A unit combo's choice of a real unit drops its blank entry.
    dlg.vecTaken.clear();
    Choose(&dlg, p_distance, 3002);
    EXPECT_EQ(dlg.vecTaken, (std::vector<std::pair<int, bool>>{{p_distance->GetId(), true}}));
    std::vector<int64_t> vec_without(vec_units.begin() + 1, vec_units.end());
    EXPECT_EQ(Values(p_distance), vec_without);
}
} // namespace
