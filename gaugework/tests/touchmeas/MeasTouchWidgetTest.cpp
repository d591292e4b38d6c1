// The measurement touch widget: tabs by view type (the extra tissue-Doppler
// tab and its captions), the caliper package, the tool strip's slots and
// flags, the tool buttons' presses and states, the soft keys (positions,
// the key that is never shown, kinds), tab presses, the edit-mode message
// and a missing package spec.

#include "TouchMeasScene.h"

#include "IdRecorder.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "UCmdBottomButton.h"
#include "UCmdTouchPadButton.h"
#include "UCtrlAbstractFactory.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "ULabel.h"
#include "UMail.h"
#include "UMeasToolBtnWidget.h"
#include "UMeasTouchPadPageTab.h"
#include "UMeasTouchRstWinCustomPage.h"
#include "UMeasTouchWidget.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UPopingListBottomButton.h"
#include "USelectionPromptManager.h"
#include "UTouchDelMeasResultsButton.h"
#include "UTouchMeasEditRulerOnOffButton.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchMeasResultWindowOnOffButton.h"
#include "UTouchMeasRstWinCustomButton.h"
#include "UTouchMeasShadowSyncButton.h"
#include "UTouchPadMeasAppPage.h"
#include "UTouchPadMeasCaliperPage.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace touchmeas_test;

namespace
{
// Message codes handed to WidgetMessages::Mouse to build the press and release that the tab and
// delete tests feed straight to MouseLBDown and MouseLBUp.
constexpr int kWidgetDown = 0x1001035;
constexpr int kWidgetUp = 0x1001036;
constexpr int kWidgetId = 0x4E21;
// The widget's size, from which the numbers below follow. Integer division drops the remainder:
// 1580 / 6 gives 263 and 1421 / 9 gives 157, so soft keys repeat every 267 and tool slots every
// 161 once the gap of 4 is added.
constexpr short kWidgetW = 1600, kWidgetH = 1080;
// (1600 - 20) / 6
constexpr int kSoftKeyW = 263;
// (1445 - 24) / 9
constexpr int kSlotW = 157;
// A measurement parameter shown with the on/off formatter.
constexpr int32_t kOnOffParam = 102;
// Bit n stands for view type n, so this mask holds types 0, 1 and 3. Type 3 is therefore the third
// tab, at index 2: a view type and a tab index are not interchangeable in these tests.
constexpr int kMaskBMD = (1 << 0) | (1 << 1) | (1 << 3);

// Answers confirmation boxes as told and notes their texts.
class ScopedConfirmAnswer
{
public:
    explicit ScopedConfirmAnswer(bool answer)
    {
        // The strategy keeps a pointer to this object's texts, which is why the class cannot be
        // copied: a copy would own a second list that no prompt writes to, and its destructor
        // would remove the strategy early.
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new Strategy(answer, &texts));
    }
    // Runs before the member texts is destroyed, so the installed strategy never points to a dead
    // list. It sets no strategy at all instead of restoring an earlier one, so two of these
    // objects must not be nested.
    ~ScopedConfirmAnswer() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    ScopedConfirmAnswer(const ScopedConfirmAnswer&) = delete;
    ScopedConfirmAnswer& operator=(const ScopedConfirmAnswer&) = delete;

    std::vector<std::string> texts;

private:
    class Strategy : public UAbstractSelectionPromptStrategy
    {
    public:
        Strategy(bool answer, std::vector<std::string>* sink) : m_bAnswer(answer), m_pSink(sink) {}
        void RunMessagePrompt(const char*, const char*) override {}
        // Only this prompt is recorded. Its four parts are joined with bars into one string, so a
        // test can check wording, caption and both button labels, with their order, in one
        // comparison. The other prompts are swallowed, and RunConfirmEx returns 0 without leaving
        // a trace.
        bool RunConfirm(const char* text, const char* caption, const char* yes, const char* no) override
        {
            m_pSink->push_back(std::string(text) + "|" + caption + "|" + yes + "|" + no);
            return m_bAnswer;
        }
        int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
        void RunWarningPrompt(const char*) override {}
        void RunErrorPrompt(const char*) override {}

