// The breast mass window over a stand-in breast analysis service, a
// breast analysis on the image side and a live store: the form its creator
// builds, the load modes, mass and side stepping at their ends, a visited
// mass showing its edits, the category colours, Confirm writing every
// visited mass once, Cancel writing nothing, and a service that names no
// mass.

#include "BreastMassFixture.h"
#include "BreastMassFormCreators.h"
#include "FakeBreastAnalysisService.h"
#include "FakeGuiCentre.h"
#include "FakeMeasImgInterface.h"
#include "KeenScreenFixture.h"

#include "ScopedAssertRecorder.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassFindings.h"
#include "UKeenBreastMassTouchPanel.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"
#include "ULabel.h"
#include "UMessage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using keen_test::Packed;

// The image side's breast analysis: a result per (side, mass).
class BreastImg : public meas_test::FakeMeasImgInterface
{
public:
    // Looks the pair up with find, so asking for an unknown mass adds no entry to the map. For
    // such a mass the answer is false and the caller's result is left as it was. The last argument
    // is ignored.
    bool GetKeenBreastMassAnalyisResult(UKeenBreastMassAnalyseResult& result, int n_side, int n_mass,
                                        std::map<int, std::vector<int>>) override
    {
        const auto it = mapResults.find({n_side, n_mass});
        if (it == mapResults.end())
            return false;
        result = it->second;
        return true;
    }
    // The key is side first, then mass number, with side 1 for left and 2 for right.
    std::map<std::pair<int, int>, UKeenBreastMassAnalyseResult> mapResults;
};

class BreastMassWindowTest : public keen_test::BreastMassFixture
{
protected:
    keen_test::BreastMassFormCreators m_Creators;

    void SetUp() override
    {
        // All of this has to stand before Open, because the window loads its first mass while it
        // is being constructed. A test that wants other sides, stored values or mode answers sets
        // them before it calls Open.
        BreastMassFixture::SetUp();
        m_Screen.Start();
        m_pImg = new BreastImg();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        // Side and mass number of the mass the window starts with.
        m_service.vecFirstMass = {1, 1};
        // The left side has gaps between 1, 3 and 7, so stepping by plain counting would land on
        // masses that are not listed.
        m_service.mapSides = {{1, {1, 3, 7}}, {2, {2}}};
        // Left mass 1 is the only mass with an analysis result; for the others BreastImg answers
        // false and their findings come from the store or stay empty.
        UKeenBreastMassAnalyseResult left1 = MakeEmptyMassResult();
        left1.nSide = 1;
        left1.nMassNo = 1;
        left1.nShape = 22;
        left1.nVascularity = 104;
        m_pImg->mapResults[{1, 1}] = left1;
    }
    void TearDown() override
    {
        // The window goes first, while the image interface, the screen and the store it works with
        // are still in place.
        delete m_pWindow;
        m_pWindow = nullptr;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_Screen.Stop();
        BreastMassFixture::TearDown();
    }
    // Constructs the window without showing it. Tests that check that the window closes have to
    // call Show themselves, or IsVisible would be false from the start.
    UKeenBreastMassWindow* Open()
    {
        m_pWindow = new UKeenBreastMassWindow(nullptr);
        return m_pWindow;
    }
    long long Send(int n_message, short n_wparam, long long n_lparam = 0)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = n_wparam;
        msg.LParam = n_lparam;
        // A mark for no answer: a handler that leaves Result alone gives back -77, which cannot be
        // mistaken for the real answer 0.
        msg.Result = -77;
        m_pWindow->HandleSyncMessage(&msg);
        return msg.Result;
    }
    UKeenBreastMassWindowPage1* Page1() { return m_pWindow->m_pFeatures->GetFirstPage(); }
    UKeenBreastMassWindowPage2* Page2() { return m_pWindow->m_pFeatures->GetSecondPage(); }
    // Returns the data value of the selected row, not the row number: shape 22 stands on row 2 but
    // is returned as 22. No selection gives -1, and so does a selected row whose data is -1, so a
    // result of -1 does not tell the two apart.
    int Value(UComboBox* p_combo)
    {
        const int n = p_combo->GetCurSel();
        return n < 0 ? -1 : static_cast<int>(p_combo->GetData(n));
    }
    std::vector<std::string> MassRows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < m_pWindow->m_pComboMassNum->GetCount(); ++i)
            rows.emplace_back(m_pWindow->m_pComboMassNum->GetString(i));
        return rows;
    }

    keen_test::ScreenScope m_Screen;
    meas_test::FakeBreastAnalysisService m_service;
    meas_test::FakeGuiCentre m_centre;
    BreastImg* m_pImg = nullptr;
    UKeenBreastMassWindow* m_pWindow = nullptr;
};
} // namespace

