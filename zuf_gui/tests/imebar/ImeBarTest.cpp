// The input method's candidate bar: the controller's messages, the pages
// of candidates measured against FreeType driven from Python, picks by
// click (only of what the page shows), dragging within the moving scope,
// and the caret over typed codes with leading GBK characters.

#include "CommonTimerTestAccess.h"
#include "FreeTypeTextWidths.h"
#include "IdRecorder.h"
#include "KernelTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "ScreenTestSupport.h"
#include "SteppedClock.h"
#include "UAbstractImeBar.h"
#include "UColorChangableWidget.h"
#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "UImeBar.h"
#include "UImeBarCtrl.h"
#include "UImeBarNormalState.h"
#include "UImeEnBar.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResManager.h"
#include "USinglePtn.h"
#include "UStringArray.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCtrl = UImeBarCtrl::ID_IME_BAR_CTRL;
// GBK bytes of two Chinese characters.
const std::string kGbkTwo = "\xD6\xD0\xCE\xC4";

// Message parameters and results are long long, so an address goes through intptr_t first and is
// then widened. The receiver casts it back, which means the object must live for as long as the
// message is handled.
long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// The focused editor: whether it takes character input and where its input
// point lies, relative to itself.
class InputEditor : public UWidget
{
public:
    // The fixed height of 30 enters the expected bar position: an editor at y 200 with its input
    // point at 4 puts the bar at 200 + 4 + 30 = 234.
    InputEditor(UObject* parent, short x, short y) : UWidget(parent, 0, x, y, 200, 30) {}
    bool IsFocusInputable() override { return inputable; }
    UPoint GetCharInputPosi() override { return input; }
    bool inputable = true;
    UPoint input{5, 4};
};

// Stands at the screen's id and names the focused object.
class FocusScreen : public UObject
{
public:
    // Having no parent, it is found through its id alone, which is where the controller asks for
    // the focus.
    FocusScreen() : UObject(nullptr, UImeBarCtrl::ID_SCREEN) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UImeBarCtrl::MSG_GET_FOCUS_OBJECT)
        {
            // A null focus is answered as 0, which lets a test play the case where nothing has the
            // focus.
            msg->Result = AddressOf(focus);
        }
    }
    UGraphObject* focus = nullptr;
};

// The display-mode object: whether the enlarged layout is on, and the
// scope it writes.
class DisplayMode : public UObject
{
public:
    // The mode counts only while this object exists, so tests create it in a block and check what
    // the bar does once the block has ended.
    DisplayMode(long long on, URect scope)
        : UObject(nullptr, UAbstractImeBar::ID_DISPLAY_MODE), m_On(on), m_Scope(scope)
    {
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        // The two questions are answered in different ways: the mode comes back in Result, while
        // the scope is written through the address the sender passed in LParam.
        if (msg->Message == UAbstractImeBar::MSG_IS_ENLARGED)
        {
            msg->Result = m_On;
        }
        else if (msg->Message == UAbstractImeBar::MSG_GET_SCOPE)
        {
            *reinterpret_cast<URect*>(static_cast<intptr_t>(msg->LParam)) = m_Scope;
        }
    }
    long long m_On;
    URect m_Scope;
};

UStringArray Candidates(const std::vector<std::string>& words)
{
    UStringArray out;
    for (const std::string& w : words)
    {
        out.insert(UString(w.c_str()));
    }
    return out;
}

// Words count from 0 but places on a page from 1, so the first page of these starts with "1.w0".
std::vector<std::string> Words(int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
    {
        out.push_back("w" + std::to_string(i));
    }
    return out;
}

