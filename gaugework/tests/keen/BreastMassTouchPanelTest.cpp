// The touch-panel mirror of the breast mass window and the position/size
// panel: findings on their rows, an empty calcification list on the blank
// row, the category buttons and the window told of the category, the side
// and mass stepping functions, the stored findings read back, and the
// titles and sizes.

#include "BreastMassFixture.h"
#include "FakeBreastAnalysisService.h"
#include "FakeGuiCentre.h"
#include "KeenScreenFixture.h"

#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UKeenBreastMassAnalyseResult.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassFindings.h"
#include "UKeenBreastMassInfoPanel.h"
#include "UKeenBreastMassRecord.h"
#include "UKeenBreastMassTouchPanel.h"
#include "ULabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using keen_test::Packed;

// The mass window's place: notes the categories it is told.
class FakeMassWindow : public UObject
{
public:
    // Built without a parent and with the id 2490. No test hands this object to the panel, yet
    // ShowsAResult expects the panel's categories to arrive here.
    FakeMassWindow() : UObject(nullptr, 2490) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // LParam holds the button index, not the category code: category 67 arrives as 4, and a
        // category without a button as -1. Other messages are passed over.
        if (p_msg->Message == 3)
            vecCategories.push_back(static_cast<int>(p_msg->LParam));
    }
    std::vector<int> vecCategories;
};

class BreastMassTouchPanelTest : public keen_test::BreastMassFixture
{
protected:
    void SetUp() override
    {
        BreastMassFixture::SetUp();
        // The screen starts after the base fixture is set up, and TearDown undoes the two in the
        // opposite order.
        m_Screen.Start();
    }
    void TearDown() override
    {
        m_Screen.Stop();
        BreastMassFixture::TearDown();
    }
    UKeenBreastMassTouchPanel* MakePanel()
    {
        auto* p_panel = new UKeenBreastMassTouchPanel(m_Screen.m_pParent, 50, 0, 0);
        p_panel->Show();
        return p_panel;
    }
    // Reads which category buttons are selected and checks on the way that the panel's own flags
    // agree with the buttons. EXPECT_EQ is needed here, since the ASSERT forms cannot be used in a
    // function that returns a value.
    std::vector<bool> Categories(UKeenBreastMassTouchPanel* p_panel)
    {
        std::vector<bool> vec;
        for (int i = 0; i < UKeenBreastMassTouchPanel::CATEGORY_BUTTONS; ++i)
        {
            vec.push_back(p_panel->m_apCategory[i]->IsSelected());
            EXPECT_EQ(p_panel->m_abCategorySelected[i], vec.back());
        }
        return vec;
    }
    // Builds the expected picture with at most one button selected. A negative index gives all
    // false, for a category without a button; other indexes must be below CATEGORY_BUTTONS.
    static std::vector<bool> Only(int n_index)
    {
        std::vector<bool> vec(UKeenBreastMassTouchPanel::CATEGORY_BUTTONS, false);
        if (n_index >= 0)
            vec[n_index] = true;
        return vec;
    }

    keen_test::ScreenScope m_Screen;
    meas_test::FakeBreastAnalysisService m_service;
    meas_test::FakeGuiCentre m_centre;
    FakeMassWindow m_window;
};
} // namespace

TEST(BreastMassCategories, ButtonIndexes)
{
    // Entry i belongs to category 62 + i. Categories 67 and 68 share button 4, so from 68 on the
    // index is the category less 64, for instance 72 gives 8. The codes 62 and 73 at the two ends
    // have no button.
    const int expected[] = {-1, 0, 1, 2, 3, 4, 4, 5, 6, 7, 8, -1};
    for (int n_category = 62; n_category <= 73; ++n_category)
        EXPECT_EQ(CategoryToButtonIndex(n_category), expected[n_category - 62]) << n_category;
    EXPECT_EQ(CategoryToButtonIndex(-1), -1);
}