TEST_F(BreastMassWindowTest, FormHasItsWidgetsAtTheirRectangles)
{
    Open();
    EXPECT_EQ(m_pWindow->GetWidth(), 326);
    EXPECT_EQ(m_pWindow->GetHeight(), 915);
    struct Case
    {
        UWidget* pWidget;
        const char* szName;
        int nX, nY, nW, nH;
    };
    // The button for the right breast stands on the left, from x 20 to 160, and the one for the
    // left breast follows it from 160 to 300.
    const Case cases[] = {
        {m_pWindow->m_pBgWidget, "BgWidget", 0, 0, 326, 910},
        {m_pWindow->m_pAnalysisArea, "WidgetMassAnalyze", 0, 55, 326, 891},
        {m_pWindow->m_pComboMassNum, "ComboMassNum", 10, 10, 301, 41},
        {m_pWindow->m_pLabelPosition, "LabelOrientation", 10, 60, 71, 21},
        {m_pWindow->m_pLabelSize, "LabelMassSize", 90, 60, 221, 21},
        {m_pWindow->m_pLabelAssessment, "LabelAssessment", 12, 90, 290, 31},
        {m_pWindow->m_pComboAssessment, "ComboAssessment", 10, 121, 301, 35},
        {m_pWindow->m_pLabelPossibly, "Labelpossibly", 20, 180, 201, 21},
        {m_pWindow->m_pLabelPossiblyValue, "LabelPossiblyValue", 224, 180, 71, 21},
        {m_pWindow->m_pFeatures, "widgetfeatures", 0, 210, 320, 575},
        {m_pWindow->m_pBtnSave, "BtnSave", 10, 800, 141, 41},
        {m_pWindow->m_pBtnCancel, "BtnCancel", 170, 800, 141, 41},
        {m_pWindow->m_pBtnRight, "rightbreast", 20, 10, 140, 41},
        {m_pWindow->m_pBtnLeft, "leftbreast", 160, 10, 140, 41},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.pWidget, nullptr) << c.szName;
        EXPECT_EQ(std::string(c.pWidget->GetGraphObjectName().CStr()), c.szName);
        UPoint at;
        c.pWidget->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), c.nX) << c.szName;
        EXPECT_EQ(at.GetY(), c.nY) << c.szName;
        EXPECT_EQ(c.pWidget->GetWidth(), c.nW) << c.szName;
        EXPECT_EQ(c.pWidget->GetHeight(), c.nH) << c.szName;
    }
    EXPECT_STREQ(m_pWindow->m_pBtnSave->GetCaption(), "Confirm");
    EXPECT_STREQ(m_pWindow->m_pLabelAssessment->GetCaption(), "BI-RADS ASSESSMENT");
    EXPECT_EQ(m_pWindow->m_pFeatures->GetPageIndex(), 0);
    // GetCanBeVisible is asked because the window has not been shown here; IsVisible would not
    // tell the pages apart.
    EXPECT_TRUE(Page1()->GetCanBeVisible());
    EXPECT_FALSE(Page2()->GetCanBeVisible());
}