// Builds a 640 x 480 screen with an editor as the focused object and a controller on the topmost
// layer. Tests drive the bar through the controller's messages or hand it mouse events directly,
// and read the picks from a recorder standing at the input method manager's id.
class ImeBarTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        UDelegateOnceValues::Instance()->ResetForTesting();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        // Fonts and font groups are in place before the screen and the bars are made, so that no
        // widget is created without them.
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::ZenHei(12), &m_CnFont));
        UUIFontGroup::Instance()->AddGroup("Default", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UUIFontGroup::Instance()->AddGroup("ImeBarCn", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UUIFontGroup::Instance()->AddGroup("ImeBarEn", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pMouse = std::make_unique<UMouseResManager>(nullptr, m_pScreen.get(), UMouseResManager::Id_MainMouseResManager);
        // Sent with 0, so that the mouse manager passes movements on unscaled: the drag tests
        // expect the bar to move by exactly the distance reported.
        Host(UMouseResManager::Id_MainMouseResManager, UMouseResManager::MSG_ACCELERATE_ON, 0, 0);
        m_pEditor = new InputEditor(m_pScreen->GetAppLayer(), 100, 200);
        m_pEditor->Show();
        m_Focus.focus = m_pEditor;
        m_pCtrl = new UImeBarCtrl(m_pScreen->GetTopmostLayer());
    }
    void TearDown() override
    {
        // The controller goes first, while the topmost layer it was created on still exists. The
        // mouse manager holds the screen's address and therefore goes before the screen.
        delete m_pCtrl;
        m_pMouse.reset();
        m_pScreen.reset();
        UIntChecker::Reset();
        // The timer was given the address of a member clock, so it must let go of it before the
        // fixture is destroyed.
        UCommonTimerTestAccess::Initialize(nullptr);
        UDelegateOnceValues::Instance()->ResetForTesting();
        UUIFontGroup::ResetForTesting();
        MainTaskTest::TearDown();
    }

    long long Host(int id, int message, short wParam, long long lParam)
    {
        return m_Host.SendSyncMessage(id, message, wParam, lParam);
    }
    long long Send(int message, short wParam = 0, long long lParam = 0) { return Host(kCtrl, message, wParam, lParam); }
    // A Chinese bar with the test fonts.
    UImeBar* NewCnBar()
    {
        // A refused bar is recorded as a failure but does not stop the test, so the result may be
        // null and callers have to assert on it before use.
        EXPECT_EQ(Send(UImeBarCtrl::MSG_NEW_CN_BAR), 1);
        auto* bar = dynamic_cast<UImeBar*>(m_pCtrl->GetBar());
        if (bar != nullptr)
        {
            bar->SetTextFont(&m_CnFont);
            // The code row may hold Chinese characters and gets the Chinese font. The candidate
            // row gets the Sans font, because its widths are compared with those Widths measures.
            bar->GetCodeLabel()->SetTextFont(&m_CnFont);
            bar->GetCandidateLabel()->SetTextFont(&m_Font);
        }
        return bar;
    }
    UImeEnBar* NewEnBar()
    {
        EXPECT_EQ(Send(UImeBarCtrl::MSG_NEW_EN_BAR), 1);
        auto* bar = dynamic_cast<UImeEnBar*>(m_pCtrl->GetBar());
        if (bar != nullptr)
        {
            bar->SetTextFont(&m_Font);
        }
        return bar;
    }
    // Start is the index in the list of the first candidate on the page, and the result is how
    // many candidates the page shows. The message is handled before the call returns, so a
    // temporary list may be passed.
    long long Fill(const UStringArray& candidates, short start = 0)
    {
        return Send(UImeBarCtrl::MSG_SET_CANDIDATES, start, AddressOf(&candidates));
    }
    std::string Page(UImeBar* bar)
    {
        const char* text = bar->GetCandidateLabel()->GetCaption();
        return text != nullptr ? text : "";
    }
    // Widths of texts in the candidates' font, from FreeType in Python.
    std::vector<int> Widths(const std::vector<std::string>& texts)
    {
        // Font file and size must match the Sans 12 font given to the candidate labels, or every
        // expected width and click position would be off.
        return FreeTypeTextWidths(std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", 12, texts);
    }
    // A press and a release at a screen point, as the bar receives them.
    void Press(UAbstractImeBar* bar, short x, short y)
    {
        // The bar's handler is called directly, without a hit test by the screen, so a test can
        // also deliver points that lie outside the bar.
        UMessage msg = MakeMessage(&m_Host, 0, MSG_MOUSE_LB_DOWN, 0, MakeMouseLParam(x, y));
        bar->MouseLBDown(&msg);
    }
    void Release(UAbstractImeBar* bar, short x, short y)
    {
        UMessage msg = MakeMessage(&m_Host, 0, MSG_MOUSE_LB_UP, 0, MakeMouseLParam(x, y));
        bar->MouseLBUp(&msg);
    }
    // A movement as the mouse device reports it.
    void Drag(short dx, short dy)
    {
        // The position fields carry the distance moved, not a place on the screen, and the message
        // goes to the mouse manager, which moves whatever is being dragged.
        UMessage msg = MakeMessage(&m_Host, UMouseResManager::Id_MainMouseResManager, MSG_MOUSE_MOVE, 0,
                                   MakeMouseLParam(dx, dy));
        m_pMouse->HandleSyncMessage(&msg);
    }
    // The picks the manager received, after the controller's mail is
    // delivered.
    std::vector<long long> Picks()
    {
        UMessage idle{};
        // Picks are posted, not sent at once: until the controller handles a message, the manager
        // has received nothing.
        m_pCtrl->HandleMessage(&idle);
        std::vector<long long> picks;
        for (const auto& r : m_Manager.m_Received)
        {
            if (r.message == UImeBarCtrl::MSG_PICK)
            {
                picks.push_back(r.lParam);
            }
        }
        // Clearing the record makes each call return only the picks made since the one before.
        m_Manager.m_Received.clear();
        return picks;
    }
    // Where the candidates' text starts on the screen, and a point inside
    // the candidate row at x.
    int TextStart(UImeBar* bar)
    {
        // The start depends on the text now shown and on where the bar stands, so ask for it after
        // Fill and again after the bar has moved.
        return bar->GetCandidateLabel()->GetTextPosi(UString(Page(bar).c_str())).GetX();
    }
    short RowY(UImeBar* bar) { return static_cast<short>(bar->GetCandidateLabel()->GetBoundRect().Top() + 5); }

    // Members are destroyed in reverse order, so the pool, declared first, outlives the fonts, the
    // screen and whatever else takes memory from it.
    ScopedClipRectPool m_Pool{16384};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    ScopedScreenSizes m_Sizes{640, 480};
    SteppedClock m_Clock;
    UFontDescriptor m_Font;
    UFontDescriptor m_CnFont;
    // Sender of the test's messages, with id 0.
    UObject m_Host{nullptr, 0};
    FocusScreen m_Focus;
    IdRecorder m_Manager{UImeBarCtrl::ID_IME_MANAGER};
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::unique_ptr<UMouseResManager> m_pMouse;
    InputEditor* m_pEditor = nullptr;
    UImeBarCtrl* m_pCtrl = nullptr;
};
} // namespace

TEST_F(ImeBarTest, BarsAreMadeOnlyForAnInputFocusAndOneAtATime)
{
    EXPECT_EQ(Send(UImeBarCtrl::MSG_HAS_BAR), 0);
    // Two separate reasons to refuse a bar: a focused object that takes no characters, and no
    // focused object at all.
    m_pEditor->inputable = false;
    EXPECT_EQ(Send(UImeBarCtrl::MSG_NEW_CN_BAR), 0);
    m_Focus.focus = nullptr;
    EXPECT_EQ(Send(UImeBarCtrl::MSG_NEW_EN_BAR), 0);
    m_Focus.focus = m_pEditor;
    m_pEditor->inputable = true;
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_HAS_BAR), 1);
    // The refusal is not limited to the same kind: a Chinese bar also keeps an English one from
    // being made until it is destroyed.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_NEW_EN_BAR), 0);
    EXPECT_EQ(bar->GetType(), 144);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetLogicalparent(), m_pCtrl);
    EXPECT_EQ(static_cast<UObject*>(bar->Parent()), static_cast<UObject*>(m_pScreen->GetTopmostLayer()));
    EXPECT_EQ(bar->GetBgColor(), 0x212121u);
    EXPECT_EQ(bar->GetBdColor(), 0xCCCCCCu);
    EXPECT_EQ(bar->CaptureMousePriority(), 4);
    EXPECT_EQ(bar->GetHeight(), 56);
    EXPECT_EQ(bar->GetMaxBarWidth(), 500);
    // Below the input point: editor y 200 + input y 4 + 30; x waits for
    // the candidates.
    EXPECT_EQ(bar->GetPosi()->GetY(), 234);
    EXPECT_EQ(bar->GetPosi()->GetX(), 0);
    // Editor x 100 plus input x 5.
    EXPECT_EQ(m_pCtrl->GetCaretX(), 105);
    EXPECT_EQ(bar->GetCodeLabel()->GetPosi()->GetY() - bar->GetPosi()->GetY(), 2);
    EXPECT_EQ(bar->GetCandidateLabel()->GetPosi()->GetY() - bar->GetPosi()->GetY(), 27);
    EXPECT_EQ(bar->GetCandidateLabel()->GetBorderStyle(), 3);
    EXPECT_EQ(bar->GetCaretMark()->GetPosi()->GetX() - bar->GetPosi()->GetX(), UImeBar::kCaretStartX);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_DESTROY_BAR), 1);
    // The result tells whether there was a bar to destroy, so a second call is harmless and
    // answers 0.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_DESTROY_BAR), 0);

    UImeEnBar* en = NewEnBar();
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(en->GetHeight(), 31);
    EXPECT_EQ(en->GetType(), 144);
}

