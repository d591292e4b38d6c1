// Borders built from child strips: the widget hands SetBorderStyle to its
// strategy, which lays coloured children along the edges.

#include "UBorderInContextCreateStrategy.h"
#include "UBorderOutContextCreateStrategy.h"
#include "UColorChangableWidget.h"
#include "UID.h"
#include "UPoint.h"
#include "UWidget.h"

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct BorderStripGeometry
{
    short x, y, w, h;
};

BorderStripGeometry BorderGeometryOf(UColorChangableWidget* strip)
{
    UPoint p;
    strip->GetRelativePosi(p);
    return {p.GetX(), p.GetY(), strip->GetWidth(), strip->GetHeight()};
}

// The direct children of a widget, topmost first.
std::vector<UObjectData*> BorderChildrenOf(UWidget& w)
{
    std::vector<UObjectData*> out;
    if (!w.HasChildren())
        return out;
    for (UObjectData* c = w.FirstChild(); c != nullptr; c = c->IsLastSibling() ? nullptr : c->Next())
        out.push_back(c);
    return out;
}

// Showing a strip outside a started-up screen reports the missing paint
// buffers; only the strategy's own report matters here.
long BorderContextReports(const ScopedAssertRecorder& asserts)
{
    return std::count(asserts.Reported().begin(), asserts.Reported().end(), "NULL != mContext");
}

std::vector<UColorChangableWidget*> BorderStripsOf(const UAbstractBorderCreateStrategy& s)
{
    return {s.GetLeftBorder(), s.GetRightBorder(), s.GetTopBorder(), s.GetBottomBorder()};
}
} // namespace

// The test thread is the main task.
class BorderStrategyTest : public MainTaskTest
{
};

TEST_F(BorderStrategyTest, InContextStripsLieAlongTheEdgesInTheStrategyColour)
{
    ScopedAssertRecorder asserts;
    UWidget context(nullptr, 0, 0, 0, 100, 40);
    context.SetVisible(true);
    context.SetBorderCreateStrategy(1, 0x00336699u);
    auto* strategy = context.GetBorderCreateStrategy();
    ASSERT_NE(strategy, nullptr);
    EXPECT_NE(dynamic_cast<UBorderInContextCreateStrategy*>(strategy), nullptr);
    EXPECT_EQ(strategy->GetContext(), &context);

    // Installing builds the border at once, one pixel thick.
    EXPECT_EQ(BorderGeometryOf(strategy->GetLeftBorder()).w, 1);
    EXPECT_EQ(BorderGeometryOf(strategy->GetBottomBorder()).y, 39);

    context.SetBorderStyle(3, 2);
    const BorderStripGeometry expected[] = {{0, 0, 2, 40}, {98, 0, 2, 40}, {0, 0, 100, 2}, {0, 38, 100, 2}};
    const auto strips = BorderStripsOf(*strategy);
    const int ids[] = {strategy->GetLeftId(), strategy->GetRightId(), strategy->GetTopId(), strategy->GetBottomId()};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(strips[i], nullptr);
        const BorderStripGeometry g = BorderGeometryOf(strips[i]);
        EXPECT_EQ(g.x, expected[i].x);
        EXPECT_EQ(g.y, expected[i].y);
        EXPECT_EQ(g.w, expected[i].w);
        EXPECT_EQ(g.h, expected[i].h);
        EXPECT_EQ(strips[i]->GetBgColor(), 0x00336699u);
        EXPECT_EQ(strips[i]->Parent(), &context);
        EXPECT_TRUE(strips[i]->IsVisible());
        EXPECT_GE(ids[i], UID::LocalFirst);
        EXPECT_LE(ids[i], UID::LocalLast);
        EXPECT_EQ(strips[i]->GetId(), ids[i]);
        EXPECT_TRUE(UID::GetInstance()->Exist(ids[i]));
    }
    // Rebuilding replaced the first four strips: the context holds four.
    EXPECT_EQ(BorderChildrenOf(context).size(), 4u);
    // The widget's own border values are the strategy's business now.
    EXPECT_EQ(context.GetBorderStyle(), 0);
    EXPECT_FALSE(context.GetHasBorder());
    EXPECT_EQ(BorderContextReports(asserts), 0);
}

TEST_F(BorderStrategyTest, StyleZeroAndOutContextRemoveStrips)
{
    ScopedAssertRecorder asserts;
    UWidget context(nullptr, 0, 0, 0, 100, 40);
    context.SetVisible(true);
    context.SetBorderCreateStrategy(1, 0xFF0000u);
    const int oldLeftId = context.GetBorderCreateStrategy()->GetLeftId();
    context.SetBorderStyle(0, 5);
    EXPECT_TRUE(BorderChildrenOf(context).empty());
    for (auto* strip : BorderStripsOf(*context.GetBorderCreateStrategy()))
    {
        EXPECT_EQ(strip, nullptr);
    }
    // The id of a deleted strip stays in the strategy but is free again.
    EXPECT_EQ(context.GetBorderCreateStrategy()->GetLeftId(), oldLeftId);
    EXPECT_FALSE(UID::GetInstance()->Exist(oldLeftId));

    // Switching to the out-context strategy takes the old strips along and
    // builds none, whatever the style.
    context.SetBorderStyle(3, 2);
    EXPECT_EQ(BorderChildrenOf(context).size(), 4u);
    context.SetBorderCreateStrategy(2, 0xFF0000u);
    EXPECT_NE(dynamic_cast<UBorderOutContextCreateStrategy*>(context.GetBorderCreateStrategy()), nullptr);
    EXPECT_TRUE(BorderChildrenOf(context).empty());
    context.SetBorderStyle(3, 4);
    EXPECT_TRUE(BorderChildrenOf(context).empty());
    EXPECT_EQ(context.GetBorderStyle(), 0);
    EXPECT_EQ(BorderContextReports(asserts), 0);
}

