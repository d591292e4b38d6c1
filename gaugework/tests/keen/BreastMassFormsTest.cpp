// The four forms of the breast mass window built through their real
// classes by their real creators: each against its golden listing, every
// widget under a new local id, the builders' members, the first page shown
// after construction, Next and Previous pressed at both ends, and a choice
// in any feature combo box travelling up to the window as request 5540
// with the chosen row and the combo box's item code.

#include "BreastMassFormCreators.h"
#include "KeenScreenFixture.h"
#include "ThyroidFormCheck.h"

#include "ScopedAssertRecorder.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UCmdTouchPadButton.h"
#include "UComboBox.h"
#include "UID.h"
#include "UKeenBreastMassComboBox.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowBG_UIBuilder.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage1_UIBuilder.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UKeenBreastMassWindowPage2_UIBuilder.h"
#include "UKeenBreastMassWindow_UIBuilder.h"
#include "ULabel.h"
#include "UMeasFormMessages.h"
#include "UMessage.h"
#include "UPanelCtrl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The window with the requests that reach it recorded, and its appended
// handlers within reach.
class WindowProbe : public UKeenBreastMassWindow
{
public:
    WindowProbe() : UKeenBreastMassWindow(nullptr) {}
    void HandleChildRequest(UChildMessage* p_request) override
    {
        if (p_request != nullptr && p_request->Message == UKeenBreastMassWindowBG::REQ_FINDING_CHANGED)
            vecFindings.emplace_back(p_request->WParam, p_request->LParam);
        UKeenBreastMassWindow::HandleChildRequest(p_request);
    }
    bool Taken(UChildMessage mail) { return OnHandlerChildMsg(&mail); }
    // (row, item code) of each request 5540.
    std::vector<std::pair<int, long long>> vecFindings;
};

// Every named graphic object below the root, each after its parent.
void CollectNamed(UObjectData* p_parent, std::vector<UGraphObject*>& vec)
{
    if (!p_parent->HasChildren())
        return;
    UObjectData* p_first = p_parent->LastChild();
    UObjectData* p_child = p_first;
    do
    {
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
            if (!form_dump::NameOf(p_graph).empty())
                vec.push_back(p_graph);
        CollectNamed(p_child, vec);
        p_child = p_child->Previous();
    } while (p_child != nullptr && p_child != p_first);
}

bool Enabled(UWidget* p_widget) { return p_widget->GetWidgetState() != UWidget::STATE_DISABLE; }

class BreastMassFormsTest : public keen_test::ScreenFixture
{
protected:
    keen_test::BreastMassFormCreators m_Creators;

    void TearDown() override
    {
        delete m_pWindow;
        m_pWindow = nullptr;
        ScreenFixture::TearDown();
    }
    WindowProbe* Open()
    {
        m_pWindow = new WindowProbe();
        return m_pWindow;
    }
    // The mail queued in the window's tree, handled as a pass of the loop
    // would.
    void TakeMail()
    {
        UMessage idle{};
        m_pWindow->HandleMessage(&idle);
    }
    void Press(UButton* p_button)
    {
        ASSERT_NE(p_button, nullptr);
        p_button->NotifyParetnOnMouseLBUp(nullptr);
        TakeMail();
    }
    UKeenBreastMassWindowBG* Features() { return m_pWindow->m_pFeatures; }

    WindowProbe* m_pWindow = nullptr;
};
} // namespace