TEST_F(ImeBarTest, NearTheScreensFootTheBarStaysAboveTheScopesEnd)
{
    m_pEditor->SetPosi(100, 440);
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    // Below the input point the bar would start at 440 + 4 + 30 = 474 and, being 56 high, end at
    // 530, past the screen's 480. It is moved up to 422, which leaves 2 pixels beneath it.
    EXPECT_EQ(bar->GetPosi()->GetY(), 480 - 58);
}

TEST_F(ImeBarTest, ThreeCandidatesMakeANumberedPage)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Fill(Candidates({"a", "bb", "ccc"})), 3);
    EXPECT_EQ(Page(bar), "1.a    2.bb    3.ccc");
    EXPECT_EQ(bar->GetShownCount(), 3);
    const int w = Widths({"1.a    2.bb    3.ccc"})[0];
    // The bar is 30 wider than its text. The code row is always 6 narrower than the bar, here w +
    // 24 and for the empty page 54 of 60.
    EXPECT_EQ(bar->GetWidth(), w + 30);
    EXPECT_EQ(bar->GetCandidateLabel()->GetWidth(), w + 30);
    EXPECT_EQ(bar->GetCodeLabel()->GetWidth(), w + 24);
    // Right of the caret.
    EXPECT_EQ(bar->GetPosi()->GetX(), 105 + 10);
    // No candidates: an empty page as wide as the code allows.
    EXPECT_EQ(Fill(UStringArray()), 0);
    EXPECT_EQ(Page(bar), "");
    EXPECT_EQ(bar->GetWidth(), 60);
    EXPECT_EQ(bar->GetCodeLabel()->GetWidth(), 54);
}