TEST_F(BreastMassWindowTest, LoadsTheFirstMassMergedWithTheStore)
{
    // With 26633 and 26653 both answered by 1, the analysis result and the stored findings are
    // merged. The second half of the test changes only the answer to 26653 to get stored findings
    // alone.
    m_service.mapModeAnswers = {{26633, 1}, {26653, 1}, {26659, 0}, {26660, 0}};
    // Stored with mark 0, that is, not edited by the user, so it must give way to the 104 of the
    // analysis result.
    StoreAnalysis(9062, "Loc=Left;MassNo=1", std::to_string(Packed(105, 0)));
    StoreAnalysis(9052, "Loc=Left;MassNo=1", "48");
    StoreValue("SML.Breast.Mass.1.L", 12.34F, "Loc=Left");
    StoreValue("SML.Breast.Mass.1.Position", 2.0F, "Loc=Left");
    Open();
    EXPECT_EQ(m_pWindow->GetDisplayedSide(), 1);
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 1);
    EXPECT_EQ(MassRows(), std::vector<std::string>({"MASS 1", "MASS 3", "MASS 7"}));
    EXPECT_EQ(Value(m_pWindow->m_pComboMassNum), 1);
    EXPECT_STREQ(m_pWindow->m_pLabelPosition->GetCaption(), "2:00");
    EXPECT_STREQ(m_pWindow->m_pLabelSize->GetCaption(), "1.23 x 0.00 x 0.00 (cm)");
    // No shape is stored, so 22 can only come from the analysis result.
    EXPECT_EQ(Value(Page1()->m_pComboShape), 22);
    // Vascularity 104 (analysis) against an unedited 105: 104.
    EXPECT_EQ(Value(Page2()->m_pComboVascularity), 104);
    // The analysis result does not have this feature; it comes from the stored 48, which shows
    // that the merge takes from both sources.
    EXPECT_TRUE(Page2()->m_pBtnArchitectural->IsSelected());
    EXPECT_TRUE(m_pWindow->GetDisplayedResult().bArchitecturalDistortion);
    EXPECT_TRUE(m_pWindow->m_pBtnLeft->IsSelected());
    EXPECT_FALSE(m_pWindow->m_pBtnRight->IsSelected());
    // Stored findings only (a = 1, b != 1): the analysis shape is not used.
    delete m_pWindow;
    // Cleared so that TearDown cannot delete the same window again should the next Open not get as
    // far as assigning the new one.
    m_pWindow = nullptr;
    m_service.mapModeAnswers = {{26633, 1}, {26653, 0}};
    Open();
    EXPECT_EQ(Value(Page1()->m_pComboShape), -1);
    // The same stored 105 that lost to the analysis before is now shown, since the analysis result
    // is left out; for the same reason the shape above is empty.
    EXPECT_EQ(Value(Page2()->m_pComboVascularity), 105);
}

TEST_F(BreastMassWindowTest, MassSteppingKeepsToListedNumbers)
{
    Open();
    // The second argument selects the action: 9 asks for the current mass, 2 steps to the next and
    // 3 to the previous one. A step returns the number of the mass it reached, or 0 if there was
    // none.
    EXPECT_EQ(Send(26636, 9), 1);
    EXPECT_EQ(Send(26636, 3), 0) << "nothing below 1";
    // A step that finds nothing leaves the current mass where it was; the 0 is only the answer and
    // does not become the focus.
    EXPECT_EQ(m_pWindow->GetFocusMass(), 1);
    EXPECT_EQ(Send(26636, 2), 3) << "2 is not listed";
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 3);
    EXPECT_EQ(Value(m_pWindow->m_pComboMassNum), 3);
    EXPECT_EQ(Send(26636, 2), 7);
    EXPECT_EQ(Send(26636, 2), 0) << "nothing listed up to 10";
    EXPECT_EQ(m_pWindow->GetFocusMass(), 7);
    EXPECT_EQ(Send(26636, 3), 3);
    // Masses 1, 3 and 7 were left: one record each.
    EXPECT_EQ(m_pWindow->GetMassRecords().size(), 3U);
    // The list is changed while mass 3 is displayed. The next step must find 10, so the window
    // asks the service again at each step instead of keeping the list it loaded. 10 is also the
    // highest number the search reaches.
    m_service.mapSides[1] = {10};
    EXPECT_EQ(Send(26636, 2), 10);
    EXPECT_EQ(Send(26636, 2), 0);
}

