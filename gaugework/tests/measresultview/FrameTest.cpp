// The result view window frame and the page view: resizing to a content of
// 2000 in a window of 1000 and to a content of -1, the box kept on the
// screen, the moving scope with an empty host scope, dragging by the title
// bar (twice is reported), the position stored under 2000 on the drop and
// not for a page window, the routing of the box's and panel's messages to
// the owner, and pages built from description files ("UWidget" with
// page_number, "caption_nls", the picture placeholder, a second file, a
// back application's widget creator). Every layout file of the tests is
// checked with xmllint.

#include "MeasResultViewFixture.h"

#include "NLSTranslate.h"
#include "RunProgram.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UGraphObjectMovingState.h"
#include "UMeasResultViewCopyPictureUserDel.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewPanel.h"
#include "UMeasResultViewScrollArea.h"
#include "UMeasResultViewWidgetInfoPreprocessTool.h"
#include "UMouseMessages.h"
#include "UNewWidgetInfo.h"
#include "UScrollableCtrlBoxMeasResultView.h"

#include <filesystem>

using namespace meas_result_view_test;

namespace
{
// An owner that notes the callbacks and may want a title bar.
class RecordingOwner : public UMeasResultViewUIProxy
{
public:
    explicit RecordingOwner(bool b_title) : bTitle(b_title) {}
    bool bTitle;
    bool bConsumeChild = false;
    std::vector<std::string> vecCalls;

    bool HasTitleBar() override { return bTitle; }
    void OnScrollNotify() override { vecCalls.push_back("scroll"); }
    void OnMouseLBUp(UMessage*) override { vecCalls.push_back("up"); }
    void OnMouseLBDoubleClick(UMessage*) override { vecCalls.push_back("double"); }
    bool OnChildMessage(UChildMessage* p_mail) override
    {
        vecCalls.push_back("child " + std::to_string(p_mail->Message));
        return bConsumeChild;
    }
};

// The measurement manager as far as the page view asks it whether the
// package runs in a back application.
class BackAppManager : public UObject
{
public:
    explicit BackAppManager(long long n_answer) : UObject(nullptr, 2471), nAnswer(n_answer) {}
    long long nAnswer;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26622)
            p_msg->Result = nAnswer;
    }
};

// A creator that counts what it makes and its own end.
class CountingCreator : public UAbstractWidgetCreator
{
public:
    explicit CountingCreator(int* p_deleted) : pDeleted(p_deleted) {}
    ~CountingCreator() override { ++*pDeleted; }
    UGraphObject* Create(UObject* parent, int id, short x, short y, short w, short h, UCtrlAbstractFactory*) override
    {
        ++nMade;
        return new UWidget(parent, id, x, y, w, h);
    }
    int* pDeleted;
    int nMade = 0;
};

class FrameTest : public MeasResultViewTest
{
protected:
    std::unique_ptr<UMeasResultViewScrollArea> MakeFrame(RecordingOwner& owner)
    {
        return std::make_unique<UMeasResultViewScrollArea>(RudevUrudev::GetSysLayer(), &owner);
    }
};
} // namespace

TEST_F(FrameTest, APanelAsTallAsTheContentScrollsInTheWindow)
{
    RecordingOwner owner(false);
    auto p_frame = MakeFrame(owner);
    EXPECT_EQ(p_frame->GetWindowId(), -1);
    EXPECT_EQ(p_frame->GetTitleBar(), nullptr);
    EXPECT_EQ(p_frame->GetScrollBox()->GetView(), p_frame->GetPanel());
    EXPECT_EQ(p_frame->GetPanel()->Parent(), p_frame->GetScrollBox());

    p_frame->Resize(400, 1000, 2000);
    EXPECT_EQ(p_frame->GetScrollBox()->GetHeight(), 1000);
    EXPECT_EQ(p_frame->GetScrollBox()->GetWidth(), 400);
    EXPECT_EQ(p_frame->GetPanel()->GetHeight(), 2000);
    EXPECT_EQ(p_frame->GetPanel()->GetWidth(), 400);
    EXPECT_EQ(p_frame->GetHeight(), 1000);
    EXPECT_EQ(p_frame->GetWidth(), 400);

    p_frame->Resize(300, 500, -1);
    EXPECT_EQ(p_frame->GetPanel()->GetHeight(), 500);
    // A content lower than the window fills the window.
    p_frame->Resize(300, 500, 120);
    EXPECT_EQ(p_frame->GetPanel()->GetHeight(), 500);
    // The panel stays at the box's top-left.
    EXPECT_EQ(*p_frame->GetPanel()->GetPosi(), *p_frame->GetScrollBox()->GetPosi());
}