    private:
        bool m_bAnswer;
        std::vector<std::string>* m_pSink;
    };
};

// Takes the messages for one receiver out of the shared mailbox and returns them in the order they
// were fetched. Reading consumes them: a second call returns only what was posted since, which is
// why SetUp and TearDown can call it just to empty the box.
std::vector<UMessage> PostedToWidgetPeer(int receiver)
{
    std::vector<UMessage> out;
    std::vector<UMessage> others;
    UMessage msg{};
    // The id goes through uint32_t so that it widens without sign extension: a receiver of -1
    // would be compared as 4294967295, not as -1.
    while (UMail::TheMailBox.Get(msg))
        (msg.Receiver == static_cast<int64_t>(static_cast<uint32_t>(receiver)) ? out : others).push_back(msg);
    // Messages for other receivers go back only after the loop has emptied the box. Putting them
    // back inside the loop would let Get fetch them again without end.
    for (const UMessage& m : others)
        UMail::TheMailBox.Put(m);
    return out;
}

// Collects the children that are a T or derived from T, in the order ForEach visits them.
// ChildrenOf<UWidget> therefore counts buttons and separators alike, while a button class picks
// out just its own kind.
template <class T> std::vector<T*> ChildrenOf(UObjectData* parent)
{
    std::vector<T*> out;
    // The callback captures nothing, so the result vector travels through the untyped data
    // pointer; the cast inside must name the same vector type as out.
    parent->ForEach(
        [](UObjectData* child, void* data) {
            if (T* typed = dynamic_cast<T*>(child))
                static_cast<std::vector<T*>*>(data)->push_back(typed);
        },
        &out);
    return out;
}

// Turns the out parameter of GetRelativePosi into a return value, so that a position can stand
// inside an expectation.
UPoint At(UGraphObject* object)
{
    UPoint at;
    object->GetRelativePosi(at);
    return at;
}

// Holds one widget with the recorder that answers for the measurement layer and the specs that the
// pages point to. The members would by themselves be destroyed in reverse order, specs before
// widget, so TearDown releases them explicitly.
class MeasTouchWidgetTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        factory = std::make_unique<ScopedPageFactory>();
        layer = std::make_unique<IdRecorder>(UMeasTouchWidget::ID_MEAS_LAYER);
        widget = std::make_unique<UMeasTouchWidget>(kWidgetId);
        widget->ResetParent(TouchAppLayer());
        widget->SetWidth(kWidgetW);
        widget->SetHeight(kWidgetH);
        widget->Show();
        // Drops whatever building the scene and the widget has posted, so the tests count only
        // messages from their own steps.
        PostedToWidgetPeer(UMeasTouchWidget::ID_MEAS_MANAGER);
    }
    void TearDown() override
    {
        // The widget goes first because its active page holds a plain pointer to a spec. The specs
        // follow, then the recorder and the factory that were there before the widget was made.
        widget.reset();
        specs.clear();
        layer.reset();
        factory.reset();
        // The mailbox is static and outlives the fixture; what is left in it would be counted by a
        // later test.
        PostedToWidgetPeer(UMeasTouchWidget::ID_MEAS_MANAGER);
        TouchMeasScene::TearDown();
    }

    // Makes a package spec that the fixture owns until TearDown. The returned pointer stays valid
    // when the vector grows, since only the unique_ptr moves and not the spec. With app false the
    // package is the caliper one.
    UTouchMeasItemPackageSpec* Spec(int mask, int current, bool app = true)
    {
        specs.push_back(std::make_unique<UTouchMeasItemPackageSpec>(kTop, mask, current, app, false));
        return specs.back().get();
    }
    std::vector<std::string> TabCaptions() const
    {
        std::vector<std::string> out;
        for (UPageAndTab* pair : *widget->GetPageCtrl()->GetPageAndTabList())
            out.emplace_back(pair->GetTab()->GetCaption());
        return out;
    }
    // Finds the active page by comparing pointers and returns its place in the tab order, not its
    // view type. The result is -1 when the active page is not in the list.
    int ActiveIndex() const
    {
        const auto& list = *widget->GetPageCtrl()->GetPageAndTabList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->GetPage() == widget->GetPageCtrl()->GetActivePage())
                return static_cast<int>(i);
        return -1;
    }
    // The index is not checked, so it must be below the number of tabs. The result is null if the
    // tab is of another class.
    UMeasTouchPadPageTab* Tab(int index) const
    {
        return dynamic_cast<UMeasTouchPadPageTab*>(
            (*widget->GetPageCtrl()->GetPageAndTabList())[static_cast<size_t>(index)]->GetTab());
    }
    // Delivers the click mail directly to the widget, as if the child with this id had sent it.
    // The button itself takes no part, so neither its state nor its own mouse handling is tested
    // this way.
    void Click(int childId)
    {
        UChildMessage mail{childId, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
        widget->HandleChildMessage(&mail);
    }

    std::unique_ptr<ScopedPageFactory> factory;
    std::unique_ptr<IdRecorder> layer;
    std::unique_ptr<UMeasTouchWidget> widget;
    std::vector<std::unique_ptr<UTouchMeasItemPackageSpec>> specs;
};
} // namespace

