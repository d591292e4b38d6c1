// The dock widget: stacking the visible dock children in their own graphic
// parents' coordinates, leaves and empty docks, the dock tree's bookkeeping
// and its recursive setters and hooks.

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UColorChangableWidget.h"
#include "UDockWidget.h"
#include "UPoint.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace
{
// A dock that reports a fixed maximum size, counts its hooks and lets the
// tests reach the protected exclusion.
class ProbeDock : public UDockWidget
{
public:
    ProbeDock(UObject* parent, int x, int y, int w, int h, short maxW = 0, short maxH = 0)
        : UDockWidget(parent, 0, x, y, w, h), m_nMaxW(maxW), m_nMaxH(maxH)
    {
    }
    short GetMaxWidth() override { return DockChildren().empty() ? m_nMaxW : UDockWidget::GetMaxWidth(); }
    short GetMaxHeight() override { return DockChildren().empty() ? m_nMaxH : UDockWidget::GetMaxHeight(); }
    void Active() override
    {
        ++m_nActive;
        UDockWidget::Active();
    }
    void Restory() override
    {
        ++m_nRestory;
        UDockWidget::Restory();
    }
    using UDockWidget::ExcludeFrom;

    short m_nMaxW;
    short m_nMaxH;
    int m_nActive = 0;
    int m_nRestory = 0;
};

// A leaf of a fixed height, the usual content of a dock. The tests mark
// docks shown directly: there is no screen to show them on.
ProbeDock* MakeLeaf(UObject* parent, int height)
{
    auto* leaf = new ProbeDock(parent, 3, 4, 10, height);
    leaf->SetToBeLeaf(true);
    return leaf;
}

UPoint AbsoluteOf(UGraphObject& object)
{
    return *object.GetPosi();
}
} // namespace

class DockWidgetTest : public MainTaskTest
{
protected:
    ScopedClipRectPool m_Pool{4096};
};

TEST_F(DockWidgetTest, VisibleChildrenStackInTheirOwnParentsCoordinates)
{
    // The dock and its children sit under different graphic parents: the
    // children must still land on the dock's own screen position.
    UColorChangableWidget dockHome(nullptr, 0, 5, 7, 400, 400);
    UColorChangableWidget childHome(nullptr, 0, 50, 60, 400, 400);
    auto* dock = new UDockWidget(&dockHome, 0, 10, 20, 200, 999);
    const int heights[] = {30, 40, 50};
    ProbeDock* leaves[3];
    for (int i = 0; i < 3; ++i)
    {
        leaves[i] = MakeLeaf(i == 1 ? static_cast<UObject*>(dock) : &childHome, heights[i]);
        dock->AddDockChild(leaves[i], true);
    }

    const struct
    {
        const char* name;
        bool shown[3];
    } cases[] = {
        {"all", {true, true, true}},
        {"middle hidden closes the gap", {true, false, true}},
        {"first hidden", {false, true, true}},
        {"none shown", {false, false, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i)
            leaves[i]->SetVisible(c.shown[i]);
        dock->UpdateWidget();
        int y = 7 + 20;
        for (int i = 0; i < 3; ++i)
        {
            if (!c.shown[i])
                continue;
            EXPECT_EQ(AbsoluteOf(*leaves[i]).GetX(), 5 + 10) << i;
            EXPECT_EQ(AbsoluteOf(*leaves[i]).GetY(), y) << i;
            EXPECT_EQ(leaves[i]->GetWidth(), 200) << i;
            EXPECT_EQ(leaves[i]->GetHeight(), heights[i]) << i;
            y += heights[i];
        }
        EXPECT_EQ(dock->GetHeight(), y - 27);
    }
    for (ProbeDock* leaf : leaves)
        delete leaf;
    delete dock;
}

TEST_F(DockWidgetTest, TheLayoutRecursesAndEmptyDocksCollapseUnlessLeaves)
{
    UColorChangableWidget home(nullptr, 0, 0, 0, 400, 400);
    UDockWidget top(&home, 0, 0, 0, 120, 77);
    UDockWidget emptyInner(&home, 0, 0, 0, 50, 33);
    UDockWidget inner(&home, 0, 0, 0, 50, 66);
    std::unique_ptr<ProbeDock> leaf(MakeLeaf(&home, 25));
    std::unique_ptr<ProbeDock> lonelyLeaf(MakeLeaf(&home, 18));
    inner.AddDockChild(leaf.get(), true);
    top.AddDockChild(&emptyInner, true);
    top.AddDockChild(&inner, true);
    top.AddDockChild(lonelyLeaf.get(), true);
    for (UGraphObject* shown : {static_cast<UGraphObject*>(&emptyInner), static_cast<UGraphObject*>(&inner),
                                static_cast<UGraphObject*>(leaf.get()), static_cast<UGraphObject*>(lonelyLeaf.get())})
        shown->SetVisible(true);

    top.UpdateWidget();
    EXPECT_EQ(emptyInner.GetHeight(), 0);
    EXPECT_EQ(inner.GetHeight(), 25);
    // The inner dock's width reaches its own children.
    EXPECT_EQ(leaf->GetWidth(), 120);
    EXPECT_EQ(AbsoluteOf(*leaf).GetY(), 0);
    EXPECT_EQ(lonelyLeaf->GetHeight(), 18);
    EXPECT_EQ(AbsoluteOf(*lonelyLeaf).GetY(), 25);
    EXPECT_EQ(top.GetHeight(), 43);

    // A dock with no children at all: a non-leaf collapses, a leaf stays.
    UDockWidget bare(&home, 0, 0, 0, 40, 40);
    bare.UpdateWidget();
    EXPECT_EQ(bare.GetHeight(), 0);
    UDockWidget bareLeaf(&home, 0, 0, 0, 40, 40);
    bareLeaf.SetToBeLeaf(true);
    bareLeaf.UpdateWidget();
    EXPECT_EQ(bareLeaf.GetHeight(), 40);
}

TEST_F(DockWidgetTest, AddingKeepsOneEntryAndAppendFalsePutsOnTop)
{
    ScopedAssertRecorder asserts;
    UDockWidget dock(nullptr, 0, 0, 0, 100, 10);
    UDockWidget a(nullptr, 0, 0, 0, 10, 10);
    UDockWidget b(nullptr, 0, 0, 0, 10, 10);
    dock.AddDockChild(&a, true);
    dock.AddDockChild(&a, true);
    dock.AddDockChild(&a, false);
    dock.AddDockChild(&b, false);
    EXPECT_EQ(dock.DockChildren(), (std::list<UDockWidget*>{&b, &a}));
    EXPECT_EQ(a.DockParent(), &dock);
    EXPECT_TRUE(asserts.Reported().empty());

    dock.AddDockChild(nullptr, true);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "dock_child");
    EXPECT_EQ(dock.DockChildren().size(), 2u);

    // Moving a child to another dock takes it out of the first one's list,
    // which would otherwise keep a pointer the child no longer answers to.
    UDockWidget other(nullptr, 0, 0, 0, 100, 10);
    other.AddDockChild(&a, true);
    EXPECT_EQ(dock.DockChildren(), (std::list<UDockWidget*>{&b}));
    EXPECT_EQ(a.DockParent(), &other);

    dock.RemoveDockChild(&b);
    EXPECT_TRUE(dock.DockChildren().empty());
    EXPECT_EQ(b.DockParent(), nullptr);
    // Removing one that is not there changes nothing.
    dock.RemoveDockChild(&a);
    EXPECT_EQ(a.DockParent(), &other);
}

