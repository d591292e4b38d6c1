// The popup that shows a clipped caption whole: when it appears, where it
// goes and how large it is. Text extents come from FreeType through Python
// on the same face.

#include "RudevUrudev.h"
#include "UCursor.h"
#include "UFontDescriptor.h"
#include "UMultiText.h"
#include "UTopmostLayer.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "RecordingParentWidget.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScreenTestSupport.h"
#include "TextExtentOracle.h"
#include "WidgetMessages.h"

#include "../widget/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kCaptionPopupScreenW = 640;
constexpr int kCaptionPopupScreenH = 480;
constexpr int kCaptionPopupFontSize = 12;

TextExtentOracle CaptionPopupMeasure(const std::vector<std::string>& texts)
{
    return TextExtentOracle::Measure(kCaptionPopupFontSize, texts);
}

// A main screen whose cursor can be taken away.
class CaptionPopupScreen : public TestMainScreen
{
public:
    CaptionPopupScreen() : TestMainScreen(kCaptionPopupScreenW, kCaptionPopupScreenH) {}
    void DropCursor()
    {
        delete m_pCursor;
        m_pCursor = nullptr;
    }
};

class WidgetCaptionPopupTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(kCaptionPopupFontSize), &m_Font));
        m_pScreen = std::make_unique<CaptionPopupScreen>();
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pScreen->GetTopmostLayer()->Show();
        m_pParent = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, kCaptionPopupScreenW, kCaptionPopupScreenH);
        m_pParent->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    // A left-aligned widget whose delegate finds the caption clipped (or
    // not).
    UWidget* Widget(short x, short y, short w, short h, const char* caption, bool fits = false)
    {
        auto* widget = new UWidget(m_pParent, 0, x, y, w, h);
        m_pDelegate = new WidgetFixedDelegate(0, false);
        m_pDelegate->m_Fits = fits;
        widget->SetUserDefUIDelegate(m_pDelegate);
        widget->SetTextFont(&m_Font);
        widget->SetTextAlign(Align_Left, Align_VCenter);
        widget->SetCaption(caption);
        widget->EnableToDisplayCaptionComplete(true);
        widget->Show();
        return widget;
    }
    std::vector<UMultiText*> Popups()
    {
        std::vector<UMultiText*> found;
        m_pScreen->GetTopmostLayer()->ForEach(
            [](UObjectData* child, void* out) {
                if (auto* text = dynamic_cast<UMultiText*>(static_cast<UObject*>(child)))
                    static_cast<std::vector<UMultiText*>*>(out)->push_back(text);
            },
            &found);
        return found;
    }
    UMultiText* OnlyPopup()
    {
        const std::vector<UMultiText*> popups = Popups();
        EXPECT_EQ(popups.size(), 1u);
        return popups.size() == 1 ? popups[0] : nullptr;
    }
    void Enter(UWidget* widget)
    {
        UMessage msg = WidgetMessages::Mouse(0x1001034, 0, 0);
        widget->OnMouseIn(&msg);
    }

    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    ScopedClipRectPool m_Pool{8192};
    std::unique_ptr<CaptionPopupScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
    WidgetFixedDelegate* m_pDelegate = nullptr;
};
} // namespace

TEST_F(WidgetCaptionPopupTest, ACaptionThatFitsShowsNothingAndIsAskedOnce)
{
    UWidget* w = Widget(100, 50, 60, 40, "Fits", true);
    Enter(w);
    w->OnMouseOut();
    Enter(w);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(m_pDelegate->m_FitQuestions, 1);
    EXPECT_EQ(w->GetCaptionCompleteState(), 1);
    // Until the answer is forgotten.
    w->InitMouseHabitatCaptionCanBeDisplayComplete();
    Enter(w);
    EXPECT_EQ(m_pDelegate->m_FitQuestions, 2);
    // Switched off, the widget does not ask.
    w->InitMouseHabitatCaptionCanBeDisplayComplete();
    w->EnableToDisplayCaptionComplete(false);
    EXPECT_FALSE(w->GetDisplayCaptionComplete());
    Enter(w);
    EXPECT_EQ(m_pDelegate->m_FitQuestions, 2);
}