TEST_F(ImeBarTest, APageHoldsAtMostNineAndPagesByTheStartIndex)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    m_Keys.Set("MaxImeBarWidth", "5000");
    // The first bar was made before the key was set, so a new one is created to take the maximum
    // of 5000. With that much room only the limit of nine items can end the page.
    Send(UImeBarCtrl::MSG_DESTROY_BAR);
    bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    const UStringArray twelve = Candidates(Words(12));
    EXPECT_EQ(Fill(twelve), 9);
    EXPECT_EQ(Page(bar).substr(0, 6), "1.w0  ");
    EXPECT_NE(Page(bar).find("9.w8"), std::string::npos);
    EXPECT_EQ(Page(bar).find("w9"), std::string::npos);
    // Starting at index 9 leaves three of the twelve, and their numbers begin at 1 again.
    EXPECT_EQ(Fill(twelve, 9), 3);
    EXPECT_EQ(Page(bar), "1.w9    2.w10    3.w11");
    EXPECT_EQ(bar->GetStartIndex(), 9);
}

TEST_F(ImeBarTest, ThePageStopsBeforeTheItemThatWouldPassTheMaximumWidth)
{
    const std::vector<std::string> words = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta"};
    std::vector<std::string> prefixes;
    std::string page;
    for (size_t i = 0; i < words.size(); ++i)
    {
        // The four blanks after an item belong to its width here, as they do when the bar checks
        // the limit, even for the last item on the page.
        page += std::to_string(i + 1) + "." + words[i] + "    ";
        prefixes.push_back(page);
    }
    const std::vector<int> widths = Widths(prefixes);
    ASSERT_EQ(widths.size(), prefixes.size());
    struct Case
    {
        int max;
        int shown;
    };
    // Exactly the width of three items still holds three; one pixel less
    // holds two.
    for (const Case& c : {Case{widths[2], 3}, Case{widths[2] - 1, 2}, Case{widths[5] + 100, 6},
                          Case{widths[0] - 1, 0}})
    {
        SCOPED_TRACE(c.max);
        m_Keys.Set("MaxImeBarWidth", std::to_string(c.max).c_str());
        UImeBar* bar = NewCnBar();
        ASSERT_NE(bar, nullptr);
        // A marker caption, so that a page left alone can be told from one that was emptied.
        bar->GetCandidateLabel()->SetCaption("before");
        const int widthBefore = bar->GetWidth();
        EXPECT_EQ(Fill(Candidates(words)), c.shown);
        if (c.shown == 0)
        {
            // Not even the first fits: nothing changes.
            EXPECT_EQ(Page(bar), "before");
            EXPECT_EQ(bar->GetWidth(), widthBefore);
        }
        else
        {
            // The shown page ends without the separator, so the four trailing blanks are cut from
            // the expected text.
            EXPECT_EQ(Page(bar), prefixes[static_cast<size_t>(c.shown) - 1].substr(0, prefixes[c.shown - 1].size() - 4));
        }
        // The next round needs its own bar, since only one may exist and the new maximum has to be
        // taken.
        Send(UImeBarCtrl::MSG_DESTROY_BAR);
    }
}