TEST_F(BreastMassFormsTest, EachFormMatchesItsGoldenListing)
{
    Open();
    ASSERT_NE(Features(), nullptr);
    auto* p_window_builder = dynamic_cast<UKeenBreastMassWindow_UIBuilder*>(m_pWindow->GetUIBuilder());
    ASSERT_NE(p_window_builder, nullptr);
    EXPECT_EQ(p_window_builder->m_pForm, m_pWindow);
    EXPECT_EQ(p_window_builder->m_nScreenSizeIndex, 0);
    EXPECT_EQ(p_window_builder->m_pCtrlFactory, &m_Factory);
    EXPECT_EQ(m_pWindow->GetWidth(), 326);
    EXPECT_EQ(m_pWindow->GetHeight(), 915);
    // The window's listing holds the nested forms below "widgetfeatures".
    keen_test::ExpectGolden(m_pWindow, "UKeenBreastMassWindow");

    UKeenBreastMassWindowBG* p_area = Features();
    auto* p_area_builder = dynamic_cast<UKeenBreastMassWindowBG_UIBuilder*>(p_area->GetUIBuilder());
    ASSERT_NE(p_area_builder, nullptr);
    EXPECT_EQ(p_area_builder->m_pForm, p_area);
    EXPECT_EQ(p_area->GetWidth(), 320);
    EXPECT_EQ(p_area->GetHeight(), 575);
    keen_test::ExpectGolden(p_area, "UKeenBreastMassWindowBG");

    UKeenBreastMassWindowPage1* p1 = p_area->GetFirstPage();
    ASSERT_NE(p1, nullptr);
    auto* p1_builder = dynamic_cast<UKeenBreastMassWindowPage1_UIBuilder*>(p1->GetUIBuilder());
    ASSERT_NE(p1_builder, nullptr);
    EXPECT_EQ(p1_builder->m_pForm, p1);
    EXPECT_EQ(p1->GetWidth(), 326);
    EXPECT_EQ(p1->GetHeight(), 511);
    keen_test::ExpectGolden(p1, "UKeenBreastMassWindowPage1");

    UKeenBreastMassWindowPage2* p2 = p_area->GetSecondPage();
    ASSERT_NE(p2, nullptr);
    auto* p2_builder = dynamic_cast<UKeenBreastMassWindowPage2_UIBuilder*>(p2->GetUIBuilder());
    ASSERT_NE(p2_builder, nullptr);
    EXPECT_EQ(p2_builder->m_pForm, p2);
    EXPECT_EQ(p2->GetWidth(), 320);
    EXPECT_EQ(p2->GetHeight(), 520);
    keen_test::ExpectGolden(p2, "UKeenBreastMassWindowPage2");
}

// Every named widget of the four forms takes a new local id of its own,
// which the id registry holds reserved.
TEST_F(BreastMassFormsTest, EveryWidgetHasANewRegisteredLocalId)
{
    Open();
    std::vector<UGraphObject*> vec_widgets;
    CollectNamed(m_pWindow, vec_widgets);
    // 14 widgets of the window, 5 of the feature area, 14 and 12 of the
    // pages.
    EXPECT_EQ(vec_widgets.size(), 45U);
    std::set<int> set_ids;
    for (UGraphObject* p_widget : vec_widgets)
    {
        const std::string str_name = form_dump::NameOf(p_widget);
        const int n_id = p_widget->GetId();
        EXPECT_GE(n_id, 0xC000) << str_name;
        EXPECT_LE(n_id, 0xFFFF) << str_name;
        EXPECT_TRUE(set_ids.insert(n_id).second) << str_name << " shares its id";
        EXPECT_TRUE(UID::GetInstance()->Exist(n_id)) << str_name;
    }
}

