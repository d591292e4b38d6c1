#include "TouchPadTestSupport.h"

#include "ScopedAssertRecorder.h"
#include "UNChoose1PopPanel.h"
#include "UNChoose1PopPanelWithTools.h"
#include "UTouchPadButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TouchPadPopPanelTest : public touchtest::TouchPadScene
{
protected:
    // The tool buttons' ids and places as {id, x, y, width, height}.
    static std::vector<std::vector<int>> Tools(UNChoose1PopPanelWithTools& panel)
    {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < panel.GetToolButtonCount(); ++i)
        {
            UTouchPadButton* b = panel.GetToolButton(i);
            UPoint at;
            b->GetRelativePosi(at);
            out.push_back({b->GetId(), at.GetX(), at.GetY(), b->GetWidth(), b->GetHeight()});
        }
        return out;
    }
};

TEST_F(TouchPadPopPanelTest, ThePanelAnswersItsLogicalOrTreeParent)
{
    auto* panel = new UNChoose1PopPanel(TouchAppLayer(), 0, 0, 0, 100, 50);
    EXPECT_EQ(TouchAppLayer(), panel->GetLogicalparent());
    UObject owner(nullptr, 0);
    panel->SetLogicalparent(&owner);
    EXPECT_EQ(&owner, panel->GetLogicalparent());
    panel->Init(nullptr, 3);
    panel->SetButton(0, nullptr);
    EXPECT_FALSE(panel->HasChildren()) << "the hooks do nothing here";
    panel->SetLogicalparent(nullptr);
}

// Three tool buttons from right to left; replacing one deletes it and keeps
// the others; clearing deletes them all.
TEST_F(TouchPadPopPanelTest, ToolButtonsRunFromRightToLeft)
{
    auto* panel = new UNChoose1PopPanelWithTools(TouchAppLayer(), 0, 0, 0, 1200, 100);
    panel->Show();
    panel->InitToolButtons(3);
    EXPECT_EQ((std::vector<std::vector<int>>{
                  {0x8900, 1000, 10, 160, 70}, {0x8901, 830, 10, 160, 70}, {0x8902, 660, 10, 160, 70}}),
              Tools(*panel));
    EXPECT_TRUE(panel->GetToolButton(2)->IsVisible());

    UTouchPadButton* first = panel->GetToolButton(0);
    UTouchPadButton* third = panel->GetToolButton(2);
    auto* replacement = new UTouchPadButton(panel, 0x8A01, 5, 6, 7, 8);
    const int before = UObject::QueryUObjectCount();
    panel->SetToolButton(1, replacement);
    EXPECT_EQ(before - 1, UObject::QueryUObjectCount()) << "the old button 1 is deleted";
    EXPECT_EQ(replacement, panel->GetToolButton(1));
    EXPECT_EQ(first, panel->GetToolButton(0));
    EXPECT_EQ(third, panel->GetToolButton(2));

    ScopedAssertRecorder asserts;
    EXPECT_EQ(nullptr, panel->GetToolButton(3));
    EXPECT_EQ(nullptr, panel->GetToolButton(-1));
    auto* stray = new UTouchPadButton(panel, 0x8A02, 0, 0, 10, 10);
    panel->SetToolButton(3, stray);
    panel->SetToolButton(0, nullptr);
    EXPECT_EQ(first, panel->GetToolButton(0)) << "nothing changes";
    EXPECT_EQ((std::vector<std::string>{"index >= 0 && index < (int)mToolButtons.size()",
                                        "index >= 0 && index < (int)mToolButtons.size()",
                                        "index >= 0 && index < (int)mToolButtons.size()", "btn"}),
              asserts.Reported());

    // A new row forgets the old buttons, which stay on the panel.
    panel->InitToolButtons(1);
    EXPECT_EQ(1, panel->GetToolButtonCount());
    EXPECT_EQ(static_cast<UObjectData*>(panel), first->Parent());
    const int withRow = UObject::QueryUObjectCount();
    panel->ClearAllToolButtons();
    EXPECT_EQ(0, panel->GetToolButtonCount());
    EXPECT_EQ(withRow - 1, UObject::QueryUObjectCount());
    delete panel;
}