TEST_F(BreastMassTouchPanelTest, ShowsAResult)
{
    m_service.mapSides = {{1, {1, 2}}, {2, {4}}};
    // The stored lengths are shown divided by ten with two decimals, so 12.34 becomes 1.23. The
    // third length is not stored and appears as 0.00.
    StoreValue("SML.Breast.Mass.2.Position", 3.0F, "Loc=Left");
    StoreValue("SML.Breast.Mass.2.L", 12.34F, "Loc=Left");
    StoreValue("SML.Breast.Mass.2.H", 10.0F, "Loc=Left");
    UKeenBreastMassTouchPanel* p_panel = MakePanel();
    // Starting from the empty result leaves calcifications, architectural distortion and edema
    // unset, which the checks below rely on.
    UKeenBreastMassAnalyseResult result = MakeEmptyMassResult();
    result.nSide = 1;
    result.nMassNo = 2;
    result.nShape = 23;
    result.nEchoPattern = 36;
    result.nOrientation = 99;
    result.nPosteriorFeatures = 37;
    result.nVascularity = 105;
    result.nElasticity = 60;
    result.vecMargins = {29, 27};
    result.vecSkinChanges = {51};
    result.bDuctChanges = true;
    result.nAssessmentCategory = 67;
    p_panel->ShowResult(result);

    EXPECT_STREQ(p_panel->m_pTitle->GetCaption(), "Left Mass2     3:00");
    EXPECT_STREQ(p_panel->m_pSize->GetCaption(), "1.23  x  1.00  x  0.00 (cm)");
    // Row 0 is the blank one and the values follow it: shape 22 is on row 2 and 23 on row 3.
    EXPECT_EQ(p_panel->m_pShape->GetCurSel(), 3);
    EXPECT_EQ(p_panel->m_pEchoPattern->GetCurSel(), 6);
    EXPECT_EQ(p_panel->m_pOrientation->GetCurSel(), 0) << "out of range: blank";
    EXPECT_EQ(p_panel->m_pPosteriorFeatures->GetCurSel(), 1);
    EXPECT_EQ(p_panel->m_pVascularity->GetCurSel(), 3);
    EXPECT_EQ(p_panel->m_pElasticity->GetCurSel(), 1);
    // The margins were given as 29, 27 and come back in ascending order.
    EXPECT_EQ(p_panel->m_pMargin->GetSelectedValues(), std::vector<int>({27, 29}));
    // An empty calcification list shows the blank row.
    EXPECT_EQ(p_panel->m_pCalcifications->GetSelection(), std::vector<int>({0}));
    EXPECT_EQ(p_panel->m_pSkinChanges->GetSelectedValues(), std::vector<int>({51}));
    EXPECT_FALSE(p_panel->m_pArchitectural->IsSelected());
    EXPECT_TRUE(p_panel->m_pDuctChanges->IsSelected());
    EXPECT_FALSE(p_panel->m_pEdema->IsSelected());
    EXPECT_EQ(Categories(p_panel), Only(4));
    // Comparing the whole list also proves that one ShowResult tells the window exactly once.
    EXPECT_EQ(m_window.vecCategories, std::vector<int>({4}));
    // Two sides: side stepping on; two masses on the left: mass stepping on.
    EXPECT_EQ(m_centre.vecRequests, std::vector<std::string>({"enable 1002899", "enable 1002900"}));

    // One side with one mass: both off. A record's flags win over its
    // result's.
    m_service.mapSides = {{2, {4}}};
    // The comparisons cover the whole request list, so it is emptied before each new step.
    m_centre.vecRequests.clear();
    UKeenBreastMassRecord record;
    // The copied result still says that duct changes are present, while the record's own bDuct is
    // false. The button must end up unselected, which shows which of the two is read.
    record.result = result;
    record.result.nSide = 2;
    record.result.nMassNo = 4;
    record.result.nAssessmentCategory = 72;
    record.bEdema = true;
    p_panel->ShowRecord(record);
    EXPECT_EQ(m_centre.vecRequests, std::vector<std::string>({"disable 1002899", "disable 1002900"}));
    EXPECT_FALSE(p_panel->m_pDuctChanges->IsSelected());
    EXPECT_TRUE(p_panel->m_pEdema->IsSelected());
    EXPECT_EQ(Categories(p_panel), Only(8));
    // No position is stored for this mass, so the hour is 0.
    EXPECT_STREQ(p_panel->m_pTitle->GetCaption(), "Right Mass4     0:00");

    // No answer from the service: no sides, and nothing on the masses.
    m_service.bAnswerSides = false;
    m_centre.vecRequests.clear();
    // 40 lies outside the range of categories with a button: no button stays selected from the
    // earlier 72, and the window is told -1.
    record.result.nAssessmentCategory = 40;
    p_panel->ShowRecord(record);
    EXPECT_EQ(m_centre.vecRequests, std::vector<std::string>({"disable 1002899"}));
    EXPECT_EQ(Categories(p_panel), Only(-1));
    EXPECT_EQ(m_window.vecCategories.back(), -1);
}