// Opens the pages for several masks and current views, and checks the captions, the active tab,
// the spec's place and the layout. Each case builds a new widget, so no tab from the case before
// can remain.
TEST_F(MeasTouchWidgetTest, TabsFollowTheViewTypes)
{
    struct Case
    {
        int mask;
        int current;
        bool te;
        bool tc;
        std::vector<std::string> captions;
        // Index in the tab order: current type 3 under kMaskBMD gives 2, and type 6, appended
        // after the three tabs of the mask, gives 3.
        int active;
    };
    const std::vector<Case> cases = {
        {kMaskBMD, 0, false, false, {"2D", "M", "Zuvavir"}, 0},
        {kMaskBMD, 3, false, false, {"2D", "M", "Zuvavir"}, 2},
        // Tissue Doppler as current view without it in the mask: a tab of
        // its own, and the active one.
        {kMaskBMD, 6, false, false, {"2D", "M", "Zuvavir", "TDI"}, 3},
        {kMaskBMD, 6, false, true, {"2D", "M", "Zuvavir", "TTQA"}, 3},
        {(1 << 1) | (1 << 2), 1, true, false, {"2D", "VTE"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask * 100 + c.current);
        widget = std::make_unique<UMeasTouchWidget>(kWidgetId);
        widget->ResetParent(TouchAppLayer());
        widget->SetWidth(kWidgetW);
        widget->SetHeight(kWidgetH);
        // Both flags are set in every case, which also clears those of the case before, and they
        // are set before opening because the captions are read from the tabs built there.
        img->bTEImg = c.te;
        img->bTCImg = c.tc;
        UTouchMeasItemPackageSpec* spec = Spec(c.mask, c.current);
        widget->OpenMeasPages(spec);
        ASSERT_NE(widget->GetPageCtrl(), nullptr);
        EXPECT_EQ(TabCaptions(), c.captions);
        EXPECT_EQ(ActiveIndex(), c.active);
        auto* active = dynamic_cast<UTouchPadMeasAppPage*>(widget->GetPageCtrl()->GetActivePage());
        ASSERT_NE(active, nullptr);
        // Opening hands the spec to the active page alone; the loop below checks that the other
        // pages still have none.
        EXPECT_EQ(active->GetSpec(), spec);
        const auto& list = *widget->GetPageCtrl()->GetPageAndTabList();
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (static_cast<int>(i) != c.active)
            {
                EXPECT_EQ(static_cast<UTouchPadMeasPage*>(list[i]->GetPage())->GetSpec(), nullptr);
            }
        }
        EXPECT_STREQ(widget->GetTitle()->GetCaption(), "Measure");
        EXPECT_EQ(At(widget->GetTitle()), UPoint(46, 5));
        EXPECT_EQ(At(widget->GetPageCtrl()), UPoint(0, 60));
        EXPECT_EQ(widget->GetPageCtrl()->GetWidth(), 1536);
        EXPECT_EQ(widget->GetPageCtrl()->GetHeight(), 918);
    }
}

