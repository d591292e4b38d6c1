#include "ScopedAssertRecorder.h"
#include "UCursorToolBar.h"
#include "UCursorToolButton.h"
#include "UCursorToolButtonUIDel.h"
#include "UExpandSysToolBar.h"
#include "UMessage.h"
#include "UExpandToolBarUIDel.h"
#include "UFuncToolButton.h"
#include "UQuickToolButton.h"
#include "USysToolBar.h"
#include "UToolBar.h"
#include "UToolBarUIDel.h"
#include "UToolButton.h"
#include "UToolButtonForExpandedUIDel.h"
#include "UToolButtonUIDel.h"
#include "UToolPopListButtonUIDel.h"
#include "UToolPopListCmdButtonUIDel.h"

#include "DelegateOracle.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr unsigned kToolMask = 0xFF00FF;

void ToolMaskEveryState(UButton& button)
{
    for (int state = 0; state < UWidget::STATE_MAX; ++state)
        button.SetMaskColor(kToolMask, static_cast<UWidgetState>(state));
}

class ToolButtonDelegateTest : public ::testing::Test
{
protected:
    DelegateSkinScope m_Skin;
};

// The picture a tool button shows, drawn the way the button family draws:
// its background first.
void ToolScene(UPainter& p, UButton& button, const char* icon, int x)
{
    UButtonUIDelegate base;
    base.InitPainter(&p, &button);
    base.PaintBkGround(&button);
    const UImage* image = UIconLib::Instance()->LoadIcon(UString(icon), true);
    ASSERT_NE(nullptr, image) << icon;
    p.CopyPicture(x, (button.GetHeight() - image->Height()) / 2, image, kToolMask);
}
} // namespace

TEST_F(ToolButtonDelegateTest, StateSuffixesOfTheToolIcon)
{
    const std::pair<UWidgetState, const char*> table[] = {
        {STATE_DISABLE, "Tool_Pic_Disable"}, {STATE_FLOAT, "Tool_Pic_Float"},   {STATE_ACTIVE, "Tool_Pic_Float"},
        {STATE_SINK, "Tool_Pic_Sink"},       {STATE_NORMAL, "Tool_Pic_Normal"}, {STATE_SELECTED, "Tool_Pic_Normal"},
    };
    for (const auto& row : table)
    {
        const UWidgetState state = row.first;
        const char* const icon = row.second;
        UToolButtonUIDel del;
        DelegateStateOf<UToolButton> button(nullptr, 1, kOracleX, kOracleY, 40, 20);
        button.Force(state);
        button.SetPicName("Tool_Pic");
        ToolMaskEveryState(button);
        // A 40-pixel button and a 25-pixel icon: x = 7.
        DelegateExpectScene(std::string("tool ") + icon + " " + std::to_string(state), del, button, m_Skin.Font(),
                            [&](UPainter& p) { ToolScene(p, button, icon, 7); });
    }
    UToolButtonUIDel del;
    EXPECT_EQ(7, del.GetPicStartX(40, 25));
    EXPECT_EQ(-5, del.GetPicStartX(40, 50));
}

TEST_F(ToolButtonDelegateTest, ADisabledAnimatingButtonShowsItsDisabledIcon)
{
    UToolButtonUIDel del;
    DelegateStateOf<UFuncToolButton> button(nullptr, 1, kOracleX, kOracleY, 40, 20);
    button.SetPicName("Tool_Pic");
    button.SetIconAnimating(true);
    ToolMaskEveryState(button);
    const UImage* frame = UIconLib::Instance()->LoadIcon(UString("Tool_Wide_Normal"), true);
    button.AddIcon(frame, 0, kToolMask, STATE_NORMAL);
    button.Force(STATE_DISABLE);
    DelegateExpectScene("animating disabled", del, button, m_Skin.Font(),
                        [&](UPainter& p) { ToolScene(p, button, "Tool_Pic_Disable", 7); });
    // Enabled, the animation's frame (the normal image) is shown instead.
    button.Force(STATE_FLOAT);
    DelegateExpectScene("animating enabled", del, button, m_Skin.Font(),
                        [&](UPainter& p) { ToolScene(p, button, "Tool_Wide_Normal", (40 - 50) / 2); });
}

