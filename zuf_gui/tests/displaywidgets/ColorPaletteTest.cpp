// The colour palette: spreading its buttons, picking by release with the
// mail to the parent, selecting from code, and the buttons' states.

#include "RecordingParentTest.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UColorChangableWidget.h"
#include "UColorPalettButton.h"
#include "UColorPaletteWidget.h"
#include "UMessage.h"
#include "UPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kPaletteId = 0x1A41;

// Each test calls this before it builds a palette, so that the palette finds these sizes when it
// lays out its buttons.
void PaletteButtonSize(ScopedLayoutKeys& keys, int w, int h)
{
    keys.Set("UColorPaletteWidget_BTN_WIDTH", std::to_string(w).c_str());
    keys.Set("UColorPaletteWidget_BTN_HEIGHT", std::to_string(h).c_str());
}

// A press and release on the widget, as a touch makes them.
void ReleaseOn(UWidget& widget)
{
    // The message is all zeros and goes straight to the widget, so no hit test by position takes
    // part in choosing the target.
    UMessage msg{};
    widget.MouseLBDown(&msg);
    widget.MouseLBUp(&msg);
}

std::string PasteImage(UWidget& widget)
{
    // A widget may have no image name. The null is turned into an empty string, because a
    // std::string must not be built from a null pointer.
    const char* name = widget.GetPasteImgName();
    return name != nullptr ? name : "";
}
} // namespace

class ColorPaletteTest : public RecordingParentTest
{
protected:
    // The picks the parent was mailed, as their colours.
    std::vector<long long> Picks()
    {
        // Mail waits until it is delivered, so this comes before the events are read. Clearing
        // them at the end makes each call return just the picks since the last one, and an empty
        // result then proves that nothing was mailed in between.
        m_pParent->DeliverMail();
        std::vector<long long> out;
        for (const auto& e : m_pParent->EventsOf(MAIL_COLOR_PALETTE_PICKED))
        {
            // A pick has to arrive as mail and carry the palette's id, not the id of the button
            // that was released.
            EXPECT_EQ(e.kind, RecordingParentWidget::Mail);
            EXPECT_EQ(e.childId, kPaletteId);
            out.push_back(e.lParam);
        }
        m_pParent->Clear();
        return out;
    }

    ScopedClipRectPool m_Pool{4096};
    ScopedLayoutKeys m_Keys;
};

