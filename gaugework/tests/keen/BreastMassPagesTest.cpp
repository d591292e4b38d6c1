// The feature area of the breast mass window and its two pages: the forms
// their creators build (names, kinds and rectangles), Next and Previous at
// both ends, the pages' change requests with the item codes, and the area
// passing them on to the window.

#include "BreastMassFormCreators.h"
#include "KeenScreenFixture.h"

#include "UButton.h"
#include "UChildMessage.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "ULabel.h"
#include "UPanelCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each test builds the feature area under the recording parent m_pParent with MakeArea and then
// works its buttons and pages by calling HandleChildMessage directly. A page answers a combo box's
// mail with a request, the area passes that on, and Requests reads it from the parent's event
// list. The forms come from the creators held in m_Creators, which have to exist before MakeArea
// runs. GoogleTest makes a new fixture for each test, so the creators, the parent and the recorded
// events are not carried from one test to the next.
class BreastMassPagesTest : public keen_test::ScreenFixture
{
protected:
    keen_test::BreastMassFormCreators m_Creators{false};

    UKeenBreastMassWindowBG* MakeArea()
    {
        // The id 77 comes back as childId in PagesReportChangesWithTheItemCode, where it proves
        // that the area and not the page was the sender. The size 326 x 580 differs on purpose
        // from the 320 x 575 that the form test expects, so a form that failed to set the size
        // would be noticed.
        auto* p_area = new UKeenBreastMassWindowBG(m_pParent, 77, 0, 210, 326, 580);
        p_area->Show();
        return p_area;
    }
    struct Expected
    {
        std::string strName;
        int nX, nY, nW, nH;
    };
    // The helper returns void because ASSERT_NE leaves the function with a plain return. That ends
    // only the helper: the calling test records the failure and goes on with its own next line.
    static void ExpectAt(UWidget* p_widget, const Expected& e)
    {
        ASSERT_NE(p_widget, nullptr) << e.strName;
        EXPECT_EQ(std::string(p_widget->GetGraphObjectName().CStr()), e.strName);
        UPoint at;
        p_widget->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), e.nX) << e.strName;
        EXPECT_EQ(at.GetY(), e.nY) << e.strName;
        EXPECT_EQ(p_widget->GetWidth(), e.nW) << e.strName;
        EXPECT_EQ(p_widget->GetHeight(), e.nH) << e.strName;
    }
    // Every state other than STATE_DISABLE counts as enabled, so the check does not depend on
    // which of the other states the button is in.
    static bool Enabled(UWidget* p_widget) { return p_widget->GetWidgetState() != UWidget::STATE_DISABLE; }
    // The requests that reached the window (the recording parent).
    std::vector<RecordingParentWidget::Event> Requests()
    {
        // Filters on both the kind and the request id, so other events the parent recorded are not
        // counted. A test that expects no request can therefore still pass while unrelated events
        // arrive.
        std::vector<RecordingParentWidget::Event> vec;
        for (const RecordingParentWidget::Event& e : m_pParent->m_Events)
            if (e.kind == RecordingParentWidget::Request && e.id == UKeenBreastMassWindowBG::REQ_FINDING_CHANGED)
                vec.push_back(e);
        // Empties the whole recording, including the events the filter passed over. Each call thus
        // returns only the requests since the previous call, and calling it twice in a row gives
        // an empty second list.
        m_pParent->Clear();
        return vec;
    }
};

UChildMessage Mail(int n_child, int n_message, short n_wparam)
{
    // Only the sender, the message number and the row are set. The mail carries no item code, so
    // the code a test later finds in the request's lParam must have been added by the page.
    UChildMessage mail{};
    mail.ChildId = n_child;
    mail.Message = n_message;
    mail.WParam = n_wparam;
    return mail;
}
} // namespace

