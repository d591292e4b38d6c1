// The unit setting dialog: what its combos offer, the blank entry, Apply
// per category with the companion categories, the items it leaves alone,
// the regions it offers; and, through the parameter page, the units saved
// through the preset service or reloaded when the page goes unsaved.

#include "UnitSettingFixture.h"

#include "UMeasStudyDBService.h"
#include "UUnitConverter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace preset_units
{
namespace
{
// Every item of the fixture with its unit.
std::map<int32_t, int32_t> AllUnits()
{
    std::map<int32_t, int32_t> out;
    for (int32_t n_id : {kDistA, kDistB, kDepth, kArea, kVol, kVolFlow, kElasText, kStrainText, kFixedParam, kNtItem,
                         kKeenVol, kTime, kFixedId, kAbdDist, kGynDist, kVetDist})
        out[n_id] = preset_property::Defs()->GetItemById(n_id)->GetUserUnit();
    return out;
}
} // namespace

TEST_F(UnitSettingTest, CombosOfferTheCategoriesUnitsAfterABlankAndTheUsableRegionsWithItems)
{
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    ASSERT_EQ(dlg.GetCategoryRows().size(), 7u);
    const std::vector<UnitCategoryType> categories = {3000, 2000, 6000, 10000, 5000, 17000, 15000};
    for (size_t i = 0; i < categories.size(); ++i)
    {
        EXPECT_EQ(dlg.GetCategoryRows()[i].eCategory, categories[i]);
        EXPECT_EQ(dlg.GetCategoryRows()[i].pUnitCombo, UnitCombo(&dlg, static_cast<int>(i)));
    }
    // The converter's order; the units never offered (3006, 2001, 2004,
    // 6002) left out.
    EXPECT_EQ(Values(UnitCombo(&dlg, kRowDistance)), (std::vector<int64_t>{-1, 3002, 3001, 3000, 3004, 3003, 3005}));
    EXPECT_EQ(Values(UnitCombo(&dlg, kRowArea)), (std::vector<int64_t>{-1, 2000, 2002, 2003}));
    EXPECT_EQ(Values(UnitCombo(&dlg, kRowVolume)), (std::vector<int64_t>{-1, 6000, 6001, 6004, 6003, 6005}));
    EXPECT_STREQ(UnitCombo(&dlg, kRowDistance)->GetString(0), " ");
    EXPECT_STREQ(UnitCombo(&dlg, kRowDistance)->GetString(1), UUnitConverter::GetUnitName(3002));
    for (int n_row = 0; n_row < UMeasUnitPresetDlg::kRowCount; ++n_row)
        EXPECT_EQ(UnitCombo(&dlg, n_row)->GetCurSel(), 0) << n_row;
    // In the table's order. GYN is not licensed, VET_OTHER never usable,
    // CARD has no item, the fixture's region 0 is no region of the table;
    // SMP holds the fixture's custom items.
    EXPECT_EQ(Values(RegionCombo(&dlg)), (std::vector<int64_t>{kGeneral, kAbd, kSmp}));
    EXPECT_STREQ(RegionCombo(&dlg)->GetString(0), "General");
    EXPECT_EQ(RegionCombo(&dlg)->GetCurSel(), 0);
}

TEST_F(UnitSettingTest, TheCurrentExamModesRegionIsSelectedAndALicensedRegionIsOffered)
{
    m_setMissing.clear();
    m_nRegion = kGyn;
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    EXPECT_EQ(Values(RegionCombo(&dlg)), (std::vector<int64_t>{kGeneral, kAbd, kGyn, kSmp}));
    ASSERT_GE(RegionCombo(&dlg)->GetCurSel(), 0);
    EXPECT_EQ(RegionCombo(&dlg)->GetData(RegionCombo(&dlg)->GetCurSel()), kGyn);
}

TEST_F(UnitSettingTest, TheBlankEntryGoesOnceAUnitIsChosenAndApplyOnItChangesNothing)
{
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    const std::map<int32_t, int32_t> before = AllUnits();
    Click(&dlg, kFirstApplyId + kRowDistance);
    EXPECT_EQ(AllUnits(), before);
    EXPECT_FALSE(dlg.IsUnitChanged());

    UComboBox* p_distance = UnitCombo(&dlg, kRowDistance);
    // Choosing the blank keeps it.
    Choose(&dlg, p_distance, UMeasUnitPresetDlg::kBlankValue);
    EXPECT_EQ(p_distance->GetCount(), 7);
    Choose(&dlg, p_distance, 3000);
    EXPECT_EQ(Values(p_distance), (std::vector<int64_t>{3002, 3001, 3000, 3004, 3003, 3005}));
    EXPECT_EQ(p_distance->GetData(p_distance->GetCurSel()), 3000);
    Choose(&dlg, p_distance, 3002);
    EXPECT_EQ(p_distance->GetCount(), 6);
    // The other rows keep their blanks; the region combo is never touched.
    EXPECT_EQ(UnitCombo(&dlg, kRowArea)->GetData(0), UMeasUnitPresetDlg::kBlankValue);
    Choose(&dlg, RegionCombo(&dlg), kAbd);
    EXPECT_EQ(Values(RegionCombo(&dlg)), (std::vector<int64_t>{kGeneral, kAbd, kSmp}));
    EXPECT_EQ(AllUnits(), before);
}

struct ApplyCase
{
    const char* szName;
    int32_t nRegion;
    int nRow;
    int32_t nUnit;
    std::map<int32_t, int32_t> mapChanged; // item -> new unit; the rest keep theirs
};

TEST_F(UnitSettingTest, ApplySetsTheCategoryAndItsCompanionOnTheRegionsItemsOnly)
{
    const std::vector<ApplyCase> cases = {
        // Elastography and strain texts, parameter 14, NT and the fixed id
        // keep cm; ABD's item is of another region.
        {"distance with its 24000 companion", kGeneral, kRowDistance, 3002, {{kDistA, 3002}, {kDepth, 24002}}},
        {"distance in m", kGeneral, kRowDistance, 3000, {{kDistA, 3000}, {kDistB, 3000}, {kDepth, 24000}}},
        // The Keen volume keeps its unit; ml brings 18000 along.
        {"volume with its 18000 companion", kGeneral, kRowVolume, 6003, {{kVol, 6003}, {kVolFlow, 18000}}},
        {"volume in cm3", kGeneral, kRowVolume, 6000, {{kVol, 6000}, {kVolFlow, 18002}}},
        {"area", kGeneral, kRowArea, 2003, {{kArea, 2003}}},
        {"time, no companion", kGeneral, kRowTime, 10002, {{kTime, 10002}}},
        {"distance in the other region", kAbd, kRowDistance, 3002, {{kAbdDist, 3002}}},
    };
    for (const ApplyCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasUnitPresetDlg dlg(nullptr);
        Prepare(dlg);
        const std::map<int32_t, int32_t> before = AllUnits();
        Choose(&dlg, RegionCombo(&dlg), c.nRegion);
        Choose(&dlg, UnitCombo(&dlg, c.nRow), c.nUnit);
        Click(&dlg, kFirstApplyId + c.nRow);
        std::map<int32_t, int32_t> expected = before;
        for (const auto& [n_item, n_unit] : c.mapChanged)
            expected[n_item] = n_unit;
        EXPECT_EQ(AllUnits(), expected);
        EXPECT_TRUE(dlg.IsUnitChanged());
        // Undo in memory for the next case.
        Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
        ASSERT_EQ(AllUnits().at(kDistA), 3001);
    }
}

TEST_F(UnitSettingTest, ApplyingTheUnitsTheItemsHaveAlreadyIsNoChange)
{
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    Choose(&dlg, UnitCombo(&dlg, kRowArea), 2002);
    Click(&dlg, kFirstApplyId + kRowArea);
    EXPECT_FALSE(dlg.IsUnitChanged());
    // A category none of the region's items has.
    Choose(&dlg, UnitCombo(&dlg, 6), 15001);
    Click(&dlg, kFirstApplyId + 6);
    EXPECT_FALSE(dlg.IsUnitChanged());
}

TEST_F(UnitSettingTest, CompanionTableCoversDistanceAndVolumeOnly)
{
    const std::vector<std::pair<UnitType, UnitType>> pairs = {
        {6000, 18002}, {6001, 18003}, {6002, 18004}, {6003, 18000}, {6004, 18001}, {6005, 18005},
        {3000, 24000}, {3001, 24001}, {3002, 24002}, {3003, 24003}, {3004, 24004}, {3005, 24005}};
    for (const auto& [e_unit, e_expected] : pairs)
    {
        UnitCategoryType e_category = 0;
        UnitType e_companion = 0;
        ASSERT_TRUE(UMeasUnitPresetDlg::CompanionOf(e_unit, e_category, e_companion)) << e_unit;
        EXPECT_EQ(e_companion, e_expected);
        EXPECT_EQ(e_category, UUnitConverter::GetUnitCatType(e_expected));
    }
    UnitCategoryType e_category = 0;
    UnitType e_companion = 0;
    for (UnitType e_unit : {3006, 2002, 10001, 18000, 24001})
        EXPECT_FALSE(UMeasUnitPresetDlg::CompanionOf(e_unit, e_category, e_companion)) << e_unit;
}

TEST_F(UnitSettingTest, ExitEndsTheModalRunAndKeepsWhatWasApplied)
{
    UMeasUnitPresetDlg dlg(nullptr);
    Prepare(dlg);
    m_Driver.Then([&](UBaseDialog* p_dlg) {
        Choose(p_dlg, UnitCombo(p_dlg, kRowDistance), 3002);
        Click(p_dlg, kFirstApplyId + kRowDistance);
    });
    m_Driver.Then(ModalDriver::Press(kExitId));
    EXPECT_EQ(dlg.DoModal(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_TRUE(dlg.IsUnitChanged());
    EXPECT_EQ(UnitOf(kDistA), 3002);
}

// The page's unit button opens the dialog; the page saves the changed
// units with the definitions or, going unsaved, has them reloaded.
class PageUnitTest : public UnitSettingTest
{
protected:
    static std::vector<Row<UMeasPresetParamConfigPage>> PageRows()
    {
        using P = UMeasPresetParamConfigPage;
        return {{Kind::Button, "BtnUnitSetting", "Unit Setting", kUnitButtonId, [](P* p, UGraphObject* w) {
                     p->SetWidget(P::CTRL_UNIT_BUTTON, static_cast<UWidget*>(w));
                     p->AppendChildMsgHandler(kUnitButtonId, UWidget::MAIL_BUTTON_CLICKED, &P::OnUnitSetting);
                 }}};
    }
    std::unique_ptr<UMeasPresetParamConfigPage> MakePage()
    {
        auto p_page = std::make_unique<UMeasPresetParamConfigPage>(0x7C70);
        p_page->Construct();
        return p_page;
    }
    // The unit button pressed: the dialog runs with the steps, then exits.
    void SetUnits(UMeasPresetParamConfigPage* p_page, int n_row, int32_t n_unit)
    {
        m_Driver.Then([=](UBaseDialog* p_dlg) {
            Choose(p_dlg, UnitCombo(p_dlg, n_row), n_unit);
            Click(p_dlg, kFirstApplyId + n_row);
        });
        m_Driver.Then(ModalDriver::Press(kExitId));
        auto* p_button = dynamic_cast<UWidget*>(p_page->ChildWithId(kUnitButtonId));
        ASSERT_NE(p_button, nullptr);
        p_button->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        p_page->HandleMessage(&idle);
    }
    // The units stored for the fixture's standard items (the graph fixture
    // keeps a row of its own for a custom item).
    std::string StoredUnits()
    {
        return Query("SELECT MeasId, UnitType FROM MeasItemMethod WHERE MeasId < 1000000 ORDER BY MeasId;");
    }

    ScopedPresetForm<UMeasPresetParamConfigPage> m_PageForm{PageRows()};
};

TEST_F(PageUnitTest, SavedUnitsReachThePresetFileAndSurviveAReload)
{
    auto p_page = MakePage();
    SetUnits(p_page.get(), kRowDistance, 3002);
    EXPECT_TRUE(p_page->IsUnitChanged());
    EXPECT_EQ(StoredUnits(), "");
    p_page->OnSave();
    EXPECT_FALSE(p_page->IsUnitChanged());
    EXPECT_EQ(StoredUnits(), "6101|3002\n6103|24002\n");
    // Going after the save reloads nothing: what is in memory stays.
    p_page->PreDestroy();
    p_page.reset();
    EXPECT_EQ(UnitOf(kDistA), 3002);
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    EXPECT_EQ(UnitOf(kDistA), 3002);
    EXPECT_EQ(UnitOf(kDepth), 24002);
    EXPECT_EQ(UnitOf(kDistB), 3002);
    EXPECT_EQ(UnitOf(kElasText), 3001);
}

TEST_F(PageUnitTest, APageGoingUnsavedAfterAUnitChangeHasTheDefinitionsReloaded)
{
    auto p_page = MakePage();
    SetUnits(p_page.get(), kRowVolume, 6003);
    EXPECT_EQ(UnitOf(kVol), 6003);
    p_page->OnCancel();
    p_page->PreDestroy();
    EXPECT_EQ(UnitOf(kVol), 6001);
    EXPECT_EQ(UnitOf(kVolFlow), 18003);
    EXPECT_EQ(StoredUnits(), "");
    // Once reloaded, a second PreDestroy has nothing to drop.
    SetUnits(p_page.get(), kRowDistance, 3000);
    p_page->OnSave();
    p_page->PreDestroy();
    EXPECT_EQ(UnitOf(kDistA), 3000);
}

TEST_F(PageUnitTest, AUnitDialogWithoutChangesLeavesNothingToSaveOrReload)
{
    auto p_page = MakePage();
    m_Driver.Then(ModalDriver::Press(kExitId));
    auto* p_button = dynamic_cast<UWidget*>(p_page->ChildWithId(kUnitButtonId));
    ASSERT_NE(p_button, nullptr);
    p_button->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
    UMessage idle{};
    p_page->HandleMessage(&idle);
    EXPECT_FALSE(p_page->IsUnitChanged());
    p_page->OnSave();
    EXPECT_EQ(StoredUnits(), "");
}
} // namespace preset_units