TEST_F(MeasTouchWidgetTest, CaliperPackageHasCaliperPagesAndTitle)
{
    // The false marks a package that is not an application one, which changes both the page class
    // and the title.
    UTouchMeasItemPackageSpec* spec = Spec(kMaskBMD, 1, false);
    spec->m_bMethodPanel = false;
    widget->OpenMeasPages(spec);
    EXPECT_STREQ(widget->GetTitle()->GetCaption(), "Caliper");
    const auto& list = *widget->GetPageCtrl()->GetPageAndTabList();
    ASSERT_EQ(list.size(), 3u);
    for (UPageAndTab* pair : list)
    {
        EXPECT_NE(dynamic_cast<UTouchPadMeasCaliperPage*>(pair->GetPage()), nullptr);
        // The active page is later cast to the common base, so this check makes sure that no page
        // is an application page as well.
        EXPECT_EQ(dynamic_cast<UTouchPadMeasAppPage*>(pair->GetPage()), nullptr);
    }
    auto* active = static_cast<UTouchPadMeasPage*>(widget->GetPageCtrl()->GetActivePage());
    EXPECT_EQ(active->GetSpec(), spec);
    EXPECT_EQ(active->GetMethodPanel(), nullptr);
}

// Checks the places, ids and captions of the tool buttons with both flags off and then on. The
// flags work differently: without strain the sync button exists but is hidden, while without the
// export flag no export button is created. The other buttons keep their slots in both cases.
TEST_F(MeasTouchWidgetTest, ToolStripSlotsAndFlags)
{
    struct Case
    {
        bool strain;
        bool cpp;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.strain);
        widget = std::make_unique<UMeasTouchWidget>(kWidgetId);
        widget->ResetParent(TouchAppLayer());
        widget->SetWidth(kWidgetW);
        widget->SetHeight(kWidgetH);
        UTouchMeasItemPackageSpec* spec = Spec(kMaskBMD, 0);
        spec->m_bStrain = c.strain;
        spec->m_bCPPExport = c.cpp;
        widget->OpenMeasPages(spec);
        const auto& list = *widget->GetPageCtrl()->GetPageAndTabList();
        // Every page has a strip; the widget names the last one's buttons.
        for (UPageAndTab* pair : list)
            EXPECT_EQ(ChildrenOf<UMeasToolBtnWidget>(pair->GetPage()).size(), 1u);
        UMeasToolBtnWidget* strip = widget->GetToolStrip();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->Parent(), static_cast<UObjectData*>(list.back()->GetPage()));
        EXPECT_EQ(At(strip), UPoint(46, 10));
        EXPECT_EQ(strip->GetWidth(), 1445);

        // Left edge of slot k: slot 2 starts at 322 and slot 8 at 1288. Nine slots of 157 with
        // eight gaps of 4 make 1445, so slot 8 ends exactly at the strip's right edge.
        const auto slot = [](int k) { return UPoint(static_cast<short>(k * (kSlotW + 4)), 0); };
        EXPECT_EQ(At(widget->GetEditButton()), slot(2));
        EXPECT_EQ(At(widget->GetResultWindowButton()), slot(3));
        EXPECT_EQ(At(widget->GetSyncButton()), slot(4));
        EXPECT_EQ(At(widget->GetDeleteButton()), slot(6));
        EXPECT_EQ(At(widget->GetSetupButton()), slot(7));
        EXPECT_EQ(widget->GetEditButton()->GetWidth(), kSlotW);
        EXPECT_EQ(widget->GetEditButton()->GetHeight(), 67);
        EXPECT_EQ(widget->GetEditButton()->GetId(), 16393);
        EXPECT_EQ(widget->GetResultWindowButton()->GetId(), 16391);
        EXPECT_EQ(widget->GetSyncButton()->GetId(), 16388);
        EXPECT_EQ(widget->GetDeleteButton()->GetId(), 16392);
        EXPECT_EQ(widget->GetSetupButton()->GetId(), 16397);
        EXPECT_STREQ(widget->GetEditButton()->GetCaption(), "Edit");
        EXPECT_STREQ(widget->GetResultWindowButton()->GetCaption(), "Hide");
        EXPECT_STREQ(widget->GetDeleteButton()->GetCaption(), "Del Meas");
        EXPECT_EQ(widget->GetSyncButton()->IsVisible(), c.strain);
        if (c.cpp)
        {
            ASSERT_NE(widget->GetExportButton(), nullptr);
            EXPECT_EQ(At(widget->GetExportButton()), slot(8));
            EXPECT_EQ(widget->GetExportButton()->GetWidth(), kSlotW);
            EXPECT_EQ(widget->GetExportButton()->GetFuncId(), UMeasTouchWidget::FUNC_EXPORT);
            EXPECT_STREQ(widget->GetExportButton()->GetCaption(), "Export");
        }
        else
        {
            EXPECT_EQ(widget->GetExportButton(), nullptr);
        }
    }
}