TEST_F(BreastMassPagesTest, FormsHaveTheirWidgetsAtTheirRectangles)
{
    UKeenBreastMassWindowBG* p_area = MakeArea();
    // MakeArea asked for 326 x 580; 320 x 575 is the size from the form, which wins over the
    // constructor's rectangle.
    EXPECT_EQ(p_area->GetWidth(), 320);
    EXPECT_EQ(p_area->GetHeight(), 575);
    ExpectAt(p_area->m_pBackground, {"widget_BackGround", 0, 0, 311, 571});
    ExpectAt(p_area->m_pBtnNext, {"BtnNext", 170, 530, 130, 30});
    ExpectAt(p_area->m_pBtnPrevious, {"BtnPrevious", 30, 530, 130, 30});
    EXPECT_STREQ(p_area->m_pBtnNext->GetCaption(), "Next");
    EXPECT_STREQ(p_area->m_pBtnPrevious->GetCaption(), "Previous");

    UKeenBreastMassWindowPage1* p1 = p_area->GetFirstPage();
    ASSERT_NE(p1, nullptr);
    // The page hangs on the background widget, not directly on the area, so its position counts
    // from the background.
    EXPECT_EQ(p1->Parent(), p_area->m_pBackground);
    // The page's own form makes it 326 x 511.
    EXPECT_EQ(std::string(p1->GetGraphObjectName().CStr()), "firstpage");
    EXPECT_EQ(p1->GetWidth(), 326);
    EXPECT_EQ(p1->GetHeight(), 511);
    // Both pages use the names BgWidget and WidgetMassAnalyze, so a name alone does not tell which
    // page a widget belongs to. The checks therefore start from the page's member pointers.
    ExpectAt(p1->m_pBgWidget, {"BgWidget", 0, 0, 320, 511});
    ExpectAt(p1->m_pAnalyzeArea, {"WidgetMassAnalyze", 0, 0, 320, 511});
    // Each label is followed by its combo box 30 lower. A 35 high box leaves 15 before the next
    // label: 30 + 35 + 15 = 80. The margin list is 60 high and leaves 20: 190 + 60 + 20 = 270.
    // Changing one height means moving every row below it.
    const std::vector<std::pair<UWidget*, Expected>> page1 = {
        {p1->m_pLabelShape, {"LabelShape", 4, 0, 291, 30}},
        {p1->m_pComboShape, {"ComboShape", 4, 30, 301, 35}},
        {p1->m_pLabelOrientation, {"LabelOrientation", 4, 80, 291, 30}},
        {p1->m_pComboOrientation, {"ComboOrientation", 4, 110, 301, 35}},
        {p1->m_pLabelMargin, {"LabelMargin", 4, 160, 291, 30}},
        {p1->m_pComboMargin, {"ComboMargin", 4, 190, 301, 60}},
        {p1->m_pLabelEchoPattern, {"LabelEchoPattern", 4, 270, 291, 30}},
        {p1->m_pComboEchoPattern, {"ComboEchoPattern", 4, 300, 301, 35}},
        {p1->m_pLabelPosteriorFeatures, {"LabelPosteriorFeatures", 4, 350, 291, 30}},
        {p1->m_pComboPosteriorFeatures, {"ComboPosteriorFeatures", 4, 380, 301, 35}},
        {p1->m_pLabelCalcifications, {"LabelCalcifications", 4, 430, 291, 30}},
        {p1->m_pComboCalcifications, {"ComboCalcifications", 4, 460, 301, 35}},
    };
    for (const auto& w : page1)
    {
        ExpectAt(w.first, w.second);
        // BgWidget and WidgetMassAnalyze start at the same point, so a widget hung on the wrong
        // one would still report the right rectangle. Only the parent check tells them apart.
        EXPECT_EQ(w.first->Parent(), p1->m_pAnalyzeArea) << w.second.strName;
    }
    EXPECT_STREQ(p1->m_pLabelEchoPattern->GetCaption(), "Echo Pattern");

    UKeenBreastMassWindowPage2* p2 = p_area->GetSecondPage();
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(std::string(p2->GetGraphObjectName().CStr()), "secondpage");
    EXPECT_EQ(p2->GetWidth(), 320);
    EXPECT_EQ(p2->GetHeight(), 520);
    // Both containers start at y 10 here, while those of the first page start at 0; their heights
    // differ too, 491 against 481.
    ExpectAt(p2->m_pBgWidget, {"BgWidget", 0, 10, 320, 491});
    ExpectAt(p2->m_pAnalyzeArea, {"WidgetMassAnalyze", 0, 10, 320, 481});
    // The names are compared letter by letter, with their uneven capitals. The elasticity label is
    // named Labelassessment, which is why its caption is checked separately below the loop.
    const std::vector<std::pair<UWidget*, Expected>> page2 = {
        {p2->m_pLabelAssociatedFeatures, {"LabelAssociatedfeatures", 4, 10, 291, 30}},
        {p2->m_pBtnArchitectural, {"widgetarchitectural", 4, 50, 301, 41}},
        {p2->m_pBtnDuctChanges, {"widgetductchanges", 4, 100, 301, 41}},
        {p2->m_pBtnEdema, {"widgetedema", 4, 150, 301, 41}},
        {p2->m_pLabelSkinChanges, {"Labelskinchanges", 4, 210, 291, 30}},
        {p2->m_pComboSkinChanges, {"ComboSkinchanges", 4, 240, 301, 60}},
        {p2->m_pLabelVascularity, {"LabelVascularity", 4, 310, 291, 30}},
        {p2->m_pComboVascularity, {"Combovascularity", 4, 340, 301, 35}},
        {p2->m_pLabelElasticity, {"Labelassessment", 4, 390, 291, 30}},
        {p2->m_pComboElasticity, {"Comboelasticity", 4, 420, 301, 35}},
    };
    for (const auto& w : page2)
    {
        ExpectAt(w.first, w.second);
        EXPECT_EQ(w.first->Parent(), p2->m_pAnalyzeArea) << w.second.strName;
    }
    EXPECT_STREQ(p2->m_pLabelElasticity->GetCaption(), "Elasticity assessment");
    // The multi-choice lists are the findings combo box.
    EXPECT_NE(dynamic_cast<UKeenBreastMassComboBox*>(p1->m_pComboMargin), nullptr);
    // The members are used elsewhere as ordinary combo boxes; the cast yields null if the creator
    // built the plain kind, which has no place for several selected rows.
    EXPECT_NE(dynamic_cast<UKeenBreastMassComboBox*>(p2->m_pComboSkinChanges), nullptr);
}