TEST_F(ImeBarTest, ACaretNearTheRightEdgePushesTheBarLeft)
{
    m_pEditor->input = UPoint(190, 4);
    m_pEditor->SetPosi(430, 200);
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    // Editor x 430 plus input x 190. Right of the caret the bar would start at 630 and run past
    // the screen's 640, so it is placed to end 10 pixels before the edge instead.
    EXPECT_EQ(m_pCtrl->GetCaretX(), 620);
    Fill(Candidates({"one", "two", "three"}));
    EXPECT_EQ(bar->GetPosi()->GetX(), 640 - bar->GetWidth() - 10);
    // Placing again keeps it inside the scope.
    Send(UImeBarCtrl::MSG_REFRESH_POSI);
    EXPECT_EQ(bar->GetPosi()->GetX(), 640 - bar->GetWidth() - 10);
    m_pEditor->input = UPoint(5, 4);
    m_pEditor->SetPosi(100, 200);
    Send(UImeBarCtrl::MSG_REFRESH_POSI);
    // With the caret moved back there is room again, and the bar returns to its usual 10 pixels
    // right of it.
    EXPECT_EQ(bar->GetPosi()->GetX(), 105 + 10);
}

TEST_F(ImeBarTest, AClickOnTheSecondItemPicksItsPlaceOnThePage)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    const UStringArray words = Candidates({"a", "bb", "ccc", "dddd"});
    // The page starts at the second word, so places on the page and indexes in the list differ:
    // "bb" has index 1 but place 0. The picks below follow the place.
    Fill(words, 1);
    ASSERT_EQ(Page(bar), "1.bb    2.ccc    3.dddd");
    const std::vector<int> w = Widths({"1.bb    ", "1.bb    2.ccc    "});
    const int start = TextStart(bar);
    struct Case
    {
        int x;
        // A pick is sent as 1024 plus the place on the page, so the third item shown arrives as
        // 1026.
        long long pick;
    };
    // The first item ends where its width is reached.
    for (const Case& c : {Case{start + w[0] + 3, 1024 + 1}, Case{start + 2, 1024 + 0}, Case{start + w[0], 1024 + 0},
                          Case{start + w[1] + 1, 1024 + 2}})
    {
        SCOPED_TRACE(c.x);
        Press(bar, static_cast<short>(c.x), RowY(bar));
        Release(bar, static_cast<short>(c.x), RowY(bar));
        EXPECT_EQ(Picks(), std::vector<long long>{c.pick});
        EXPECT_EQ(bar->GetSelectedIndex(), c.pick - 1024);
        // The press left the bar ready to be dragged; the next press ends it.
        Press(bar, static_cast<short>(c.x), RowY(bar));
        EXPECT_NE(dynamic_cast<UImeBarNormalState*>(bar->GetGraphObjectState()), nullptr);
    }
}

TEST_F(ImeBarTest, AClickRightOfTheLastShownItemPicksNothing)
{
    // Room for two items of the list; the third would be reached by a
    // click further right.
    const std::vector<std::string> words = {"aa", "bb", "cc", "dd"};
    const std::vector<int> w = Widths({"1.aa    2.bb    ", "1.aa    2.bb    3.cc    "});
    // The limit equals the width of two items with their separators, so exactly two fit.
    m_Keys.Set("MaxImeBarWidth", std::to_string(w[0]).c_str());
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(Fill(Candidates(words)), 2);
    const int start = TextStart(bar);
    const int right = bar->GetCandidateLabel()->GetBoundRect().Right();
    // Far enough right to hit the third item if it were shown, but kept inside the candidate row,
    // because a click outside the row picks nothing for another reason.
    const short x = static_cast<short>(std::min(start + w[0] + 4, right - 1));
    ASSERT_LT(x, right);
    Press(bar, x, RowY(bar));
    Release(bar, x, RowY(bar));
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    // Outside the candidate row nothing is looked at.
    Press(bar, static_cast<short>(start + 3), RowY(bar));
    Press(bar, static_cast<short>(start + 3), RowY(bar));
    // Five pixels below the bar's top is the code row; the candidate row starts at 27.
    Release(bar, static_cast<short>(start + 3), static_cast<short>(bar->GetPosi()->GetY() + 5));
    EXPECT_TRUE(Picks().empty());
    // Left of the text start nothing is picked either.
    Press(bar, static_cast<short>(start - 1), RowY(bar));
    Press(bar, static_cast<short>(start - 1), RowY(bar));
    Release(bar, static_cast<short>(start - 1), RowY(bar));
    EXPECT_TRUE(Picks().empty());
}