// The index in the layout is the key's place in the row. Of the six entries set here three give
// keys, at places 0, 3 and 5. The never-shown function, the unknown id and the entry at place 7
// give none, and their places are not closed up.
TEST_F(MeasTouchWidgetTest, SoftKeysByPosition)
{
    UTouchMeasItemPackageSpec* spec = Spec(kMaskBMD, 0);
    spec->SoftKeyLayout()[0] = 1000152;
    spec->SoftKeyLayout()[1] = UMeasTouchWidget::FUNC_NO_SOFT_KEY;
    spec->SoftKeyLayout()[3] = 1001862;
    // Not a key kind and without a formatter: no key.
    spec->SoftKeyLayout()[4] = 1234567;
    // A parameter with a value formatter: a key with a list.
    spec->SoftKeyLayout()[5] = kOnOffParam;
    // Right of the row.
    spec->SoftKeyLayout()[7] = 1001863;
    // The layout must be filled before this call, which builds the key row from it.
    widget->OpenMeasPages(spec);

    UWidget* row = widget->GetSoftKeyRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(At(row), UPoint(0, kWidgetH - 100));
    EXPECT_EQ(row->GetWidth(), kWidgetW);
    EXPECT_EQ(widget->GetSoftKeyWidth(), kSoftKeyW);

    std::vector<short> gaps;
    std::vector<UPoint> indicators, commands, lists;
    for (UWidget* child : ChildrenOf<UWidget>(row))
    {
        // Sorts each child by class, and the first matching cast wins. Separators have no class of
        // their own here and are known by their width of 4; anything else fails the test, so an
        // unwanted key cannot go unnoticed.
        if (auto* list = dynamic_cast<UPopingListBottomButton*>(child))
        {
            lists.push_back(At(child));
            EXPECT_EQ(list->GetFuncId(), kOnOffParam);
        }
        else if (dynamic_cast<UGeneralImgIndicatorTouchPadBottomButton*>(child) != nullptr)
            indicators.push_back(At(child));
        else if (dynamic_cast<UCmdBottomButton*>(child) != nullptr)
            commands.push_back(At(child));
        else if (child->GetWidth() == 4)
            gaps.push_back(At(child).GetX());
        else
            ADD_FAILURE() << "unexpected child at x " << At(child).GetX();
    }
    // Sorted because the order in which the row holds its children is not part of the check.
    std::sort(gaps.begin(), gaps.end());
    // A separator stands 4 to the left of each place from 1 to 5, whether or not that place has a
    // key: the first is at 283 and place 1 begins at 287.
    EXPECT_EQ(gaps, (std::vector<short>{1 * 267 + 16, 2 * 267 + 16, 3 * 267 + 16, 4 * 267 + 16, 5 * 267 + 16}));
    EXPECT_EQ(indicators, (std::vector<UPoint>{UPoint(20, 0)}));
    // Place 3 begins at 3 x 267 + 20 = 821; the list key at place 5 begins at 1355.
    EXPECT_EQ(commands, (std::vector<UPoint>{UPoint(3 * (kSoftKeyW + 4) + 20, 0)}));
    EXPECT_EQ(lists, (std::vector<UPoint>{UPoint(5 * (kSoftKeyW + 4) + 20, 0)}));
}