TEST_F(BreastMassPagesTest, NextAndPreviousStopAtTheEnds)
{
    UKeenBreastMassWindowBG* p_area = MakeArea();
    // The page checks below need ShowPage as well as the Show in MakeArea, since they ask for
    // IsVisible and not only for GetCanBeVisible.
    p_area->ShowPage();
    UKeenBreastMassWindowPage1* p1 = p_area->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = p_area->GetSecondPage();
    // Checks the index, both visibility flags of both pages and both buttons together, so a step
    // that updates only some of them fails. With n_index 0 the first page shows and only Next is
    // enabled; with 1 it is the other way round. A failure is reported at a line in this lambda,
    // so the printed index is the hint to which call it was.
    const auto expect_page = [&](int n_index) {
        EXPECT_EQ(p_area->GetPageIndex(), n_index);
        EXPECT_EQ(p1->IsVisible(), n_index == 0);
        EXPECT_EQ(p1->GetCanBeVisible(), n_index == 0);
        EXPECT_EQ(p2->IsVisible(), n_index == 1);
        EXPECT_EQ(p2->GetCanBeVisible(), n_index == 1);
        EXPECT_EQ(Enabled(p_area->m_pBtnNext), n_index == 0);
        EXPECT_EQ(Enabled(p_area->m_pBtnPrevious), n_index == 1);
    };
    expect_page(0);
    // Previous on page 1 changes nothing.
    UChildMessage previous =
        Mail(p_area->m_pBtnPrevious->GetId(), UKeenBreastMassWindowBG::MAIL_BUTTON_PRESSED, 0);
    // The mail goes straight to the handler although the Previous button is disabled at this
    // point. What is tested is the area's own limit at the first page, not the button's refusal to
    // be pressed.
    p_area->HandleChildMessage(&previous);
    expect_page(0);
    UChildMessage next = Mail(p_area->m_pBtnNext->GetId(), UKeenBreastMassWindowBG::MAIL_BUTTON_PRESSED, 0);
    p_area->HandleChildMessage(&next);
    expect_page(1);
    // Next on page 2 changes nothing.
    p_area->HandleChildMessage(&next);
    // The same message object is sent a second time; a handler that only counted up would now
    // stand at index 2.
    expect_page(1);
    p_area->HandleChildMessage(&previous);
    expect_page(0);
}