// Each builder holds the widgets its own form made, and the form keeps
// the same ones; the window reaches the pages only through the feature
// area.
TEST_F(BreastMassFormsTest, BuildersHoldTheirOwnFormsWidgets)
{
    Open();
    auto* w = dynamic_cast<UKeenBreastMassWindow_UIBuilder*>(m_pWindow->GetUIBuilder());
    ASSERT_NE(w, nullptr);
    const std::vector<std::pair<UGraphObject*, UGraphObject*>> window_rows = {
        {w->m_pBgWidget, m_pWindow->m_pBgWidget},
        {w->m_pWidgetMassAnalyze, m_pWindow->m_pAnalysisArea},
        {w->m_pComboMassNum, m_pWindow->m_pComboMassNum},
        {w->m_pComboAssessment, m_pWindow->m_pComboAssessment},
        {w->m_pLabelAssessment, m_pWindow->m_pLabelAssessment},
        {w->m_pBtnSave, m_pWindow->m_pBtnSave},
        {w->m_pBtnCancel, m_pWindow->m_pBtnCancel},
        {w->m_pLabelOrientation, m_pWindow->m_pLabelPosition},
        {w->m_pLabelMassSize, m_pWindow->m_pLabelSize},
        {w->m_pWidgetFeatures, m_pWindow->m_pFeatures},
        {w->m_pLabelPossibly, m_pWindow->m_pLabelPossibly},
        {w->m_pLabelPossiblyValue, m_pWindow->m_pLabelPossiblyValue},
        {w->m_pRightBreast, m_pWindow->m_pBtnRight},
        {w->m_pLeftBreast, m_pWindow->m_pBtnLeft},
    };
    for (const auto& [p_builders, p_forms] : window_rows)
    {
        ASSERT_NE(p_builders, nullptr);
        EXPECT_EQ(p_builders, p_forms) << form_dump::NameOf(p_builders);
    }
    // The names are unique within a form only: the first page has a
    // "LabelOrientation" of its own.
    EXPECT_EQ(w->m_pLabelOrientation->Parent(), w->m_pWidgetMassAnalyze);
    EXPECT_NE(w->m_pLabelOrientation, Features()->GetFirstPage()->m_pLabelOrientation);
    EXPECT_EQ(w->m_pRightBreast->Parent(), w->m_pBgWidget);
    EXPECT_EQ(w->m_pComboMassNum->Parent(), w->m_pWidgetMassAnalyze);

    auto* a = dynamic_cast<UKeenBreastMassWindowBG_UIBuilder*>(Features()->GetUIBuilder());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_pBackGround, Features()->m_pBackground);
    EXPECT_EQ(a->m_pBtnNext, Features()->m_pBtnNext);
    EXPECT_EQ(a->m_pBtnPrevious, Features()->m_pBtnPrevious);
    EXPECT_EQ(a->m_pFirstPage, Features()->GetFirstPage());
    EXPECT_EQ(a->m_pSecondPage, Features()->GetSecondPage());
    for (UGraphObject* p_child : {static_cast<UGraphObject*>(a->m_pBtnNext),
                                  static_cast<UGraphObject*>(a->m_pBtnPrevious),
                                  static_cast<UGraphObject*>(a->m_pFirstPage),
                                  static_cast<UGraphObject*>(a->m_pSecondPage)})
        EXPECT_EQ(p_child->Parent(), a->m_pBackGround) << form_dump::NameOf(p_child);

    UKeenBreastMassWindowPage1* p1 = Features()->GetFirstPage();
    auto* b1 = dynamic_cast<UKeenBreastMassWindowPage1_UIBuilder*>(p1->GetUIBuilder());
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->m_pComboShape, p1->m_pComboShape);
    EXPECT_EQ(b1->m_pComboMargin, p1->m_pComboMargin);
    EXPECT_EQ(b1->m_pComboCalcifications, p1->m_pComboCalcifications);
    EXPECT_EQ(b1->m_pLabelPosteriorFeatures, p1->m_pLabelPosteriorFeatures);
    UKeenBreastMassWindowPage2* p2 = Features()->GetSecondPage();
    auto* b2 = dynamic_cast<UKeenBreastMassWindowPage2_UIBuilder*>(p2->GetUIBuilder());
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->m_pComboSkinChanges, p2->m_pComboSkinChanges);
    EXPECT_EQ(b2->m_pLabelAssessment, p2->m_pLabelElasticity);
    EXPECT_EQ(b2->m_pWidgetArchitectural, p2->m_pBtnArchitectural);
    EXPECT_EQ(b2->m_pWidgetEdema, p2->m_pBtnEdema);
    EXPECT_EQ(b2->m_pWidgetDuctChanges, p2->m_pBtnDuctChanges);
    // The multiple-choice lists are the findings combo box, the others the
    // factory's.
    for (UComboBox* p_combo : {p1->m_pComboShape, p1->m_pComboOrientation, p1->m_pComboEchoPattern,
                               p1->m_pComboPosteriorFeatures, p2->m_pComboVascularity, p2->m_pComboElasticity,
                               m_pWindow->m_pComboMassNum, m_pWindow->m_pComboAssessment})
    {
        ASSERT_NE(p_combo, nullptr);
        EXPECT_EQ(dynamic_cast<UKeenBreastMassComboBox*>(p_combo), nullptr) << form_dump::NameOf(p_combo);
    }
}

TEST_F(BreastMassFormsTest, AfterConstructionTheFirstPageShows)
{
    Open();
    UKeenBreastMassWindowBG* p_area = Features();
    ASSERT_NE(p_area, nullptr);
    EXPECT_EQ(p_area->GetPageIndex(), 0);
    EXPECT_TRUE(p_area->GetFirstPage()->GetCanBeVisible());
    EXPECT_FALSE(p_area->GetSecondPage()->GetCanBeVisible());
    EXPECT_FALSE(Enabled(p_area->m_pBtnPrevious));
    EXPECT_TRUE(Enabled(p_area->m_pBtnNext));
    EXPECT_TRUE(p_area->GetTransparentToParent());
}