TEST_F(ImeBarTest, APressADragAndAReleasePickNothingAndTheNextPressEndsTheMove)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    Fill(Candidates({"a", "bb", "ccc"}));
    const int x0 = bar->GetPosi()->GetX();
    const int y0 = bar->GetPosi()->GetY();
    // Inside the first item, where a click without movement would pick it. Only the drag can
    // therefore explain the missing pick.
    const short px = static_cast<short>(TextStart(bar) + 3);
    Press(bar, px, RowY(bar));
    EXPECT_EQ(dynamic_cast<UImeBarNormalState*>(bar->GetGraphObjectState()), nullptr);
    Drag(15, -10);
    EXPECT_EQ(bar->GetPosi()->GetX(), x0 + 15);
    EXPECT_EQ(bar->GetPosi()->GetY(), y0 - 10);
    EXPECT_TRUE(bar->IsMoved());
    // The x was computed before the drag and needs the 15 added. RowY reads the label's present
    // position and so has already followed the bar.
    Release(bar, static_cast<short>(px + 15), static_cast<short>(RowY(bar)));
    EXPECT_TRUE(Picks().empty());
    // Still moving until the next press.
    Drag(5, 0);
    EXPECT_EQ(bar->GetPosi()->GetX(), x0 + 20);
    Press(bar, static_cast<short>(px + 20), RowY(bar));
    EXPECT_NE(dynamic_cast<UImeBarNormalState*>(bar->GetGraphObjectState()), nullptr);
    // The same movement that shifted the bar before the press now leaves it where it is.
    Drag(5, 0);
    EXPECT_EQ(bar->GetPosi()->GetX(), x0 + 20);
}

TEST_F(ImeBarTest, TheMovingScopeIsTheScreenOrWhatTheDisplayModeGives)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetImeMovingScope(), URect(0, 0, 640, 480));
    {
        // The object offers a smaller scope but reports the mode as off, so its scope must be
        // ignored.
        DisplayMode off(0, URect(0, 0, 320, 240));
        bar->Init();
        EXPECT_EQ(bar->GetImeMovingScope(), URect(0, 0, 640, 480));
    }
    {
        DisplayMode on(1, URect(40, 30, 320, 300));
        // The change notice takes the scope afresh.
        m_Host.PublishMessage(UAbstractImeBar::PUB_DISPLAY_MODE_CHANGED, 0, 0);
        EXPECT_EQ(bar->GetImeMovingScope(), URect(40, 30, 320, 300));
        Fill(Candidates({"a", "bb"}));
        // Away from all edges of the scope, so that both drags have some way to go before they are
        // stopped.
        bar->SetPosi(100, 100);
        // A drag stops at the scope's edges.
        const short px = static_cast<short>(TextStart(bar) + 2);
        Press(bar, px, RowY(bar));
        // The distance is far larger than the scope; the bar goes as far as its right and bottom
        // edges allow rather than staying put.
        Drag(1000, 1000);
        EXPECT_EQ(bar->GetBoundRect().Right(), 320);
        EXPECT_EQ(bar->GetBoundRect().Bottom(), 300);
        Drag(-1000, -1000);
        EXPECT_EQ(bar->GetBoundRect().Left(), 40);
        EXPECT_EQ(bar->GetBoundRect().Top(), 30);
        // Ends the move while the display mode object still exists.
        Press(bar, px, RowY(bar));
    }
    // With nobody left to answer for the display mode, Init falls back to the whole screen.
    bar->Init();
    EXPECT_EQ(bar->GetImeMovingScope(), URect(0, 0, 640, 480));
}