TEST_F(MeasTouchWidgetTest, SoftKeysReplacedAndEmptyMapKeepsOnlySeparators)
{
    // The map goes from place to function id. No pages are opened in this test, so the key row is
    // the widget's only child and the count below shows whether an old row was left behind.
    widget->ShowSoftKeys({{2, 1001862}});
    UWidget* first = widget->GetSoftKeyRow();
    ASSERT_EQ(ChildrenOf<UCmdBottomButton>(first).size(), 1u);
    // This deletes the row that first points to, so first must not be used from here on.
    widget->ShowSoftKeys({});
    UWidget* second = widget->GetSoftKeyRow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ChildrenOf<UWidget>(widget.get()).size(), 1u) << "the old row is deleted";
    EXPECT_EQ(ChildrenOf<UWidget>(second).size(), 5u);
    EXPECT_TRUE(ChildrenOf<UCmdBottomButton>(second).empty());
    // The never-shown function alone gives no key either.
    widget->ShowSoftKeys({{0, UMeasTouchWidget::FUNC_NO_SOFT_KEY}});
    EXPECT_EQ(ChildrenOf<UWidget>(widget->GetSoftKeyRow()).size(), 5u);
}

// A press on the active tab is silent. A press on another tab is told twice, once published and
// once posted to the measurement manager.
TEST_F(MeasTouchWidgetTest, PressingTabsTellsOnlyOnChange)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    touchtest::PublishRecorder published({UMeasTouchPadPageTab::MSG_TAB_PRESSED});
    UMessage down = WidgetMessages::Mouse(kWidgetDown, 10, 10);

    UMeasTouchPadPageTab* active = Tab(0);
    ASSERT_TRUE(active->IsActive());
    active->MouseLBDown(&down);
    EXPECT_TRUE(published.published.empty());
    // The box was last emptied in SetUp, so this also shows that opening the pages posted nothing
    // to the manager.
    EXPECT_TRUE(PostedToWidgetPeer(UMeasTouchWidget::ID_MEAS_MANAGER).empty());

    UMeasTouchPadPageTab* zuvavir = Tab(2);
    EXPECT_EQ(zuvavir->GetViewType(), 3);
    zuvavir->MouseLBDown(&down);
    EXPECT_EQ(published.published.size(), 1u);
    const std::vector<UMessage> posted = PostedToWidgetPeer(UMeasTouchWidget::ID_MEAS_MANAGER);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Message, UMeasTouchPadPageTab::MSG_VIEW_TYPE);
    EXPECT_EQ(posted[0].WParam, 0);
    // The message carries the view type 3, not the tab index 2.
    EXPECT_EQ(posted[0].LParam, 3);
}

// An lParam of 0 disables the tools and tabs, and 1 enables them again. Both spec flags are needed
// here: without m_bCPPExport the export button would be null and the loop would dereference it.
TEST_F(MeasTouchWidgetTest, EditModeDisablesAndEnablesToolsAndTabs)
{
    UTouchMeasItemPackageSpec* spec = Spec(kMaskBMD, 0);
    spec->m_bStrain = true;
    spec->m_bCPPExport = true;
    widget->OpenMeasPages(spec);
    const auto all = [this] {
        return std::vector<UWidget*>{widget->GetSyncButton(), widget->GetResultWindowButton(),
                                     widget->GetDeleteButton(), widget->GetEditButton(),
                                     widget->GetSetupButton(), widget->GetExportButton(),
                                     Tab(0),
                                     Tab(1),
                                     Tab(2)};
    };
    // Disabling comes first, so the second round proves a real change back and leaves everything
    // enabled for the published message below.
    for (long long on : {0LL, 1LL})
    {
        UMessage msg = WidgetMessages::Make(UMeasTouchWidget::MSG_EDIT_MODE, 0, on);
        widget->HandleSyncMessage(&msg);
        for (UWidget* w : all())
            EXPECT_EQ(w->IsDisabled(), on == 0) << "lParam " << on << " widget " << w->GetId();
    }
    // The published message reaches the widget through its subscription.
    UObject sender(nullptr, 0);
    sender.PublishMessage(UMeasTouchWidget::MSG_EDIT_MODE, 0, 0);
    EXPECT_TRUE(widget->GetEditButton()->IsDisabled());
    EXPECT_TRUE(Tab(1)->IsDisabled());
}