TEST_F(ColorPaletteTest, ButtonsSpreadEvenlyWithTheirSwatchesAndTheFirstSelected)
{
    const struct
    {
        int paletteW, paletteH, bw, bh, n;
        // The expected x of each button, counted from the palette's left edge. A step is the
        // button's width plus the gap, and the gap is the free width divided by the number of
        // buttons: (400 - 320) / 4 = 20 makes steps of 100. The last gap, with what truncation
        // leaves over, stays at the right: in the second case the last button ends at 226 of 250.
        std::vector<int> xs;
    } cases[] = {
        {400, 100, 80, 60, 4, {0, 100, 200, 300}},
        // The gap is truncated: (250 - 180) / 3 = 23.
        {250, 90, 60, 70, 3, {0, 83, 166}},
        {120, 64, 120, 64, 1, {0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.paletteW);
        PaletteButtonSize(m_Keys, c.bw, c.bh);
        // The palette stands at 30, 40 and not at the origin, so a button placed without the
        // palette's own position would be noticed.
        UColorPaletteWidget palette(m_pParent.get(), kPaletteId, 30, 40, c.paletteW, c.paletteH);
        std::vector<unsigned> colours;
        for (int i = 0; i < c.n; ++i)
            colours.push_back(0xFF102030u + static_cast<unsigned>(i) * 0x010101u);
        palette.Init(colours);
        ASSERT_EQ(palette.GetButtons().size(), static_cast<size_t>(c.n));
        for (int i = 0; i < c.n; ++i)
        {
            UColorPalettButton* button = palette.GetButtons()[static_cast<size_t>(i)];
            EXPECT_EQ(button->GetPosi()->GetX(), 30 + c.xs[static_cast<size_t>(i)]) << i;
            // Vertically the buttons are centred: 60 in a height of 100 leaves 20 above, which
            // puts them at 60.
            EXPECT_EQ(button->GetPosi()->GetY(), 40 + (c.paletteH - c.bh) / 2) << i;
            EXPECT_EQ(button->GetWidth(), c.bw);
            EXPECT_EQ(button->GetHeight(), c.bh);
            EXPECT_EQ(button->IsSelected(), i == 0) << i;
            EXPECT_EQ(button->GetBgColor(), colours[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(button->GetColor(), colours[static_cast<size_t>(i)]) << i;
            UColorChangableWidget* swatch = button->GetColorWidget();
            ASSERT_NE(swatch, nullptr);
            EXPECT_EQ(swatch->Parent(), button);
            // The swatch is inset by 27 at the sides and 22 at top and bottom, so its size is the
            // button's less 54 and 44. An 80 by 60 button leaves a swatch of 26 by 16.
            EXPECT_EQ(swatch->GetPosi()->GetX() - button->GetPosi()->GetX(), 27);
            EXPECT_EQ(swatch->GetPosi()->GetY() - button->GetPosi()->GetY(), 22);
            EXPECT_EQ(swatch->GetWidth(), c.bw - 54);
            EXPECT_EQ(swatch->GetHeight(), c.bh - 44);
            EXPECT_TRUE(swatch->GetMouseTransparent());
        }
        EXPECT_EQ(palette.GetCurrentIndex(), 0);
        // Building the palette is no pick.
        EXPECT_TRUE(Picks().empty());
    }
}

TEST_F(ColorPaletteTest, NoColoursMakeNoButtonsAndNothingToSelect)
{
    PaletteButtonSize(m_Keys, 80, 60);
    UColorPaletteWidget palette(m_pParent.get(), kPaletteId, 0, 0, 400, 100);
    // Before Init there is no selection, and -1 says so. An empty list keeps it at -1, and index 0
    // is then already outside.
    EXPECT_EQ(palette.GetCurrentIndex(), -1);
    std::vector<unsigned> none;
    palette.Init(none);
    EXPECT_TRUE(palette.GetButtons().empty());
    EXPECT_EQ(palette.GetCurrentIndex(), -1);
    palette.SetCurrentColorBlock(0);
    EXPECT_EQ(palette.GetCurrentIndex(), -1);
}

TEST_F(ColorPaletteTest, AReleasePicksAndMailsEvenOnTheSelectedButton)
{
    PaletteButtonSize(m_Keys, 80, 60);
    UColorPaletteWidget palette(m_pParent.get(), kPaletteId, 0, 0, 400, 100);
    std::vector<unsigned> colours{0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0x80FFFFFFu};
    palette.Init(colours);
    // A reference to the palette's own list. Init is not called again in this test, so the buttons
    // stay the ones checked below.
    const auto& buttons = palette.GetButtons();

    ReleaseOn(*buttons[3]);
    EXPECT_EQ(palette.GetCurrentIndex(), 3);
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_TRUE(buttons[3]->IsSelected());
    // The colour rides in the low 32 bits, not sign-extended.
    EXPECT_EQ(Picks(), std::vector<long long>{0x80FFFFFFLL});

    // Releasing the selected button again mails the colour a second time, so the parent must be
    // ready for a pick that changes nothing.
    ReleaseOn(*buttons[3]);
    EXPECT_EQ(Picks(), std::vector<long long>{0x80FFFFFFLL});

    // The swatch's colour is what is mailed.
    buttons[1]->GetColorWidget()->SetBgColor(0xFF123456u);
    ReleaseOn(*buttons[1]);
    EXPECT_FALSE(buttons[3]->IsSelected());
    EXPECT_EQ(Picks(), std::vector<long long>{0xFF123456LL});

    // A release on another child of the palette is no pick.
    UWidget stranger(&palette, 0, 0, 0, 10, 10);
    // The release changes neither the index nor the mail, though the widget is a child of the
    // palette and its id of 0 could pass for an index.
    ReleaseOn(stranger);
    EXPECT_EQ(palette.GetCurrentIndex(), 1);
    EXPECT_TRUE(Picks().empty());
}

TEST_F(ColorPaletteTest, SelectingFromCodeIgnoresIndicesOutsideAndMailsNothing)
{
    PaletteButtonSize(m_Keys, 80, 60);
    UColorPaletteWidget palette(m_pParent.get(), kPaletteId, 0, 0, 400, 100);
    std::vector<unsigned> colours{1, 2, 3, 4};
    palette.Init(colours);
    const auto& buttons = palette.GetButtons();
    palette.SetCurrentColorBlock(2);
    // These are the edges of the valid range 0 to 3: one below, the first one past the end, and
    // one far outside. Each leaves the earlier choice of 2 alone.
    for (int index : {-1, 4, 1000})
    {
        SCOPED_TRACE(index);
        palette.SetCurrentColorBlock(index);
        EXPECT_EQ(palette.GetCurrentIndex(), 2);
    }
    // Exactly one button is selected, so moving the selection has cleared the first button that
    // Init had marked.
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->IsSelected(), i == 2) << i;
    EXPECT_TRUE(Picks().empty());
}

TEST_F(ColorPaletteTest, TheButtonStatePicksThePasteImageDisabledFirst)
{
    PaletteButtonSize(m_Keys, 80, 60);
    UColorPaletteWidget palette(m_pParent.get(), kPaletteId, 0, 0, 400, 100);
    std::vector<unsigned> colours{1, 2};
    palette.Init(colours);
    // Init selects the first button, which makes this one the active case and the next one the
    // normal case.
    UColorPalettButton& selected = *palette.GetButtons()[0];
    UColorPalettButton& other = *palette.GetButtons()[1];

    EXPECT_EQ(selected.GetWidgetState(), UWidget::STATE_ACTIVE);
    EXPECT_EQ(PasteImage(selected), "TouchPanel_ButtonColor_Activated");
    EXPECT_EQ(other.GetWidgetState(), UWidget::STATE_NORMAL);
    EXPECT_EQ(PasteImage(other), "TouchPanel_ButtonColor_Normal");

    // Both buttons are disabled, the selected one too, because being disabled must win over being
    // selected when state and image are chosen.
    selected.SetEnable(false);
    other.SetEnable(false);
    for (UColorPalettButton* button : {&selected, &other})
    {
        EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_DISABLE);
        EXPECT_EQ(PasteImage(*button), "TouchPanel_ButtonColor_Invalid");
    }
}