TEST_F(ImeBarTest, CursorMovesBeforeTheBarExistsAreSummed)
{
    Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, 2);
    Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, -5);
    // 2 - 5 = -3: without a bar the controller keeps the sum itself, and it may be negative.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), -3);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_HAS_BAR), 0);
    // Messages for a bar do nothing without one.
    const UStringArray words = Candidates({"a"});
    EXPECT_EQ(Fill(words), 0);
    Send(UImeBarCtrl::MSG_SHOW_CODE, 0, AddressOf("abc"));
    // Unlike the plain moves above, this one is not added to the sum, which stays at -3.
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 3);
    Send(UImeBarCtrl::MSG_REFRESH_POSI);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), -3);
    // A bar answers for itself; destroying it keeps the sum, releasing
    // clears it.
    UImeEnBar* en = NewEnBar();
    ASSERT_NE(en, nullptr);
    Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, 4);
    // The new bar starts from 0 and does not take over the sum, so the answer is 4 and not 1.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), 4);
    Send(UImeBarCtrl::MSG_DESTROY_BAR);
    // The controller's own sum was only hidden by the bar and shows again once the bar is gone.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), -3);
    NewEnBar();
    m_pCtrl->ReleaseImeBar();
    EXPECT_EQ(Send(UImeBarCtrl::MSG_HAS_BAR), 0);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), 0);
}

TEST_F(ImeBarTest, TheCaretMarkFollowsTheCodeAfterItsLeadingGbkCharacters)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    const std::string code = kGbkTwo + "abc";
    Send(UImeBarCtrl::MSG_SHOW_CODE, 0, AddressOf(code.c_str()));
    EXPECT_STREQ(bar->GetInputCode(), "abc");
    // Lengths are counted in bytes, so each of the two GBK characters takes up two of them.
    auto width = [this](const std::string& text) {
        return m_CnFont.GetStringDim(text.c_str(), static_cast<int>(text.size())).width;
    };
    // Measured from the bar's left edge, so the result does not depend on where the bar stands.
    auto mark = [bar] { return bar->GetCaretMark()->GetPosi()->GetX() - bar->GetPosi()->GetX(); };
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 3);
    EXPECT_EQ(bar->GetCodeIndex(), 3);
    // The index counts only the three letters, but the caret's offset includes the width of the
    // GBK characters in front of them.
    EXPECT_EQ(Send(UImeBarCtrl::MSG_GET_CHAR_X), width(code));
    EXPECT_EQ(mark(), UImeBar::kCaretStartX + width(code));

    struct Step
    {
        int move;
        int index;
        std::string before;
    };
    // Each step starts from the index the previous one left. A move that would leave the range 0
    // to 3 is dropped whole, not shortened: from 2, a move of -5 stays at 2 instead of going to 0,
    // and so does a move of 2. At index 0 the caret stands right after the GBK characters.
    const Step steps[] = {
        {-1, 2, kGbkTwo + "ab"}, {-5, 2, kGbkTwo + "ab"}, {-2, 0, kGbkTwo}, {2, 2, kGbkTwo + "ab"},
        {2, 2, kGbkTwo + "ab"},  {1, 3, code},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.move);
        Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, s.move);
        EXPECT_EQ(bar->GetCodeIndex(), s.index);
        EXPECT_EQ(bar->GetCaretOffset(), width(s.before));
        EXPECT_EQ(mark(), UImeBar::kCaretStartX + width(s.before));
    }
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_VOCABLE_BACK, 0, 2);
    // Two letters back from index 3.
    EXPECT_EQ(bar->GetCodeIndex(), 1);
    EXPECT_EQ(bar->GetCaretOffset(), width(kGbkTwo + "a"));
    EXPECT_EQ(mark(), UImeBar::kCaretStartX + width(kGbkTwo + "a"));
    // The code index alone, as the input method sets it.
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 1);
    EXPECT_EQ(bar->GetCodeIndex(), 1);
    EXPECT_EQ(bar->GetCaretOffset(), width(code));
    // A code without letters left: the caret cannot move right.
    const std::string onlyGbk = kGbkTwo;
    Send(UImeBarCtrl::MSG_SHOW_CODE, 0, AddressOf(onlyGbk.c_str()));
    EXPECT_STREQ(bar->GetInputCode(), "");
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 0);
    Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, 1);
    EXPECT_EQ(bar->GetCodeIndex(), 0);
}