// A change of a page's combo box reaches the window as request 5540 with
// the row and the finding's item code; the associated-feature buttons and
// other mail do not.
TEST_F(BreastMassPagesTest, PagesReportChangesWithTheItemCode)
{
    UKeenBreastMassWindowBG* p_area = MakeArea();
    UKeenBreastMassWindowPage1* p1 = p_area->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = p_area->GetSecondPage();
    // Drops whatever the parent recorded while the forms were built, so the first case starts from
    // an empty list.
    m_pParent->Clear();
    struct Case
    {
        UWidget* pPage;
        UWidget* pSender;
        short nRow;
        // Expected lParam of the request; it also labels a failing case. The ignored cases expect
        // no request, so they leave it 0 and are labelled by the sender's name.
        int nCode;
    };
    // The codes do not follow the order of the boxes: after 9048 the first page jumps to 9061, and
    // vascularity with 9062 stands before elasticity with 9059. A code can therefore not be worked
    // out from a box's place. The calcifications case uses row 0, which shows that choosing the
    // first row is reported like any other.
    const Case cases[] = {{p1, p1->m_pComboShape, 2, 9044},
                          {p1, p1->m_pComboOrientation, 1, 9045},
                          {p1, p1->m_pComboMargin, 5, 9046},
                          {p1, p1->m_pComboEchoPattern, 6, 9047},
                          {p1, p1->m_pComboPosteriorFeatures, 3, 9048},
                          {p1, p1->m_pComboCalcifications, 0, 9061},
                          {p2, p2->m_pComboSkinChanges, 2, 9054},
                          {p2, p2->m_pComboVascularity, 1, 9062},
                          {p2, p2->m_pComboElasticity, 3, 9059}};
    for (const Case& c : cases)
    {
        ASSERT_NE(c.pSender, nullptr) << c.nCode;
        // The first page's constant serves for the second page's boxes too, so both pages have to
        // answer to the same message number.
        UChildMessage mail = Mail(c.pSender->GetId(), UKeenBreastMassWindowPage1::MAIL_SELECTION_CHANGED, c.nRow);
        c.pPage->HandleChildMessage(&mail);
        const std::vector<RecordingParentWidget::Event> requests = Requests();
        // Has to stop the test on a wrong count, because requests[0] on an empty vector is
        // undefined.
        ASSERT_EQ(requests.size(), 1U) << c.nCode;
        EXPECT_EQ(requests[0].wParam, c.nRow);
        EXPECT_EQ(requests[0].lParam, c.nCode);
        EXPECT_EQ(requests[0].childId, 77) << "sent on by the feature area";
    }
    // A combo of the other page, a feature button, a label, or an item code
    // used as an id: no request.
    const Case ignored[] = {{p1, p2->m_pComboSkinChanges, 1, 0},
                            {p2, p1->m_pComboShape, 1, 0},
                            {p2, p2->m_pBtnArchitectural, 0, 0},
                            {p1, p1->m_pLabelShape, 0, 0}};
    for (const Case& c : ignored)
    {
        UChildMessage mail = Mail(c.pSender->GetId(), UKeenBreastMassWindowPage1::MAIL_SELECTION_CHANGED, c.nRow);
        c.pPage->HandleChildMessage(&mail);
        EXPECT_TRUE(Requests().empty()) << c.pSender->GetGraphObjectName().CStr();
    }
    // 9044 belongs to the first page and 9054 to the second, and each is sent to both. Pages must
    // recognise a sender by its widget id; one that compared the id with item codes would answer
    // here.
    for (int n_code : {9044, 9054})
    {
        UChildMessage mail = Mail(n_code, UKeenBreastMassWindowPage1::MAIL_SELECTION_CHANGED, 1);
        p1->HandleChildMessage(&mail);
        p2->HandleChildMessage(&mail);
        EXPECT_TRUE(Requests().empty()) << n_code;
    }
    // The sender is a box the page does listen to, so only the message number can be the reason
    // for the silence.
    UChildMessage other = Mail(p1->m_pComboShape->GetId(), 0x1002011, 0);
    p1->HandleChildMessage(&other);
    EXPECT_TRUE(Requests().empty());
}

// Without creators the classes build nothing.
TEST_F(BreastMassPagesTest, NoCreatorNoForm)
{
    // The pointers are static and are read while the area is built, so they have to be null before
    // MakeArea is called.
    UKeenBreastMassWindowBG::m_pViewCreator = nullptr;
    UKeenBreastMassWindowPage1::m_pViewCreator = nullptr;
    UKeenBreastMassWindowBG* p_area = MakeArea();
    EXPECT_EQ(p_area->m_pBtnNext, nullptr);
    EXPECT_EQ(p_area->GetFirstPage(), nullptr);
    // There is no page to show; the call only has to return without touching the null pages.
    p_area->ShowPage();
    // The area made no page, so one is built directly to test its own null creator. It keeps the
    // width of 100 it was given, where the form would have made it 326.
    auto* p1 = new UKeenBreastMassWindowPage1(m_pParent, 3, 0, 0, 100, 100);
    EXPECT_EQ(p1->m_pComboShape, nullptr);
    EXPECT_EQ(p1->GetWidth(), 100);
}