TEST_F(ToolButtonDelegateTest, APopListButtonReadsItsPictureXOnEveryCall)
{
    UToolPopListButtonUIDel del;
    EXPECT_EQ(3, del.GetPicStartX(40, 25));
    m_Skin.Keys().Set("ToolPopListButtonPicStartX", "11");
    EXPECT_EQ(11, del.GetPicStartX(10, 50));
    UToolPopListCmdButtonUIDel cmd;
    EXPECT_EQ(11, cmd.GetPicStartX(0, 0));

    // The configured x holds even for a picture wider than the button.
    DelegateStateOf<UToolButton> button(nullptr, 1, kOracleX, kOracleY, 40, 20);
    button.SetPicName("Tool_Wide");
    ToolMaskEveryState(button);
    DelegateExpectScene("pop-list wide picture", del, button, m_Skin.Font(),
                        [&](UPainter& p) { ToolScene(p, button, "Tool_Wide_Normal", 11); });
}

TEST_F(ToolButtonDelegateTest, AButtonWithoutAPictureNameIsReported)
{
    UToolButtonUIDel del;
    UToolButton button(nullptr, 1, kOracleX, kOracleY, 40, 20);
    ScopedAssertRecorder asserts;
    DelegateExpectScene("no picture name", del, button, m_Skin.Font(), [&](UPainter& p) {
        UButtonUIDelegate base;
        base.InitPainter(&p, &button);
        base.PaintBkGround(&button);
    }, true);
    EXPECT_EQ(1, std::count(asserts.Reported().begin(), asserts.Reported().end(), "pic_name"));
}

TEST_F(ToolButtonDelegateTest, CursorButtonsShowNoCaption)
{
    UCursorToolButtonUIDel del;
    UCursorToolButton button(nullptr, 1, kOracleX, kOracleY, 60, 24);
    button.SetTextFont(m_Skin.Font());
    button.SetCaption("Hidden");
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Tool_Pic_Normal"), true);
    button.AddIcon(icon, 4, kToolMask, STATE_MAX);
    DelegateExpectScene("cursor button", del, button, m_Skin.Font(), [&](UPainter& p) {
        UButtonUIDelegate base;
        base.InitPainter(&p, &button);
        base.PaintBkGround(&button);
        base.PaintPicture(&button);
    });
    std::unique_ptr<UGraphObject> made(del.Create(nullptr, 4, 0, 0, 10, 10, nullptr));
    EXPECT_EQ(48, made->GetType());
    std::unique_ptr<UGraphObject> tool(UToolButtonForExpandedUIDel().Create(nullptr, 4, 0, 0, 10, 10, nullptr));
    EXPECT_EQ(43, tool->GetType());
}

TEST_F(ToolButtonDelegateTest, ExpandedButtonsWriteOneLineWhateverTheShowMode)
{
    UToolButtonForExpandedUIDel del;
    UToolButton button(nullptr, 1, kOracleX, kOracleY, 90, 30);
    button.SetTextFont(m_Skin.Font());
    button.SetCaption("A caption that would wrap");
    button.SetCaptionShowMode(UWidget::MultiLine);
    DelegateExpectScene("expanded caption", del, button, m_Skin.Font(), [&](UPainter& p) {
        UButtonUIDelegate base;
        base.InitPainter(&p, &button);
        base.PaintBkGround(&button);
        base.PaintSingleLineTextCaption(&button);
    });
}

TEST_F(ToolButtonDelegateTest, ToolBarsPaintTheirBackground)
{
    UExpandToolBarUIDel expandDel;
    for (bool expanded : {false, true})
    {
        UExpandSysToolBar bar(nullptr, 1, kOracleX, kOracleY, 80, 30, 32, 32, 0, 0);
        if (expanded)
        {
            UMessage expand{};
            expand.Message = UExpandSysToolBar::MSG_EXPAND;
            bar.HandleSyncMessage(&expand);
        }
        EXPECT_EQ(bar.IsExpanded(), expanded);
        DelegateExpectScene(expanded ? "expanded bar" : "folded bar", expandDel, bar, m_Skin.Font(),
                            [&](UPainter& p) { p.PaintImg(80, 30, "Expand_Panel", nullptr); });
    }
    UToolBarUIDel barDel;
    UToolBar bar(nullptr, 1, kOracleX, kOracleY, 80, 30, 32, 32, 0, 0, 0, 0);
    bar.SetCaption("Not drawn");
    DelegateExpectScene("tool bar", barDel, bar, m_Skin.Font(), [&](UPainter& p) {
        UWidgetUIDelegate base;
        base.InitPainter(&p, &bar);
        base.PaintBkGround(&bar);
    });
}