TEST_F(BreastMassWindowTest, OneSideOnly)
{
    m_service.mapSides = {{2, {2, 4}}};
    m_service.vecFirstMass = {2, 2};
    Open();
    // Sides use the same action codes as masses. With only the right side listed, both directions
    // answer 0 and the display stays on side 2.
    EXPECT_EQ(Send(26635, 9), 2);
    EXPECT_EQ(Send(26635, 2), 0);
    EXPECT_EQ(Send(26635, 3), 0);
    EXPECT_EQ(m_pWindow->GetDisplayedSide(), 2);
    EXPECT_TRUE(m_pWindow->m_pBtnRight->IsSelected());
    // The two negatives together mean that the left button must be disabled, as that side has no
    // masses.
    EXPECT_FALSE(m_pWindow->m_pBtnLeft->GetWidgetState() != UWidget::STATE_DISABLE);
}

TEST_F(BreastMassWindowTest, AVisitedMassShowsItsEdits)
{
    Open();
    // Edit mass 1: shape irregular, margin angular.
    Send(5520, 0, 23);
    // The list holds row numbers, not finding values: row 4 is read back below as 28. The message
    // carries only the vector's address, so the vector has to live until Send returns, which it
    // does because the handler is called directly.
    std::vector<int> margin_rows = {4};
    Send(5522, 0, reinterpret_cast<intptr_t>(&margin_rows));
    Send(26636, 2);
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 3);
    // Mass 3 has neither an analysis result nor stored findings, so an empty box here proves that
    // the edit of mass 1 did not spill over.
    EXPECT_EQ(Value(Page1()->m_pComboShape), -1);
    Send(26636, 3);
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 1);
    // 23 is the edit; the analysis result for this mass says 22. The edit was not saved, so it can
    // only come from the record kept when the mass was left.
    EXPECT_EQ(Value(Page1()->m_pComboShape), 23);
    EXPECT_EQ(Page1()->m_pComboMargin->GetSelectedValues(), std::vector<int>({28}));
}

TEST_F(BreastMassWindowTest, CategoryColours)
{
    Open();
    struct Case
    {
        int nIndex;
        uint32_t nColour;
    };
    const Case cases[] = {{-1, 0xFFFFFF}, {0, 0xFFFFFF}, {1, 0x4EF449}, {4, 0xF09037},
                          {7, 0xF09037}, {8, 0xFC1717}};
    for (const Case& c : cases)
    {
        Send(3, 0, c.nIndex);
        // Row 0 stands for no category, so index -1 selects row 0 and index 8 selects row 9.
        EXPECT_EQ(m_pWindow->m_pComboAssessment->GetCurSel(), c.nIndex + 1);
        // The cases take both ends of a shared colour: 4 and 7 give the same one, while 8 has its
        // own. No category and index 0 are both white.
        EXPECT_EQ(m_pWindow->GetCategoryTextColour(), c.nColour) << c.nIndex;
    }
}

TEST_F(BreastMassWindowTest, ConfirmWritesEveryVisitedMassOnce)
{
    Open();
    Send(5520, 0, 23);
    Send(26636, 2); // to mass 3
    Send(5521, 0, 25);
    Send(26636, 3); // back to mass 1, which stays displayed
    // Mass 1 already has a record from when it was left, and this edit comes after it. The save
    // has to bring the displayed state into that record first, or the 48 checked below would be
    // missing.
    Send(5530, 2);  // architectural distortion on
    ASSERT_TRUE(m_pWindow->SaveAllMasses());
    const std::string q1 = "Loc=Left;MassNo=1";
    const std::string q3 = "Loc=Left;MassNo=3";
    EXPECT_EQ(Stored(9044, q1), std::to_string(Packed(23, 1)));
    EXPECT_EQ(Stored(9052, q1), "48");
    EXPECT_EQ(Stored(9045, q3), std::to_string(Packed(25, 1)));
    // Mass 3 was visited but its shape was never set: the item is still written, as the empty
    // value 0xFFFF without the edited mark.
    EXPECT_EQ(Stored(9044, q3), std::to_string(Packed(0xFFFF, 0)));
    // The left mass's cleared features write nothing.
    EXPECT_EQ(Stored(9052, q3), "(none)");
    // The service hears of every record, the displayed mass's too.
    std::vector<std::string> vec_flags;
    for (const std::string& str : m_service.vecMessages)
        if (str.rfind("26665 ", 0) == 0)
            vec_flags.push_back(str);
    // Mass 1 was displayed twice and mass 3 once, yet each is reported once. The comparison also
    // fixes the order, mass 1 before mass 3.
    EXPECT_EQ(vec_flags, std::vector<std::string>({"26665 1 1", "26665 1 3"}));
}