// Presses of the real buttons, mailed up and handled by the feature area.
TEST_F(BreastMassFormsTest, NextAndPreviousPressesStopAtTheEnds)
{
    Open();
    UKeenBreastMassWindowBG* p_area = Features();
    const auto expect_page = [&](int n_index) {
        EXPECT_EQ(p_area->GetPageIndex(), n_index);
        EXPECT_EQ(p_area->GetFirstPage()->GetCanBeVisible(), n_index == 0);
        EXPECT_EQ(p_area->GetSecondPage()->GetCanBeVisible(), n_index == 1);
        EXPECT_EQ(Enabled(p_area->m_pBtnNext), n_index == 0);
        EXPECT_EQ(Enabled(p_area->m_pBtnPrevious), n_index == 1);
    };
    // A disabled button takes no presses from the user, but its mail is
    // still handled: the index stops by itself.
    Press(p_area->m_pBtnPrevious);
    {
        SCOPED_TRACE("Previous on the first page");
        expect_page(0);
    }
    Press(p_area->m_pBtnNext);
    {
        SCOPED_TRACE("Next once");
        expect_page(1);
    }
    Press(p_area->m_pBtnNext);
    {
        SCOPED_TRACE("Next twice");
        expect_page(1);
    }
    Press(p_area->m_pBtnPrevious);
    {
        SCOPED_TRACE("Previous back");
        expect_page(0);
    }
    // A press of another button of the area's tree turns no page.
    p_area->GetSecondPage()->m_pBtnEdema->MailToParent(MSG_BUTTON_CLICKED, 0, 0);
    TakeMail();
    expect_page(0);
}

// A choice in each feature combo box of either page reaches the window
// once, as request 5540 with the row and the combo box's item code.
TEST_F(BreastMassFormsTest, AFeatureChoiceReachesTheWindowWithItsItemCode)
{
    Open();
    UKeenBreastMassWindowPage1* p1 = Features()->GetFirstPage();
    UKeenBreastMassWindowPage2* p2 = Features()->GetSecondPage();
    struct Case
    {
        UComboBox* pCombo;
        int nRow;
        long long nCode;
    };
    const Case cases[] = {{p1->m_pComboShape, 2, 9044},
                          {p1->m_pComboOrientation, 1, 9045},
                          {p1->m_pComboMargin, 4, 9046},
                          {p1->m_pComboEchoPattern, 3, 9047},
                          {p1->m_pComboPosteriorFeatures, 1, 9048},
                          {p1->m_pComboCalcifications, 2, 9061},
                          {p2->m_pComboSkinChanges, 1, 9054},
                          {p2->m_pComboVascularity, 3, 9062},
                          {p2->m_pComboElasticity, 2, 9059}};
    for (const Case& c : cases)
    {
        ASSERT_NE(c.pCombo, nullptr) << c.nCode;
        SCOPED_TRACE(form_dump::NameOf(c.pCombo));
        m_pWindow->vecFindings.clear();
        if (dynamic_cast<UKeenBreastMassComboBox*>(c.pCombo) != nullptr)
        {
            // The mail a click on a row of an open multiple-choice list
            // sends.
            c.pCombo->MailToParent(MSG_COMBO_SELECTION_CHANGED, static_cast<short>(c.nRow), 0);
        }
        else
        {
            c.pCombo->Clear();
            for (const char* sz_row : {"a", "b", "c", "d"})
                c.pCombo->InsertString(sz_row, -1, 0);
            c.pCombo->OnListItemSelected(c.nRow);
        }
        TakeMail();
        EXPECT_EQ(m_pWindow->vecFindings, (std::vector<std::pair<int, long long>>{{c.nRow, c.nCode}}));
    }
    // Other mail of the pages' widgets asks nothing of the window.
    m_pWindow->vecFindings.clear();
    p2->m_pBtnArchitectural->MailToParent(MSG_COMBO_SELECTION_CHANGED, 1, 0);
    p1->m_pComboShape->MailToParent(MSG_BUTTON_CLICKED, 0, 0);
    p1->m_pLabelShape->MailToParent(MSG_COMBO_SELECTION_CHANGED, 1, 0);
    TakeMail();
    EXPECT_TRUE(m_pWindow->vecFindings.empty());
}