TEST_F(FrameTest, AFramedWindowIsKeptOnTheScreenExceptBelow)
{
    struct Case
    {
        int x, y;
        int nExpectedX, nExpectedY;
    };
    // 300 x 200 windows on a 1920 x 1080 screen.
    for (const Case& c : {Case{1800, 100, 1620, 100}, Case{200, -40, 200, 0}, Case{-30, 100, 0, 100},
                          Case{400, 1000, 400, 1000}, Case{1620, 880, 1620, 880}})
    {
        RecordingOwner owner(true);
        auto p_frame = MakeFrame(owner);
        ASSERT_NE(p_frame->GetTitleBar(), nullptr);
        p_frame->GetScrollBox()->SetPosi(static_cast<short>(c.x), static_cast<short>(c.y));
        p_frame->Resize(300, 200, 200);
        EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetX(), c.nExpectedX) << c.x << "," << c.y;
        EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetY(), c.nExpectedY) << c.x << "," << c.y;
    }
    // Without a title bar nothing is corrected.
    RecordingOwner plain(false);
    auto p_frame = MakeFrame(plain);
    p_frame->GetScrollBox()->SetPosi(1800, -40);
    p_frame->Resize(300, 200, 200);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetX(), 1800);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetY(), -40);
}

TEST_F(FrameTest, TheHostScopeBoundsTheWindowAndAnEmptyOneMeansTheScreen)
{
    RecordingOwner owner(true);
    auto p_frame = MakeFrame(owner);
    EXPECT_EQ(p_frame->GetMovingScope(), URect(0, 0, kScreenWidth, kScreenHeight));
    m_pAccessor->bScopeSet = true;
    m_pAccessor->scope = URect(100, 50, 900, 700);
    EXPECT_EQ(p_frame->GetMovingScope(), URect(100, 50, 900, 700));
    p_frame->GetScrollBox()->SetPosi(800, 20);
    p_frame->Resize(300, 200, 200);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetY(), 50);
    p_frame->Resize(300, 200, 200);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetX(), 600);

    m_pAccessor->scope = URect(100, 50, 100, 700);
    EXPECT_EQ(p_frame->GetMovingScope(), URect(100, 50, kScreenWidth, kScreenHeight));
    m_pAccessor->scope = URect(100, 50, 900, 50);
    EXPECT_EQ(p_frame->GetMovingScope(), URect(100, 50, kScreenWidth, kScreenHeight));

    // Dragging is bounded by the whole screen then.
    UChildMessage press{};
    press.ChildId = p_frame->GetTitleBar()->GetId();
    press.Message = UScrollableCtrlBoxMeasResultView::s_nReqPressed;
    EXPECT_TRUE(p_frame->OnChildRequest(&press));
    EXPECT_TRUE(p_frame->IsMoving());
    EXPECT_TRUE(p_frame->GetTitleBar()->GetMouseTransparent());
    auto* p_state = dynamic_cast<UGraphObjectMovingState*>(p_frame->GetScrollBox()->GetGraphObjectState());
    ASSERT_NE(p_state, nullptr);
    EXPECT_EQ(p_state->GetBounds(), URect(100, 50, kScreenWidth, kScreenHeight));
    p_frame->GetScrollBox()->EndMoving();
    EXPECT_FALSE(p_frame->IsMoving());
}

TEST_F(FrameTest, OnlyTheTitleBarDragsAndASecondDragIsReported)
{
    RecordingOwner owner(true);
    auto p_frame = MakeFrame(owner);
    UChildMessage other{};
    other.ChildId = p_frame->GetTitleBar()->GetId() + 1;
    other.Message = UScrollableCtrlBoxMeasResultView::s_nReqPressed;
    EXPECT_FALSE(p_frame->OnChildRequest(&other));
    EXPECT_FALSE(p_frame->IsMoving());

    UChildMessage press = other;
    press.ChildId = p_frame->GetTitleBar()->GetId();
    // The press reaches the frame through the box's request handling.
    p_frame->GetScrollBox()->HandleChildRequest(&press);
    EXPECT_TRUE(p_frame->IsMoving());
    EXPECT_TRUE(p_frame->OnChildRequest(&press));
    TakeReports({"!mIsMoving"});
    p_frame->GetScrollBox()->EndMoving();
    EXPECT_FALSE(p_frame->IsMoving());
    EXPECT_FALSE(p_frame->GetTitleBar()->GetMouseTransparent());
    // A frame without window id stores nothing.
    EXPECT_TRUE(m_pAccessor->vecWritten.empty());

    RecordingOwner plain(false);
    auto p_plain = MakeFrame(plain);
    EXPECT_FALSE(p_plain->OnChildRequest(&press));
}