TEST_F(BorderStrategyTest, UnknownTypeAndTheHeldStrategyChangeNothing)
{
    ScopedAssertRecorder asserts;
    UWidget plain(nullptr, 0, 0, 0, 50, 20);
    for (int type : {0, 3, -1})
    {
        plain.SetBorderCreateStrategy(type, 0x123456u);
        EXPECT_EQ(plain.GetBorderCreateStrategy(), nullptr) << type;
    }
    // Without a strategy the widget keeps its own border values.
    plain.SetBorderStyle(3, 2);
    EXPECT_EQ(plain.GetBorderStyle(), 3);
    EXPECT_EQ(plain.GetBorderThickness(), 2);

    UWidget context(nullptr, 0, 0, 0, 50, 20);
    context.SetVisible(true);
    context.SetBorderCreateStrategy(1, 0x123456u);
    auto* held = context.GetBorderCreateStrategy();
    context.SetBorderCreateStrategy(7, 0x654321u);
    EXPECT_EQ(context.GetBorderCreateStrategy(), held);
    // Handing back the strategy already held keeps it alive and working.
    context.SetBorderCreateStrategy(held);
    ASSERT_EQ(context.GetBorderCreateStrategy(), held);
    context.SetBorderStyle(3, 3);
    EXPECT_EQ(held->GetColor(), 0x123456u);
    ASSERT_NE(held->GetTopBorder(), nullptr);
    EXPECT_EQ(held->GetTopBorder()->GetHeight(), 3);

    // A strategy given from outside replaces and deletes the old one.
    auto* own = new UBorderOutContextCreateStrategy(&context);
    context.SetBorderCreateStrategy(own);
    EXPECT_EQ(context.GetBorderCreateStrategy(), own);
    EXPECT_TRUE(BorderChildrenOf(context).empty());
    EXPECT_EQ(own->GetColor(), 0xFF000000u);
    EXPECT_EQ(BorderContextReports(asserts), 0);
}

TEST_F(BorderStrategyTest, StripsKeepTheirSizeUntilTheNextStyle)
{
    ScopedAssertRecorder asserts;
    UWidget context(nullptr, 0, 0, 0, 100, 40);
    context.SetVisible(true);
    context.SetBorderCreateStrategy(1, 0x10u);
    auto* strategy = context.GetBorderCreateStrategy();
    context.SetWidth(60);
    context.SetHeight(30);
    EXPECT_EQ(strategy->GetTopBorder()->GetWidth(), 100);
    EXPECT_EQ(strategy->GetLeftBorder()->GetHeight(), 40);
    context.SetBorderStyle(3, 1);
    EXPECT_EQ(strategy->GetTopBorder()->GetWidth(), 60);
    EXPECT_EQ(BorderGeometryOf(strategy->GetRightBorder()).x, 59);
    EXPECT_EQ(BorderGeometryOf(strategy->GetBottomBorder()).y, 29);
    EXPECT_EQ(BorderContextReports(asserts), 0);
}

TEST_F(BorderStrategyTest, RaiseBordersPutsStripsAboveLaterChildren)
{
    ScopedAssertRecorder asserts;
    UWidget context(nullptr, 0, 0, 0, 100, 40);
    context.SetVisible(true);
    context.SetBorderCreateStrategy(1, 0x10u);
    auto* strategy = context.GetBorderCreateStrategy();
    auto* content = new UWidget(&context, 0, 0, 0, 100, 40);
    ASSERT_EQ(BorderChildrenOf(context).front(), content);
    strategy->RaiseBorders();
    const auto order = BorderChildrenOf(context);
    ASSERT_EQ(order.size(), 5u);
    // Each strip in turn went to the top: the last raised is topmost.
    EXPECT_EQ(order[0], strategy->GetBottomBorder());
    EXPECT_EQ(order[1], strategy->GetTopBorder());
    EXPECT_EQ(order[2], strategy->GetRightBorder());
    EXPECT_EQ(order[3], strategy->GetLeftBorder());
    EXPECT_EQ(order[4], content);

    // With no strips, raising leaves the children as they are.
    context.SetBorderStyle(0, 1);
    strategy->RaiseBorders();
    const auto after = BorderChildrenOf(context);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], content);
    EXPECT_EQ(BorderContextReports(asserts), 0);
}

TEST_F(BorderStrategyTest, InContextWithoutContextReportsAndBuildsNothing)
{
    ScopedAssertRecorder asserts;
    UBorderInContextCreateStrategy strategy(nullptr);
    strategy.ApplyBorderStyle(3, 1);
    EXPECT_EQ(strategy.GetLeftBorder(), nullptr);
    ASSERT_EQ(asserts.Reported().size(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "NULL != mContext");
}