TEST_F(WidgetCaptionPopupTest, OverTheWidgetTheTextLiesOnItsCaption)
{
    const char* caption = "Long caption text";
    const TextExtentOracle e = CaptionPopupMeasure({caption});
    ASSERT_GT(e.line, 0);
    UWidget* w = Widget(100, 50, 60, 40, caption);
    Enter(w);
    UMultiText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_STREQ(popup->GetCaption(), caption);
    EXPECT_EQ(*popup->GetPosi(), UPoint(100, 50));
    EXPECT_EQ(popup->GetBorderStyle(), 0);
    EXPECT_FALSE(popup->GetHasBorder());
    // The caption starts 3 pixels in (the left margin, no border): the
    // popup's side margins are those 3 pixels.
    EXPECT_EQ(popup->GetTextLeftMargin(), 3);
    EXPECT_EQ(popup->GetTextRightMargin(), 3);
    EXPECT_EQ(popup->GetWidth(), e.widths[0] + 6);
    // Taller than one line, the widget gives the popup its height and the
    // caption's offset as the vertical margin.
    ASSERT_GT(40, e.line + 8);
    EXPECT_EQ(popup->GetHeight(), 40);
    EXPECT_EQ(popup->GetTextVMargin(), (40 - e.glyph) / 2);
    EXPECT_EQ(popup->GetTextFont(), &m_Font);
    EXPECT_TRUE(popup->GetTransparentToParent());
    EXPECT_TRUE(popup->GetForcePaintBackGround());
    EXPECT_TRUE(popup->GetMouseTransparent());
    EXPECT_FALSE(popup->GetCornerEnable(MaxCornerDirectionNum));
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->GetId(), -1);

    // Leaving removes it; entering shows it again without asking again.
    w->OnMouseOut();
    EXPECT_TRUE(Popups().empty());
    Enter(w);
    EXPECT_EQ(Popups().size(), 1u);
    EXPECT_EQ(m_pDelegate->m_FitQuestions, 1);
    // Showing it again replaces it.
    w->DisplayMouseHabitatCaptionComplete();
    EXPECT_EQ(Popups().size(), 1u);
    w->HideMouseHabitatCaption();
    EXPECT_TRUE(Popups().empty());
    // Hiding and deleting the widget remove it too.
    Enter(w);
    w->Hide();
    EXPECT_TRUE(Popups().empty());
    UWidget* other = Widget(10, 10, 30, 20, caption);
    Enter(other);
    EXPECT_EQ(Popups().size(), 1u);
    delete other;
    EXPECT_TRUE(Popups().empty());
}

TEST_F(WidgetCaptionPopupTest, OverAWidgetAtTheBottomThePopupMovesUp)
{
    const char* caption = "Two\nlines of text";
    const TextExtentOracle e = CaptionPopupMeasure({"Two", "lines of text"});
    const int popupH = 2 * e.line + 8;
    ASSERT_GT(popupH, 20);
    UWidget* w = Widget(200, 465, 40, 15, caption);
    Enter(w);
    UMultiText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetHeight(), popupH);
    EXPECT_EQ(popup->GetWidth(), std::max(e.widths[0], e.widths[1]) + 6);
    // The caption's offset in the widget counts toward the bottom.
    const int dy = (15 - e.glyph) / 2;
    EXPECT_EQ(*popup->GetPosi(), UPoint(200, static_cast<short>(465 - (465 + popupH + dy - kCaptionPopupScreenH))));
}