TEST_F(FrameTest, DroppingTheFormWindowStoresItsPlaceUnder2000)
{
    Table table = FollicleTable(2);
    Form(UMeasResultViewProcess::CMD_SHOW_FORM, Addr(&table));
    ASSERT_NE(FormView(), nullptr);
    UMeasResultViewScrollArea* p_frame = FormView()->GetGraph()->GetFrame();
    EXPECT_EQ(p_frame->GetWindowId(), 2000);
    ASSERT_NE(p_frame->GetTitleBar(), nullptr);
    // The title bar is as wide as the window and 50 high.
    EXPECT_EQ(p_frame->GetTitleBar()->GetWidth(), p_frame->GetScrollBox()->GetWidth());
    EXPECT_EQ(p_frame->GetTitleBar()->GetHeight(), 50);
    UChildMessage press{};
    press.ChildId = p_frame->GetTitleBar()->GetId();
    press.Message = UScrollableCtrlBoxMeasResultView::s_nReqPressed;
    ASSERT_TRUE(p_frame->OnChildRequest(&press));
    p_frame->GetScrollBox()->EndMoving();
    p_frame->GetScrollBox()->SetPosi(321, 123);
    p_frame->OnEndMoving(p_frame->GetScrollBox());
    ASSERT_EQ(m_pAccessor->vecWritten.size(), 2U);
    const UResultWindowPos& pos = m_pAccessor->vecWritten.back();
    EXPECT_EQ(pos.ImageMode, 2000);
    EXPECT_EQ(pos.Left, 321);
    EXPECT_EQ(pos.Top, 123);
    EXPECT_EQ(pos.Width, 0);
    // Another box is not the frame's.
    p_frame->OnEndMoving(nullptr);
    EXPECT_EQ(m_pAccessor->vecWritten.size(), 2U);

    // A page window has no title bar and stores nothing.
    UMeasResultViewProcess::PageRequest request{DataFile("page-second.xml"), false, nullptr};
    ASSERT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
    UMeasResultViewScrollArea* p_page = PageView()->GetGraph()->GetFrame();
    EXPECT_EQ(p_page->GetTitleBar(), nullptr);
    EXPECT_EQ(p_page->GetWindowId(), -1);
    p_page->GetScrollBox()->EndMoving();
    EXPECT_EQ(m_pAccessor->vecWritten.size(), 2U);
}

TEST_F(FrameTest, TheBoxAndThePanelHandTheirEventsToTheOwner)
{
    RecordingOwner owner(false);
    auto p_frame = MakeFrame(owner);
    UMessage up{};
    up.Message = MSG_MOUSE_LB_UP;
    p_frame->GetPanel()->MouseLBUp(&up);
    up.Message = MSG_MOUSE_LB_DOUBLE_CLICK;
    p_frame->GetPanel()->MouseLBDoubleClick(&up);
    UChildMessage scrolled{};
    scrolled.Message = UScrollableCtrlBoxMeasResultView::s_nMailScrolled;
    p_frame->GetScrollBox()->HandleChildMessage(&scrolled);
    UChildMessage mail{};
    mail.Message = 0x1002001;
    p_frame->GetPanel()->HandleChildMessage(&mail);
    owner.bConsumeChild = true;
    p_frame->GetPanel()->HandleChildMessage(&mail);
    EXPECT_EQ(owner.vecCalls, (std::vector<std::string>{"up", "double", "scroll", "child 16785409", "child 16785409"}));
}