// The buttons a bar of each kind lays out paint, at the places they report,
// what the tool-button delegates' scenes give.
TEST_F(ToolButtonDelegateTest, EachBarKindsButtonsPaintAsTheirDelegatesAtTheirPlaces)
{
    constexpr short kW = 40;
    constexpr short kH = 20;
    const auto dress = [](UToolButton* button) {
        button->SetPicName("Tool_Pic");
        ToolMaskEveryState(*button);
        return button;
    };
    const auto check = [&](const std::string& kind, UToolBar& bar) {
        bar.Refresh();
        ASSERT_EQ(bar.GetLastVisibleIndex() < 0 ? static_cast<int>(bar.GetButtons().size()) - 1
                                                 : bar.GetLastVisibleIndex(),
                  1)
            << kind;
        for (UToolButton* button : bar.GetButtons())
        {
            const std::string name = kind + " button " + std::to_string(button->GetId());
            if (dynamic_cast<UCursorToolButton*>(button) != nullptr)
            {
                UCursorToolButtonUIDel del;
                DelegateExpectScene(name, del, *button, m_Skin.Font(), [&](UPainter& p) {
                    UButtonUIDelegate base;
                    base.InitPainter(&p, button);
                    base.PaintBkGround(button);
                    base.PaintPicture(button);
                });
                continue;
            }
            UToolButtonUIDel del;
            DelegateExpectScene(name, del, *button, m_Skin.Font(),
                                [&](UPainter& p) { ToolScene(p, *button, "Tool_Pic_Normal", 7); });
        }
    };
    {
        // Anti-diagonal: 2 + 42 + 42 wide, placed from its anchor's right.
        UToolBar bar(nullptr, 1, kOracleX, kOracleY + kH + 2, 10, 10, kW, kH, 2, 2, 0, 0);
        bar.SetMaxSize(86, kH + 2);
        bar.InsertButton(dress(new UToolButton(nullptr, 11, 0, 0, kW, kH)), -1);
        bar.InsertButton(dress(new UFuncToolButton(nullptr, 12, 0, 0, kW, kH)), -1);
        check("tool bar", bar);
    }
    {
        USysToolBar bar(nullptr, 2, kOracleX, kOracleY + kH + 2, 10, 10, kW, kH, 2, 2);
        bar.SetMaxSize(86, kH + 2);
        // Keyed by their functions.
        for (int id : {21, 22})
        {
            auto* quick = new UQuickToolButton(nullptr, id, 0, 0, kW, kH);
            quick->SetFuncId(id);
            bar.InsertButton(dress(quick), -1);
        }
        check("system and quick bar", bar);
    }
    {
        // The touch-pad row: its buttons 5 lower.
        UExpandSysToolBar bar(nullptr, 3, kOracleX + 86, kOracleY + kH + 2, 10, 10, kW, kH, 2, 2);
        bar.SetMaxSize(120, kH + 2);
        bar.SetDiagonalLayout(EXPAND_FOR_TOUCHPAD);
        bar.InsertButton(dress(new UToolButton(nullptr, 31, 0, 0, kW, kH)), -1);
        bar.InsertButton(dress(new UToolButton(nullptr, 32, 0, 0, kW, kH)), -1);
        check("expanding bar", bar);
    }
    {
        UCursorToolBar bar(nullptr, 4, kOracleX, kOracleY, 50, 60, kW, kH, 2, 2);
        bar.SetHorizontal(false);
        for (int id : {41, 42})
        {
            auto* button = new UCursorToolButton(nullptr, id, 0, 0, kW, kH);
            button->AddIcon(UIconLib::Instance()->LoadIcon(UString("Tool_Pic_Normal"), true), 4, kToolMask,
                            STATE_MAX);
            bar.InsertButton(button, -1);
        }
        check("cursor bar", bar);
    }
}