TEST_F(WidgetCaptionPopupTest, BesideTheCursorAndFlippedAtTheScreenEdges)
{
    const char* caption = "Beside";
    const TextExtentOracle e = CaptionPopupMeasure({caption});
    const int w = e.widths[0] + 6;
    const int h = e.line + 8;
    UCursor* cursor = m_pScreen->GetCursor();
    ASSERT_NE(cursor, nullptr);
    const int boxW = cursor->BoxBound().Width();
    const int boxH = cursor->BoxBound().Height();
    struct Case
    {
        short cx, cy;
        int x, y;
    } cases[] = {
        {100, 100, 100 + boxW, 100 + boxH},
        {static_cast<short>(kCaptionPopupScreenW - boxW - w / 2), 100, kCaptionPopupScreenW - boxW - w / 2 - w - 2,
         100 + boxH},
        {100, static_cast<short>(kCaptionPopupScreenH - 2), 100 + boxW, kCaptionPopupScreenH - 2 - h - 2},
        {static_cast<short>(kCaptionPopupScreenW - 1), static_cast<short>(kCaptionPopupScreenH - 1),
         kCaptionPopupScreenW - 1 - w - 2, kCaptionPopupScreenH - 1 - h - 2},
    };
    UWidget* widget = Widget(100, 50, 30, 20, caption);
    widget->EnableToDisplayCaptionShroudWidget(false);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(cursor->SetPosi(c.cx, c.cy) || (cursor->GetPosiX() == c.cx && cursor->GetPosiY() == c.cy));
        widget->DisplayMouseHabitatCaptionComplete();
        UMultiText* popup = OnlyPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetWidth(), w);
        EXPECT_EQ(popup->GetHeight(), h);
        EXPECT_EQ(*popup->GetPosi(), UPoint(static_cast<short>(c.x), static_cast<short>(c.y))) << c.cx << "," << c.cy;
        EXPECT_EQ(popup->GetBorderStyle(), 3);
        EXPECT_EQ(popup->GetBorderThickness(), 1);
    }
}

TEST_F(WidgetCaptionPopupTest, APopupWiderThanTheScreenStartsAtFive)
{
    // Words that wrap at the screen's width make a popup as wide as the
    // screen; flipped left of the cursor it would start off the screen.
    std::string caption;
    for (int i = 0; i < 40; ++i)
        caption += "wrapping ";
    const TextExtentOracle e = CaptionPopupMeasure({"wrapping", caption});
    ASSERT_GT(e.widths[1], kCaptionPopupScreenW);
    UWidget* widget = Widget(0, 50, 30, 20, caption.c_str());
    widget->EnableToDisplayCaptionShroudWidget(false);
    m_pScreen->GetCursor()->SetPosi(300, 100);
    widget->DisplayMouseHabitatCaptionComplete();
    UMultiText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    // The lines wrap at 640 - 0 - 3; the margins add 6.
    EXPECT_LE(popup->GetWidth(), kCaptionPopupScreenW - 3 + 6);
    EXPECT_GE(popup->GetWidth(), e.widths[0] + 6);
    EXPECT_GE(popup->GetHeight(), 2 * e.line + 8);
    EXPECT_EQ((popup->GetHeight() - 8) % e.line, 0);
    ASSERT_GT(300 + popup->GetWidth(), kCaptionPopupScreenW);
    EXPECT_EQ(popup->GetPosi()->GetX(), 5);
}

TEST_F(WidgetCaptionPopupTest, WithoutACursorThePopupStartsAtTheWidget)
{
    UWidget* widget = Widget(120, 60, 30, 20, "No cursor");
    widget->EnableToDisplayCaptionShroudWidget(false);
    m_pScreen->DropCursor();
    ScopedAssertRecorder asserts;
    widget->DisplayMouseHabitatCaptionComplete();
    UMultiText* popup = OnlyPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(*popup->GetPosi(), UPoint(120, 60));
    EXPECT_EQ(WidgetReportsOf(asserts, "cursor_posi"), 1u);
}