TEST_F(FrameTest, APageRootPlacesAndSizesThePageWindowAndItsCaptionsAreTranslated)
{
    UMeasResultViewProcess::PageRequest request{DataFile("page-root.xml"), true, nullptr};
    ASSERT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
    TakeReports({"false"});
    UMeasResultViewPageControl* p_page = PageView();
    ASSERT_NE(p_page, nullptr);
    UMeasResultViewScrollArea* p_frame = p_page->GetGraph()->GetFrame();
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetX(), 100);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetY(), 200);
    EXPECT_EQ(p_frame->GetScrollBox()->GetWidth(), 640);
    EXPECT_EQ(p_frame->GetScrollBox()->GetHeight(), 300);
    EXPECT_TRUE(p_page->IsVisible());

    auto* p_root = dynamic_cast<UWidget*>(p_page->GetPageWidget());
    ASSERT_NE(p_root, nullptr);
    EXPECT_EQ(p_root->Parent(), p_frame->GetPanel());
    std::vector<UWidget*> vec_children;
    p_root->ForEach(
        [](UObjectData* p_child, void* p_list) {
            if (auto* p_widget = dynamic_cast<UWidget*>(p_child))
                static_cast<std::vector<UWidget*>*>(p_list)->push_back(p_widget);
        },
        &vec_children);
    // The description without a position builds nothing.
    ASSERT_EQ(vec_children.size(), 3U);
    UWidget* p_caption = nullptr;
    UWidget* p_picture = nullptr;
    UWidget* p_plain = nullptr;
    for (UWidget* p_widget : vec_children)
    {
        const std::string str_caption = p_widget->GetCaption() != nullptr ? p_widget->GetCaption() : "";
        if (dynamic_cast<UMeasResultViewCopyPictureUserDel*>(p_widget->GetUIDelegate()) != nullptr)
            p_picture = p_widget;
        else if (str_caption == "plain")
            p_plain = p_widget;
        else
            p_caption = p_widget;
    }
    ASSERT_NE(p_caption, nullptr);
    ASSERT_NE(p_picture, nullptr);
    ASSERT_NE(p_plain, nullptr);
    EXPECT_STREQ(p_caption->GetCaption(), NLSTranslate(const_cast<char*>("Follicle")));
    EXPECT_TRUE(p_picture->GetTransparentToParent());
    EXPECT_TRUE(p_picture->GetForcePaintBackGround());
    EXPECT_STREQ(p_picture->GetClipImgName(), "RectGenerator_Pic");

    // A second file replaces the page widget in the same view.
    EXPECT_TRUE(p_page->LoadPage(DataFile("page-second.xml").c_str()));
    EXPECT_NE(p_page->GetPageWidget(), nullptr);
    EXPECT_EQ(p_frame->GetScrollBox()->GetPosi()->GetX(), 40);
    EXPECT_EQ(p_frame->GetScrollBox()->GetWidth(), 300);
    // A missing one changes nothing.
    UGraphObject* p_second = p_page->GetPageWidget();
    EXPECT_FALSE(p_page->LoadPage(DataFile("no-such-page.xml").c_str()));
    EXPECT_EQ(p_page->GetPageWidget(), p_second);
    p_page->Hide();
    EXPECT_FALSE(p_page->IsVisible());
}

TEST_F(FrameTest, ThePreprocessToolTakesOverOnlyItsOwnDescriptions)
{
    struct Case
    {
        const char* szType;
        std::vector<std::pair<const char*, const char*>> vecProperties;
        bool bPlainBuild;
    };
    const Case a_cases[] = {
        {"UWidget", {}, true},
        {" UWidget ", {{"page_number", "1"}}, false},
        {"UWidget", {{"page_number", ""}}, true},
        {"UWidget", {{"caption_nls", "Size"}}, false},
        {"UWidget", {{"func_serialize_title", "UMeasWidgetUseCopyPicutre"}}, false},
        {"UWidget", {{"func_serialize_title", "Meas_FLC_Hide"}}, true},
        {"UButton", {{"page_number", "1"}, {"caption_nls", "Size"}}, true},
    };
    UMeasResultViewWidgetInfoPreprocessTool tool(nullptr);
    for (const Case& c : a_cases)
    {
        UNewWidgetInfo info;
        info.m_globalProperties[UString("type")] = UString(c.szType);
        for (const auto& [sz_key, sz_value] : c.vecProperties)
            info.m_specialProperties.emplace_back(UString(sz_key), UString(sz_value));
        EXPECT_EQ(tool.CanCreatWidget(info, nullptr), c.bPlainBuild) << c.szType;
    }
}

TEST_F(FrameTest, ABackApplicationBuildsItsPagesWithThePlainWidgetCreator)
{
    int n_deleted = 0;
    auto* p_creator = new CountingCreator(&n_deleted);
    UWidgetBuildFactory::Instance()->RegisterWidgetCreator(UString("UWidget"), p_creator);
    {
        BackAppManager manager(0);
        UMeasResultViewProcess::PageRequest request{DataFile("page-second.xml"), false, nullptr};
        ASSERT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
        EXPECT_EQ(n_deleted, 0);
        EXPECT_EQ(p_creator->nMade, 2);
    }
    BackAppManager manager(1);
    UMeasResultViewProcess::PageRequest request{DataFile("page-second.xml"), false, nullptr};
    ASSERT_EQ(Page(UMeasResultViewProcess::CMD_OPEN_PAGE, Addr(&request)), 1);
    EXPECT_EQ(n_deleted, 1);
    ASSERT_NE(PageView()->GetPageWidget(), nullptr);
    const auto& page_widget = *PageView()->GetPageWidget();
    EXPECT_EQ(typeid(page_widget), typeid(UWidget));
}

TEST(MeasResultViewLayoutFiles, EveryLayoutFileIsWellFormed)
{
    int n_files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_DATA_DIR) + "/measresultview"))
    {
        if (entry.path().extension() != ".xml")
            continue;
        ++n_files;
        std::string str_output;
        EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", entry.path().string()}, str_output), 0)
            << entry.path() << str_output;
    }
    EXPECT_GE(n_files, 2);
}