// A null spec must do nothing in either situation: on an empty widget no part is created, and on a
// filled one the same page control and strip stay, with the same number of children.
TEST_F(MeasTouchWidgetTest, NullSpecBuildsNothingAndKeepsThePage)
{
    widget->OpenMeasPages(nullptr);
    EXPECT_EQ(widget->GetTitle(), nullptr);
    EXPECT_EQ(widget->GetPageCtrl(), nullptr);
    EXPECT_EQ(widget->GetSoftKeyRow(), nullptr);
    EXPECT_TRUE(ChildrenOf<UObjectData>(widget.get()).empty());

    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    UPageCtrl* ctrl = widget->GetPageCtrl();
    UMeasToolBtnWidget* strip = widget->GetToolStrip();
    const size_t n_children = ChildrenOf<UObjectData>(widget.get()).size();
    widget->OpenMeasPages(nullptr);
    EXPECT_EQ(widget->GetPageCtrl(), ctrl);
    EXPECT_EQ(widget->GetToolStrip(), strip);
    EXPECT_EQ(ChildrenOf<UObjectData>(widget.get()).size(), n_children);
    EXPECT_EQ(ctrl->GetPageCount(), 3);
}

TEST_F(MeasTouchWidgetTest, SyncAndResultWindowPressesToggleAndTell)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    UMeasParamMng* params = UMeasParamMng::GetInstance();
    params->SetStrainShadowState(true);
    params->SetRulerShadowState(true);
    // Cleared so that the exact comparison below sees only the messages of the press, strain first
    // and ruler second.
    manager->received.clear();
    Click(UMeasTouchWidget::ID_SYNC);
    EXPECT_FALSE(params->GetStrainShadowState());
    EXPECT_FALSE(params->GetRulerShadowState());
    EXPECT_EQ(manager->received,
              (std::vector<int>{UMeasTouchWidget::MSG_STRAIN_SHADOW, UMeasTouchWidget::MSG_RULER_SHADOW}));
    Click(UMeasTouchWidget::ID_SYNC);
    EXPECT_TRUE(params->GetStrainShadowState());
    EXPECT_TRUE(params->GetRulerShadowState());

    // The starting state is read, not assumed, since this test never sets it.
    const bool before = params->GetResultWinState();
    manager->received.clear();
    Click(UMeasTouchWidget::ID_RESULT_WINDOW);
    EXPECT_EQ(params->GetResultWinState(), !before);
    // Counts just this message, so others that the press may cause do not disturb the check.
    EXPECT_EQ(std::count(manager->received.begin(), manager->received.end(), UMeasTouchWidget::MSG_RESULT_WINDOW), 1);
}

// The widget asks the layer for its ruler edit state on a press and sends back the opposite: a
// reply of 0 leads to a set message with wParam 1, and a reply of 1 to wParam 0.
TEST_F(MeasTouchWidgetTest, EditPressNegatesTheLayersRulerEditState)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    for (long long state : {0LL, 1LL})
    {
        // The old recorder is released before the new one is made. Assigning directly would
        // construct the new one first, and two recorders would share the id for a moment.
        layer.reset();
        layer = std::make_unique<IdRecorder>(UMeasTouchWidget::ID_MEAS_LAYER, state);
        Click(UMeasTouchWidget::ID_EDIT);
        ASSERT_EQ(layer->m_Received.size(), 2u);
        EXPECT_EQ(layer->m_Received[0].message, UMeasTouchWidget::MSG_GET_RULER_EDIT);
        EXPECT_EQ(layer->m_Received[1].message, UMeasTouchWidget::MSG_SET_RULER_EDIT);
        EXPECT_EQ(layer->m_Received[1].wParam, state == 0 ? 1 : 0);
    }
    // The press of the ignored id and the ignored mail do nothing.
    layer->m_Received.clear();
    Click(UMeasTouchWidget::ID_IGNORED_PRESS);
    EXPECT_TRUE(layer->m_Received.empty());
}