TEST_F(BreastMassWindowTest, CancelWritesNothing)
{
    Open();
    Send(5520, 0, 23);
    // Leaving mass 1 puts its edit into a record, so Cancel has something to throw away. The text
    // taken next is expected to be empty, which shows that stepping alone writes nothing.
    Send(26636, 2);
    const std::string str_before = AnalysisRows();
    // Message 1 is Cancel; Confirm is message 0.
    Send(1, 0);
    EXPECT_TRUE(m_pWindow->GetMassRecords().empty());
    EXPECT_FALSE(m_pWindow->IsVisible());
    EXPECT_EQ(AnalysisRows(), str_before);
    EXPECT_EQ(str_before, "");
}

// A service that names no mass: empty labels, no stepping, nothing written.
TEST_F(BreastMassWindowTest, NoServiceNoMass)
{
    // Set before Open, so the window is built without ever learning of a mass. The position, size
    // and mass list must be left empty rather than filled from mass 0.
    m_service.bPresent = false;
    Open();
    EXPECT_STREQ(m_pWindow->m_pLabelPosition->GetCaption(), "");
    EXPECT_STREQ(m_pWindow->m_pLabelSize->GetCaption(), "");
    EXPECT_EQ(m_pWindow->m_pComboMassNum->GetCount(), 0);
    EXPECT_EQ(m_pWindow->m_pComboMassNum->GetWidgetState(), UWidget::STATE_DISABLE);
    EXPECT_EQ(Send(26636, 2), 0);
    EXPECT_EQ(Send(26635, 2), 0);
    // With no mass there is nothing to save, and the answer is false, not an empty success.
    EXPECT_FALSE(m_pWindow->SaveAllMasses());
    EXPECT_EQ(AnalysisRows(), "");
    // Searches the list instead of comparing it whole, since other requests may stand beside this
    // one.
    EXPECT_NE(std::find(m_centre.vecRequests.begin(), m_centre.vecRequests.end(), "disable 150"),
              m_centre.vecRequests.end());
}

TEST_F(BreastMassWindowTest, ConfirmSavesTellsTheServiceAndCloses)
{
    Open();
    // Needed so that the IsVisible check at the end shows a change made by Confirm.
    m_pWindow->Show();
    Send(5520, 0, 21);
    Send(0, 0);
    EXPECT_EQ(Stored(9044, "Loc=Left;MassNo=1"), std::to_string(Packed(21, 1)));
    EXPECT_NE(std::find(m_service.vecMessages.begin(), m_service.vecMessages.end(), "26633 1 0"),
              m_service.vecMessages.end());
    EXPECT_FALSE(m_pWindow->IsVisible());
    // The records are dropped after the save, so a later save could not write these edits again.
    EXPECT_TRUE(m_pWindow->GetMassRecords().empty());
}

// Without a store nothing is written and the save says so.
TEST_F(BreastMassWindowTest, SaveWithoutAStoreFails)
{
    Open();
    // Leaves mass 1, so that there is a record waiting to be written as well as the displayed mass
    // when the store goes away.
    Send(26636, 2);
    DropStore();
    // Has to exist before the save, because it collects the assertions that are raised while the
    // missing store is used.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(m_pWindow->SaveAllMasses());
    EXPECT_FALSE(asserts.Reported().empty());
}