// The window's handlers are bound to its own widgets' ids and messages, and
// to nothing else; the assessment choice colours its label.
TEST_F(BreastMassFormsTest, TheWindowsHandlersAreBoundToItsWidgets)
{
    Open();
    struct Case
    {
        UWidget* pWidget;
        int nMessage;
    };
    const Case bound[] = {{m_pWindow->m_pComboMassNum, MSG_COMBO_SELECTION_CHANGED},
                          {m_pWindow->m_pComboAssessment, MSG_COMBO_SELECTION_CHANGED},
                          {m_pWindow->m_pBtnSave, MSG_BUTTON_CLICKED},
                          {m_pWindow->m_pBtnCancel, MSG_BUTTON_CLICKED}};
    for (const Case& c : bound)
        EXPECT_TRUE(m_pWindow->Taken(UChildMessage{c.pWidget->GetId(), c.nMessage, 0, 0, 0}))
            << form_dump::NameOf(c.pWidget);
    const Case unbound[] = {{m_pWindow->m_pComboMassNum, MSG_BUTTON_CLICKED},
                            {m_pWindow->m_pBtnSave, MSG_COMBO_SELECTION_CHANGED},
                            {m_pWindow->m_pBtnLeft, MSG_BUTTON_CLICKED},
                            {m_pWindow->m_pBtnRight, MSG_BUTTON_CLICKED},
                            {m_pWindow->m_pLabelAssessment, MSG_COMBO_SELECTION_CHANGED},
                            {m_pWindow->m_pFeatures, MSG_BUTTON_CLICKED}};
    for (const Case& c : unbound)
        EXPECT_FALSE(m_pWindow->Taken(UChildMessage{c.pWidget->GetId(), c.nMessage, 0, 0, 0}))
            << form_dump::NameOf(c.pWidget);

    UComboBox* p_assessment = m_pWindow->m_pComboAssessment;
    p_assessment->Clear();
    for (const char* sz_row : {"", "0", "1", "2"})
        p_assessment->InsertString(sz_row, -1, 0);
    p_assessment->OnListItemSelected(2);
    TakeMail();
    EXPECT_EQ(m_pWindow->GetCategoryTextColour(), UKeenBreastMassWindow::CategoryColour(2));
    EXPECT_NE(UKeenBreastMassWindow::CategoryColour(2), UKeenBreastMassWindow::CategoryColour(0));
    p_assessment->OnListItemSelected(0);
    TakeMail();
    EXPECT_EQ(m_pWindow->GetCategoryTextColour(), UKeenBreastMassWindow::CategoryColour(0));

    // Cancel hides the window.
    m_pWindow->Show();
    ASSERT_TRUE(m_pWindow->IsVisible());
    Press(m_pWindow->m_pBtnCancel);
    EXPECT_FALSE(m_pWindow->IsVisible());
}

// A creator handed an object of another class reports it and builds
// nothing into it.
TEST_F(BreastMassFormsTest, ACreatorLeavesAnotherClassAlone)
{
    const std::vector<std::pair<const char*, UMeasPresetPageTools::ViewCreator>> creators = {
        {"UKeenBreastMassWindow_UIBuilder", &UKeenBreastMassWindow_UIBuilder::Create},
        {"UKeenBreastMassWindowBG_UIBuilder", &UKeenBreastMassWindowBG_UIBuilder::Create},
        {"UKeenBreastMassWindowPage1_UIBuilder", &UKeenBreastMassWindowPage1_UIBuilder::Create},
        {"UKeenBreastMassWindowPage2_UIBuilder", &UKeenBreastMassWindowPage2_UIBuilder::Create},
    };
    for (const auto& [sz_builder, p_create] : creators)
    {
        auto* p_other = new UWidget(m_pParent, 0, 0, 0, 50, 50);
        ScopedAssertRecorder asserts;
        p_create(p_other);
        EXPECT_EQ(asserts.Reported().size(), 1U) << sz_builder;
        EXPECT_EQ(p_other->GetUIBuilder(), nullptr) << sz_builder;
        EXPECT_EQ(form_dump::Dump(p_other), "") << sz_builder;
        EXPECT_EQ(p_other->GetWidth(), 50) << sz_builder;
    }
}