// The states are worked out on each query from switches kept elsewhere: the parameter manager for
// sync and result window, the layer's reply for edit. The result window button is reversed: it
// gives 7 when the window is off and 0 when it is on.
TEST_F(MeasTouchWidgetTest, ToolButtonStatesFollowTheirSwitches)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    UMeasParamMng* params = UMeasParamMng::GetInstance();
    params->SetStrainShadowState(false);
    EXPECT_EQ(widget->GetSyncButton()->GetWidgetState(), 0);
    params->SetStrainShadowState(true);
    EXPECT_EQ(widget->GetSyncButton()->GetWidgetState(), 7);

    params->SetResultWinState(true);
    EXPECT_EQ(widget->GetResultWindowButton()->GetWidgetState(), 0);
    params->SetResultWinState(false);
    EXPECT_EQ(widget->GetResultWindowButton()->GetWidgetState(), 7);

    layer.reset();
    layer = std::make_unique<IdRecorder>(UMeasTouchWidget::ID_MEAS_LAYER, 0);
    EXPECT_EQ(widget->GetEditButton()->GetWidgetState(), 0);
    layer.reset();
    layer = std::make_unique<IdRecorder>(UMeasTouchWidget::ID_MEAS_LAYER, 1);
    EXPECT_EQ(widget->GetEditButton()->GetWidgetState(), 7);

    // At this point strain shadow is on and the layer answers 1, so both buttons would give 7. The
    // expected 1 shows that being disabled takes precedence over the switch.
    widget->GetEditButton()->SetEnable(false);
    widget->GetSyncButton()->SetEnable(false);
    EXPECT_EQ(widget->GetEditButton()->GetWidgetState(), 1);
    EXPECT_EQ(widget->GetSyncButton()->GetWidgetState(), 1);
}

// Uses real mouse calls instead of Click, because the question is asked by the button itself. One
// press and release must ask exactly once, whatever the answer.
TEST_F(MeasTouchWidgetTest, DeleteAsksAndPostsOnlyOnYes)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    UMessage down = WidgetMessages::Mouse(kWidgetDown, 10, 10);
    UMessage up = WidgetMessages::Mouse(kWidgetUp, 10, 10);
    for (bool yes : {false, true})
    {
        // A new object for each round, so texts starts empty and the count of one holds for both
        // answers.
        ScopedConfirmAnswer answer(yes);
        widget->GetDeleteButton()->MouseLBDown(&down);
        widget->GetDeleteButton()->MouseLBUp(&up);
        ASSERT_EQ(answer.texts.size(), 1u);
        EXPECT_EQ(answer.texts[0],
                  "system will delete all measure data, are you want to continue?|Confirm|Yes#01|No#01");
        // Also empties the box, so the round with yes counts only its own message.
        const std::vector<UMessage> posted = PostedToWidgetPeer(UMeasTouchWidget::ID_MEAS_MANAGER);
        if (yes)
        {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].Message, UTouchDelMeasResultsButton::MSG_DELETE_ALL);
        }
        else
        {
            EXPECT_TRUE(posted.empty());
        }
    }
}

// The setup page is a child of the application layer, not of the widget, so the count of pages has
// to be taken there. Leaving setup only hides the page: the widget still returns it afterwards.
TEST_F(MeasTouchWidgetTest, SetupPressReplacesThePageAndExitHidesIt)
{
    widget->OpenMeasPages(Spec(kMaskBMD, 0));
    Click(UMeasTouchWidget::ID_SETUP);
    UMeasTouchRstWinCustomPage* first = widget->GetSetupPage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), static_cast<UObjectData*>(TouchAppLayer()));
    EXPECT_TRUE(first->IsVisible());
    Click(UMeasTouchWidget::ID_SETUP);
    ASSERT_NE(widget->GetSetupPage(), nullptr);
    // Checks the number of pages instead of comparing pointers, since a new page could get the
    // address of a deleted one.
    EXPECT_EQ(ChildrenOf<UMeasTouchRstWinCustomPage>(TouchAppLayer()).size(), 1u);

    UObject sender(nullptr, 0);
    sender.PublishMessage(UMeasTouchWidget::MSG_EXIT_SETUP, 0, 0);
    ASSERT_NE(widget->GetSetupPage(), nullptr);
    EXPECT_FALSE(widget->GetSetupPage()->IsVisible());
}