// The input method sets the code index alone and may shorten the code
// after it: while the index lies outside the letters, moves change nothing
// (they would measure bytes past either end of the code).
TEST_F(ImeBarTest, AnIndexOutsideTheInputCodeMovesNothing)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    const std::string code = kGbkTwo + "abcd";
    Send(UImeBarCtrl::MSG_SHOW_CODE, 0, AddressOf(code.c_str()));
    // The index stays at 4 when the code is then cut to a single letter, which leaves it three
    // past the end.
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 4);
    const std::string shorter = kGbkTwo + "a";
    Send(UImeBarCtrl::MSG_SHOW_CODE, 0, AddressOf(shorter.c_str()));
    const struct
    {
        const char* name;
        // Read back as a signed 16-bit number, so 0xFFFD becomes -3.
        long long index; // the 16 bits the input method sends
        // The two extreme counts start from an index that is valid, so there it is the target that
        // lies outside; adding them must not wrap round into the range.
        int move;
        short kept;
    } cases[] = {
        {"past the end, left", 4, -1, 4},
        {"past the end, right", 4, 1, 4},
        {"before the start, right", 0xFFFD, 1, -3},
        {"before the start, left", 0xFFFD, -1, -3},
        {"the most negative count", 1, INT32_MIN, 1},
        {"the largest count", 0, INT32_MAX, 0},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, k.index);
        // Taken after the index is set, because that message places the caret itself; only the
        // move that follows must change nothing.
        const short offset = bar->GetCaretOffset();
        const int mark = bar->GetCaretMark()->GetPosi()->GetX();
        Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, k.move);
        EXPECT_EQ(bar->GetCodeIndex(), k.kept);
        EXPECT_EQ(bar->GetCaretOffset(), offset);
        EXPECT_EQ(bar->GetCaretMark()->GetPosi()->GetX(), mark);
    }
    // Back inside the letters the caret moves again.
    Send(UImeBarCtrl::MSG_MOVE_CURSOR_END, 0, 1);
    Send(UImeBarCtrl::MSG_MOVE_CURSOR, 0, -1);
    EXPECT_EQ(bar->GetCodeIndex(), 0);
    // Moving back takes the width of the letter passed, "a", off the offset, which was that of the
    // whole code.
    EXPECT_EQ(bar->GetCaretOffset(),
              m_CnFont.GetStringDim(shorter.c_str(), static_cast<int>(shorter.size())).width -
                  m_CnFont.GetStringDim("a", 1).width);
}

TEST_F(ImeBarTest, TheEnglishBarShowsItsPageAsItsCaptionAndTakesPicks)
{
    UImeEnBar* bar = NewEnBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Fill(Candidates({"the", "then", "there"})), 3);
    EXPECT_STREQ(bar->GetCaption(), "1.the    2.then    3.there");
    const std::vector<int> w = Widths({"1.the    2.then    3.there", "1.the    "});
    // The English bar has no separate labels: the text is its own caption, with 10 pixels added to
    // the width.
    EXPECT_EQ(bar->GetWidth(), w[0] + 10);
    EXPECT_EQ(bar->GetPosi()->GetY(), 234);
    const int start = bar->GetTextPosi(UString(bar->GetCaption())).GetX();
    const short y = static_cast<short>(bar->GetPosi()->GetY() + 10);
    // Two pixels into the second item, which is place 1 on the page.
    Press(bar, static_cast<short>(start + w[1] + 2), y);
    Release(bar, static_cast<short>(start + w[1] + 2), y);
    EXPECT_EQ(Picks(), std::vector<long long>{1024 + 1});
    // A disabled bar picks nothing.
    Press(bar, 0, 0);
    bar->SetEnable(false);
    Press(bar, static_cast<short>(start + 2), y);
    Release(bar, static_cast<short>(start + 2), y);
    EXPECT_TRUE(Picks().empty());
    bar->SetEnable(true);
    EXPECT_EQ(Fill(UStringArray()), 0);
    EXPECT_STREQ(bar->GetCaption(), "");
    // The same least width as that of an empty Chinese bar.
    EXPECT_EQ(bar->GetWidth(), 60);
}

TEST_F(ImeBarTest, ABarFreedWithItsLayerIsForgottenByTheController)
{
    UImeBar* bar = NewCnBar();
    ASSERT_NE(bar, nullptr);
    // Deleted directly, as its layer would do it, and not through MSG_DESTROY_BAR. The controller
    // has to drop its pointer, or its later messages and TearDown would reach a freed bar.
    delete bar;
    EXPECT_EQ(m_pCtrl->GetBar(), nullptr);
    EXPECT_EQ(Send(UImeBarCtrl::MSG_HAS_BAR), 0);
}