TEST_F(BreastMassTouchPanelTest, RefreshFromTheStore)
{
    m_service.mapSides = {{2, {1}}};
    const std::string q = "Loc=Right;MassNo=1";
    StoreAnalysis(9044, q, std::to_string(Packed(22, 1)));
    // 0xFFFF in the packed value means no finding, so the box goes to its blank row even though
    // the mark is set.
    StoreAnalysis(9062, q, std::to_string(Packed(0xFFFF, 1)));
    StoreAnalysis(9060, q, std::to_string(Packed(69, 0)));
    // A margin list stored as the single element 1 is one the user emptied; it must not be shown
    // as a margin with the value 1.
    StoreAnalysis(9046, q, "1");
    StoreAnalysis(9061, q, std::to_string(Packed(101, 1)));
    StoreAnalysis(9054, q, "50;51");
    StoreAnalysis(9059, q, "62");
    StoreAnalysis(9052, q, "48");
    StoreAnalysis(9055, q, "-1");
    UKeenBreastMassTouchPanel* p_panel = MakePanel();
    p_panel->RefreshFromStore(2, 1);
    EXPECT_EQ(p_panel->m_pShape->GetCurSel(), 2);
    EXPECT_EQ(p_panel->m_pVascularity->GetCurSel(), 0);
    // Nothing was stored for item 9047, and a missing entry gives the blank row just as a stored
    // empty value does.
    EXPECT_EQ(p_panel->m_pEchoPattern->GetCurSel(), 0);
    EXPECT_EQ(p_panel->m_pElasticity->GetCurSel(), 3);
    // Unlike an empty calcification list, which selects its blank row, an empty margin list
    // selects nothing at all.
    EXPECT_TRUE(p_panel->m_pMargin->GetSelection().empty());
    EXPECT_EQ(p_panel->m_pCalcifications->GetSelectedValues(), std::vector<int>({101}));
    EXPECT_EQ(p_panel->m_pSkinChanges->GetSelectedValues(), std::vector<int>({50, 51}));
    EXPECT_TRUE(p_panel->m_pArchitectural->IsSelected());
    // The entry for 9055 exists but holds -1, so it is the value and not the presence of the entry
    // that sets the button.
    EXPECT_FALSE(p_panel->m_pEdema->IsSelected());
    EXPECT_EQ(Categories(p_panel), Only(5));
}

TEST_F(BreastMassTouchPanelTest, InfoPanelTitleAndSize)
{
    StoreValue("SML.Breast.Mass.1.Position", 11.0F, "Loc=Right");
    auto* p_info = new UKeenBreastMassInfoPanel(m_Screen.m_pParent, 60, 0, 0, 300, 80);
    // The caption puts the last of the three values in the middle: 10.0, 55.5, 0.0 is shown as
    // 1.00, 0.00, 5.55.
    p_info->ShowMassInfo(2, 1, {10.0F, 55.5F, 0.0F});
    EXPECT_STREQ(p_info->GetTitleLabel()->GetCaption(), "Right Mass1 11:00");
    EXPECT_STREQ(p_info->GetSizeLabel()->GetCaption(), "1.00  x  0.00  x  5.55 (cm)");
}