// The feature flags and list questions, and the changes copied to an
// attached touch-panel mirror.
TEST_F(BreastMassWindowTest, FlagsListsAndTheMirror)
{
    Open();
    // The flag messages follow the same pattern as stepping: 9 asks and answers 0 or 1, without
    // changing the flag.
    EXPECT_EQ(Send(5531, 9), 0);
    Send(5531, 2);
    EXPECT_EQ(Send(5531, 9), 1);
    EXPECT_TRUE(Page2()->m_pBtnDuctChanges->IsSelected());
    // Clears the feature flags in one message; both the answer and the button on the second page
    // must follow.
    Send(5538, 0);
    EXPECT_EQ(Send(5531, 9), 0);
    EXPECT_FALSE(Page2()->m_pBtnDuctChanges->IsSelected());
    // Row 3 of the margin list is Indistinct, row 1 Circumscribed.
    EXPECT_EQ(Send(5527, 3, 0), 1);
    EXPECT_EQ(Send(5527, 1, 0), 0);
    EXPECT_EQ(Send(5527, 2, 2), 1) << "skin retraction";
    // -77 is the value Send puts in before the call, so it shows that the handler left the result
    // alone.
    EXPECT_EQ(Send(5527, 1, 5), -77) << "no such list: no answer";

    auto* p_mirror = new UKeenBreastMassTouchPanel(m_Screen.m_pParent, 51, 0, 0);
    m_pWindow->AttachTouchPanel(p_mirror);
    Send(5520, 0, 23);
    UChildMessage request{};
    // This is the request a page's change ends in: the row in WParam and the item code in LParam.
    // The value was set in the window by the message before it; the request is what copies it to
    // the mirror.
    request.Message = 5540;
    request.WParam = 3;
    request.LParam = 9044;
    m_pWindow->HandleChildRequest(&request);
    EXPECT_EQ(p_mirror->m_pShape->GetCurSel(), 3);
    std::vector<int> calc_rows = {2};
    Send(5525, 0, reinterpret_cast<intptr_t>(&calc_rows));
    request.LParam = 9061;
    // WParam still holds 3 from the shape, yet the mirror shows 101, the value of calcification
    // row 2. For a list the selection is taken from the window's findings and not from the
    // request's row.
    m_pWindow->HandleChildRequest(&request);
    EXPECT_EQ(p_mirror->m_pCalcifications->GetSelectedValues(), std::vector<int>({101}));
    Send(5529, 0, 99);
    request.LParam = 9059;
    m_pWindow->HandleChildRequest(&request);
    // 99 is not an elasticity value, so the mirror shows the blank row, again without regard to
    // the 3 left in WParam.
    EXPECT_EQ(p_mirror->m_pElasticity->GetCurSel(), 0);
    // 5541 detaches the mirror (the window no longer owns it).
    Send(5541, 0);
    delete p_mirror;
}

// The form's widgets reach the window's handlers as the user works them: a
// row of the mass list switches the mass, Confirm keeps the edits and tells
// the service.
TEST_F(BreastMassWindowTest, TheFormsWidgetsDriveTheWindow)
{
    Open();
    m_pWindow->Show();
    // What the widgets send is not handled at once; it waits until the window next handles a
    // message. An empty message gives it that turn, so every widget action below needs a take_mail
    // before its result is checked.
    const auto take_mail = [this] {
        UMessage idle{};
        m_pWindow->HandleMessage(&idle);
    };
    ASSERT_EQ(MassRows(), std::vector<std::string>({"MASS 1", "MASS 3", "MASS 7"}));
    // The argument is the row: row 2 is MASS 7, so the window has to translate the row into the
    // mass number.
    m_pWindow->m_pComboMassNum->OnListItemSelected(2);
    take_mail();
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 7);
    m_pWindow->m_pComboMassNum->OnListItemSelected(0);
    take_mail();
    EXPECT_EQ(m_pWindow->GetDisplayedMass(), 1);
    // Masses 1 and 7 were left: one record each.
    EXPECT_EQ(m_pWindow->GetMassRecords().size(), 2U);

    Send(5520, 0, 21);
    // The button's own mouse-up handler is called without an event, so the click takes the same
    // way to the window as the user's, unlike Send, which goes straight to the message handler.
    m_pWindow->m_pBtnSave->NotifyParetnOnMouseLBUp(nullptr);
    take_mail();
    EXPECT_EQ(Stored(9044, "Loc=Left;MassNo=1"), std::to_string(Packed(21, 1)));
    EXPECT_NE(std::find(m_service.vecMessages.begin(), m_service.vecMessages.end(), "26633 1 0"),
              m_service.vecMessages.end());
    EXPECT_FALSE(m_pWindow->IsVisible());
}