TEST_F(DockWidgetTest, DestructionInEitherOrderLeavesNoDanglingLinks)
{
    ScopedAssertRecorder asserts;
    {
        auto* dock = new UDockWidget(nullptr, 0, 0, 0, 100, 10);
        UDockWidget child(nullptr, 0, 0, 0, 10, 10);
        dock->AddDockChild(&child, true);
        delete dock;
        EXPECT_EQ(child.DockParent(), nullptr);
    }
    {
        UDockWidget dock(nullptr, 0, 0, 0, 100, 10);
        auto* first = new UDockWidget(nullptr, 0, 0, 0, 10, 10);
        UDockWidget second(nullptr, 0, 0, 0, 10, 10);
        dock.AddDockChild(first, true);
        dock.AddDockChild(&second, true);
        delete first;
        EXPECT_EQ(dock.DockChildren(), (std::list<UDockWidget*>{&second}));
        // The layout after the deletion must not reach the deleted child.
        dock.UpdateWidget();
    }
    EXPECT_TRUE(asserts.Reported().empty());
}

TEST_F(DockWidgetTest, ExcludeFromDeletesOnlyTheChildrenNotKept)
{
    ProbeDock dock(nullptr, 0, 0, 100, 10);
    auto* kept = new ProbeDock(nullptr, 0, 0, 10, 10);
    dock.AddDockChild(kept, true);
    for (int i = 0; i < 3; ++i)
        dock.AddDockChild(new ProbeDock(nullptr, 0, 0, 10, 10), i % 2 == 0);
    dock.ExcludeFrom({kept});
    EXPECT_EQ(dock.DockChildren(), (std::list<UDockWidget*>{kept}));
    dock.ExcludeFrom({});
    EXPECT_TRUE(dock.DockChildren().empty());
}

TEST_F(DockWidgetTest, SizesSettersAndHooksReachTheWholeDockTree)
{
    ProbeDock top(nullptr, 0, 0, 100, 10);
    ProbeDock middle(nullptr, 0, 0, 100, 10);
    ProbeDock a(nullptr, 0, 0, 10, 10, 70, 20);
    ProbeDock b(nullptr, 0, 0, 10, 10, 90, 35);
    ProbeDock c(nullptr, 0, 0, 10, 10, 40, 5);
    middle.AddDockChild(&a, true);
    middle.AddDockChild(&b, true);
    top.AddDockChild(&middle, true);
    top.AddDockChild(&c, true);

    EXPECT_EQ(top.GetMaxWidth(), 90);
    EXPECT_EQ(top.GetMaxHeight(), 60);
    UDockWidget bare(nullptr, 0, 0, 0, 10, 10);
    EXPECT_EQ(bare.GetMaxWidth(), 0);
    EXPECT_EQ(bare.GetMaxHeight(), 0);

    top.SetBackGroundColor(0x123456);
    top.SetMouseTransparentRecursive(true);
    top.Active();
    top.Active();
    top.Restory();
    for (ProbeDock* d : {&top, &middle, &a, &b, &c})
    {
        EXPECT_EQ(d->GetBgColor(), 0x123456u);
        EXPECT_TRUE(d->GetMouseTransparent());
        EXPECT_EQ(d->m_nActive, 2);
        EXPECT_EQ(d->m_nRestory, 1);
    }
    top.SetMouseTransparentRecursive(false);
    for (ProbeDock* d : {&top, &middle, &a, &b, &c})
        EXPECT_FALSE(d->GetMouseTransparent());
}
