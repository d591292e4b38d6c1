// Widgets whose colours the caller sets: repaint on change only, one
// background per state, and the state rules of the extended widget.

#include "UColorChangableWidget.h"
#include "UColorChangableWidgetEx.h"
#include "URegion.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

namespace
{
// Counts repaints and lets the test press the widget.
template <typename Base>
class ColorChangableProbe : public Base
{
public:
    ColorChangableProbe() : Base(nullptr, 0, 0, 0, 40, 20) {}
    void InvalidateRegion(const URegion* r) override
    {
        ++m_Repaints;
        Base::InvalidateRegion(r);
    }
    bool IsSink() override { return m_Sunk; }
    int m_Repaints = 0;
    bool m_Sunk = false;
};
} // namespace

// The test thread is the main task.
class ColorChangableWidgetTest : public MainTaskTest
{
};

TEST_F(ColorChangableWidgetTest, SettersRepaintOnlyOnAChange)
{
    ColorChangableProbe<UColorChangableWidget> w;
    struct Case
    {
        const char* name;
        void (UColorChangableWidget::*set)(unsigned);
        unsigned (UColorChangableWidget::*get)();
    } cases[] = {
        {"fg", &UColorChangableWidget::SetFgColor, &UColorChangableWidget::GetFgColor},
        {"bg", &UColorChangableWidget::SetBgColor, &UColorChangableWidget::GetBgColor},
        {"bd", &UColorChangableWidget::SetBdColor, &UColorChangableWidget::GetBdColor},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int before = w.m_Repaints;
        (w.*c.set)(0x00ABCDEFu);
        (w.*c.set)(0x00ABCDEFu);
        EXPECT_EQ((w.*c.get)(), 0x00ABCDEFu);
        EXPECT_EQ(w.m_Repaints - before, 1);
    }
}

TEST_F(ColorChangableWidgetTest, ExtendedStateFollowsTheFirstRuleThatHolds)
{
    struct Case
    {
        bool editing, disabled, sunk, selected, highlight;
        UWidget::UWidgetState state;
    } cases[] = {
        {true, true, true, true, true, UWidget::STATE_NORMAL},
        {false, true, true, true, true, UWidget::STATE_DISABLE},
        {false, false, true, true, true, UWidget::STATE_SINK_SELECTED},
        {false, false, true, false, true, UWidget::STATE_SINK},
        {false, false, false, true, true, UWidget::STATE_SELECTED},
        {false, false, false, false, true, UWidget::STATE_ACTIVE},
        {false, false, false, false, false, UWidget::STATE_NORMAL},
    };
    for (const Case& c : cases)
    {
        ColorChangableProbe<UColorChangableWidgetEx> w;
        w.SetEditing(c.editing);
        w.SetUsable(!c.disabled);
        w.m_Sunk = c.sunk;
        w.SetSelected(c.selected);
        w.SetHeightLight(c.highlight);
        EXPECT_EQ(w.GetWidgetState(), c.state) << UWidget::GetWidgetStateName(c.state);
    }
    // The plain widget only knows the editing rule of its own.
    ColorChangableProbe<UColorChangableWidget> plain;
    plain.m_Sunk = true;
    EXPECT_EQ(plain.GetWidgetState(), UWidget::STATE_SINK);
    plain.SetEditing(true);
    EXPECT_EQ(plain.GetWidgetState(), UWidget::STATE_NORMAL);
}

TEST_F(ColorChangableWidgetTest, ExtendedBackgroundPerState)
{
    ScopedAssertRecorder asserts;
    ColorChangableProbe<UColorChangableWidgetEx> w;
    w.SetBgColor(0x111111u);
    // No state has a colour yet: the base background answers.
    EXPECT_EQ(w.GetBgColor(), 0x111111u);

    int before = w.m_Repaints;
    w.SetBgColor(0x222222u, UWidget::STATE_MAX);
    w.SetBgColor(0x333333u, UWidget::STATE_SINK);
    EXPECT_EQ(w.m_Repaints - before, 2);
    EXPECT_EQ(w.GetBgColor(), 0x222222u);
    w.m_Sunk = true;
    EXPECT_EQ(w.GetBgColor(), 0x333333u);
    w.m_Sunk = false;
    for (bool selected : {true, false})
    {
        w.SetSelected(selected);
        EXPECT_EQ(w.GetBgColor(), 0x222222u);
    }
    w.SetUsable(false);
    EXPECT_EQ(w.GetBgColor(), 0x222222u);
    w.SetUsable(true);
    // The one-argument setter changes the base field only.
    w.SetBgColor(0x444444u);
    EXPECT_EQ(w.GetBgColor(), 0x222222u);

    // A state given a colour alone; others fall back.
    ColorChangableProbe<UColorChangableWidgetEx> single;
    single.SetBgColor(0x555555u);
    single.SetBgColor(0x666666u, UWidget::STATE_SELECTED);
    EXPECT_EQ(single.GetBgColor(), 0x555555u);
    single.SetSelected(true);
    EXPECT_EQ(single.GetBgColor(), 0x666666u);

    // A state outside the table is reported and stores nothing.
    before = single.m_Repaints;
    single.SetBgColor(0x777777u, static_cast<UWidget::UWidgetState>(19));
    EXPECT_EQ(single.m_Repaints, before);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(single.GetBgColor(), 0x666666u);
}

TEST_F(ColorChangableWidgetTest, SelectedRepaintsOnlyOnAChange)
{
    ColorChangableProbe<UColorChangableWidgetEx> w;
    const int before = w.m_Repaints;
    w.SetSelected(false);
    EXPECT_EQ(w.m_Repaints, before);
    w.SetSelected(true);
    w.SetSelected(true);
    EXPECT_EQ(w.m_Repaints - before, 1);
    EXPECT_TRUE(w.IsSelected());
    EXPECT_EQ(w.GetType(), 7);
}
