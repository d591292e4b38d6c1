// The concrete patterns one by one on a small screen: loading dot-sequence
// images, hiding dot by dot or by repainting, groups moving, answering
// colours and letting go of children.

#include "UBitPtnDataStartegy.h"
#include "UBitPtnGroup.h"
#include "UInGroupPtn.h"
#include "UMultiColorPtn.h"
#include "URectangle.h"
#include "USinglePtn.h"

#include "KernelTestSupport.h"
#include "PatternTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Pixels are read row by row, so the pixel at (x, y) is entry y * kConcreteW + x. Coordinates in
// the tests below have to stay inside 64 by 48.
constexpr int kConcreteW = 64;
constexpr int kConcreteH = 48;
constexpr unsigned kConcreteBackground = 0xFF202020u;
constexpr unsigned kView = 0xFF3050A0u;

// A dot-sequence image: header, then the dots (2 or 4 values each).
std::vector<short> ConcreteImage(short kind, unsigned colour, short ox, short oy, short w, short h,
                                 const std::vector<short>& dots)
{
    // Kind 2 stores x, y, the low half of the colour and then the high half for each dot, while
    // the header stores its own colour high half first. The other kinds store only x and y.
    const int per = kind == 2 ? 4 : 2;
    // The count is in dots, not in shorts: eight values of kind 2 give 2. The casts are needed
    // because a braced list does not accept narrowing to short.
    std::vector<short> image = {static_cast<short>(dots.size() / per),
                                kind,
                                static_cast<short>(colour >> 16),
                                static_cast<short>(colour & 0xFFFF),
                                ox,
                                oy,
                                w,
                                h};
    image.insert(image.end(), dots.begin(), dots.end());
    return image;
}

// The absolute x of dot i.
int ConcreteDotX(UBitPattern* p, int i)
{
    // GetDataPos gives the dot relative to the pattern's position, so a move can leave the stored
    // value alone and still change the sum.
    UPoint stored;
    p->GetDataPos(i, stored);
    return p->GetPosi()->GetX() + stored.GetX();
}

// Gives each test a shown screen with one view on it and a snapshot of its pixels. A test that
// hides or deletes its patterns can then compare the whole screen with m_Before.
class ConcretePatternTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_pScreen = std::make_unique<PatternScreen>(kConcreteW, kConcreteH, kConcreteBackground);
        m_pScreen->Show();
        (new FillView(m_pScreen.get(), 6, 6, 30, 20, kView))->Show();
        // The view has to be painted before the snapshot is taken, otherwise m_Before would not
        // hold it and the later comparisons would fail.
        m_pScreen->RepaintSystem();
        m_Before = m_pScreen->Pixels();
    }
    void TearDown() override
    {
        // The screen goes before the base class tears down what SetUp of the base put in place
        // first.
        m_pScreen.reset();
        MainTaskTest::TearDown();
    }

    // Lays n dots in rows of 40 so that long runs still fit the screen: 999 dots from (2, 2) fill
    // 24 full rows and end at (40, 26).
    static void PushLine(UBitPattern* p, int x0, int y0, int n)
    {
        std::vector<short> dots;
        for (int i = 0; i < n; ++i)
        {
            dots.push_back(static_cast<short>(x0 + i % 40));
            dots.push_back(static_cast<short>(y0 + i / 40));
        }
        // The length passed is the number of dots; the array holds twice as many shorts.
        p->PushBack(dots.data(), n, TwoBit);
    }

    // Declared before the screen, so it is built earlier and destroyed later than m_pScreen.
    ScopedClipRectPool m_Pool{65536};
    std::unique_ptr<PatternScreen> m_pScreen;
    std::vector<unsigned> m_Before;
};
} // namespace

TEST_F(ConcretePatternTest, LoadBitmapByKind)
{
    // One image and what loading it must leave behind. The dots are in the raw layout of their
    // kind, and colours holds one entry per dot, so its size must equal length.
    struct Case
    {
        const char* name;
        short kind;
        std::vector<short> dots;
        int length;
        unsigned pen;
        ImageBitIndexer strategy;
        std::vector<unsigned> colours;
    };
    const std::vector<Case> cases = {
        {"empty", 1, {}, 0, 0xFF00FF00u, SingleColorBit, {}},
        {"kind 0", 0, {0, 0, 3, 2}, 2, 0xFF00FFFFu, SingleColorBit, {0xFF00FFFFu, 0xFF00FFFFu}},
        {"kind 1", 1, {0, 0, 3, 2, 9, 9}, 3, 0xFFFFFFFFu, SingleColorBit, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}},
        {"kind 2", 2, {1, 1, 0x3344, static_cast<short>(0xFF22), 2, 0, 0x0066, static_cast<short>(0x8055)}, 2,
         0xFF00FF00u, MultiColorBit, {0xFF223344u, 0x80550066u}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* p = new USinglePtn(m_pScreen.get(), 0, 0xFF00FF00u, 10, 8, 20, 16, 0, 0);
        // Dots from before the load must not survive it: Length has to be the image's count, which
        // is 0 even for the empty image.
        PushLine(p, 12, 9, 3);
        const URect bound = p->GetBoundRect();
        // The header colour has no alpha, and the pen comes out opaque: 0x0000FFFF becomes
        // 0xFF00FFFF. The empty image and kind 2 leave the pen at 0xFF00FF00; kind 2 brings a
        // colour for each dot, alpha included, as in 0x80550066.
        const unsigned colour = c.kind == 0 ? 0x0000FFFFu : 0x00FFFFFFu;
        const std::vector<short> image = ConcreteImage(c.kind, colour, 4, 2, 10, 10, c.dots);
        p->LoadBitmap(image.data());
        ASSERT_EQ(p->Length(), c.length);
        EXPECT_EQ(p->PenColor(), c.pen);
        EXPECT_EQ(p->GetImgBitNum(), c.strategy);
        if (c.length == 0)
            EXPECT_EQ(p->GetBoundRect(), bound); // the rectangles stay where they were
        else
        {
            // The pattern moves by the image's offset but keeps its own size: (10, 8) plus (4, 2)
            // gives (14, 10), and 20 by 16 gives (34, 26). The image's 10 by 10 is not taken over.
            EXPECT_EQ(p->GetBoundRect(), URect(14, 10, 34, 26));
            EXPECT_EQ(p->BoundRect(), URect(14, 10, 34, 26));
        }
        const int per = c.kind == 2 ? 4 : 2;
        for (int i = 0; i < c.length; ++i)
        {
            UPoint stored;
            p->GetDataPos(i, stored);
            // Dots are counted from the moved corner, so the kind 0 dot (3, 2) lands on (17, 12).
            EXPECT_EQ(p->GetPosi()->GetX() + stored.GetX(), 14 + c.dots[i * per]);
            EXPECT_EQ(p->GetPosi()->GetY() + stored.GetY(), 10 + c.dots[i * per + 1]);
            EXPECT_EQ(p->GetDataColor(i), c.colours[i]);
        }
        delete p;
    }
}

TEST_F(ConcretePatternTest, HideErasesDotByDotBelowAThousandDotsAndRepaintsFromThere)
{
    // The two counts lie on either side of the limit, and both ways of hiding must give back the
    // same pixels.
    for (const int n : {999, 1000})
    {
        SCOPED_TRACE(n);
        auto* p = new USinglePtn(m_pScreen.get(), 0, 0xFFFF0000u, 0, 0, kConcreteW, kConcreteH, 0, 0);
        p->Show();
        m_pScreen->RepaintSystem();
        PushLine(p, 2, 2, n);
        m_pScreen->RepaintSystem(); // what the activation marked
        ASSERT_EQ(p->Length(), n);
        ASSERT_FALSE(p->Frozen());
        EXPECT_NE(m_pScreen->Pixels(), m_Before);
        // Counted only after the pending marks were painted, so the difference below belongs to
        // Hide alone.
        const int repaints = m_pScreen->repaints;
        p->Hide();
        EXPECT_TRUE(p->Frozen());
        m_pScreen->RepaintSystem();
        // With 999 dots Hide restores the pixels itself and leaves nothing dirty, so RepaintSystem
        // paints nothing. With 1000 it only marks the area, and one repaint follows.
        EXPECT_EQ(m_pScreen->repaints - repaints, n < USinglePtn::kDotByDotHideLimit ? 0 : 1);
        EXPECT_EQ(m_pScreen->Pixels(), m_Before);
        delete p;
    }
    // Asked to: repainted whatever its size.
    auto* p = new USinglePtn(m_pScreen.get(), 0, 0xFFFF0000u, 0, 0, kConcreteW, kConcreteH, 0, 0);
    p->SetToDoOpaquelyHide(true);
    p->Show();
    PushLine(p, 2, 2, 5);
    const int repaints = m_pScreen->repaints;
    p->Hide();
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->repaints - repaints, 1);
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
    delete p;
}

TEST_F(ConcretePatternTest, SinglePatternMovesRecoloursAndClones)
{
    ScopedAssertRecorder asserts;
    // Id 0: a clone takes the same id, which the id map would refuse twice.
    auto* p = new USinglePtn(m_pScreen.get(), 0, 0xFF00FF00u, 10, 10, 20, 20, 0, 0);
    p->Show();
    PushLine(p, 12, 12, 5);
    // The move is by (10, -5), so the first dot goes from (12, 12) to (22, 7). The pixels are
    // checked without a RepaintSystem, because an active pattern redraws at once.
    p->SetPosi(20, 5);
    EXPECT_EQ(p->BoundRect(), URect(20, 5, 40, 25));
    EXPECT_EQ(ConcreteDotX(p, 0), 22);
    EXPECT_EQ(m_pScreen->Pixels()[7 * kConcreteW + 22], 0xFF00FF00u);
    EXPECT_EQ(m_pScreen->Pixels()[12 * kConcreteW + 12], m_Before[12 * kConcreteW + 12]);
    p->MoveBy(UPoint(-2, 1));
    EXPECT_EQ(p->BoundRect(), URect(18, 6, 38, 26));
    p->SetPenColor(0xFF0000FFu);
    EXPECT_EQ(m_pScreen->Pixels()[8 * kConcreteW + 20], 0xFF0000FFu);

    p->Show(); // active and shown: nothing
    // The clone takes over id, pen and bound but none of the dots. The caller owns it.
    std::unique_ptr<UBitPattern> clone(p->Clone());
    EXPECT_STREQ(clone->GetClassName(), "USinglePtn");
    EXPECT_EQ(clone->GetId(), p->GetId());
    EXPECT_EQ(clone->PenColor(), 0xFF0000FFu);
    EXPECT_EQ(clone->GetBoundRect(), p->GetBoundRect());
    EXPECT_EQ(clone->Length(), 0);
    clone.reset();
    delete p;
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});

    // This class answers GetClassName with UGraphObject rather than a name of its own, and it
    // starts with a different dot storage from the single pattern.
    auto* multi = new UMultiColorPtn(m_pScreen.get(), 0, 0, 0, 30, 30);
    EXPECT_STREQ(multi->GetClassName(), "UGraphObject");
    EXPECT_EQ(multi->GetImgBitNum(), EasyMultiColorBit);
    // The cast picks the constructor that takes a UBitPattern instead of the copy constructor. The
    // result has id -1, and it outlives multi, which is deleted before the test ends.
    UMultiColorPtn copy(static_cast<const UBitPattern&>(*multi));
    EXPECT_EQ(copy.GetId(), -1);
    EXPECT_EQ(copy.GetBoundRect(), multi->GetBoundRect());
    EXPECT_EQ(copy.GetImgBitNum(), EasyMultiColorBit);
    delete multi;
}

TEST_F(ConcretePatternTest, SelfDefinedEraseTakesEveryDotOutBeforeRestoring)
{
    for (const bool own : {false, true})
    {
        SCOPED_TRACE(own);
        auto* p = new UMultiColorPtn(m_pScreen.get(), 0, 0, 0, 40, 40);
        p->SetUseSelfDefinedEraseMethod(own);
        p->Show();
        p->SetPenColor(0xFF112233u);
        PushLine(p, 8, 8, 3);
        p->SetPenColor(0xFF445566u);
        // Each of the three pixels now belongs to two dots. Hiding must bring back the view
        // beneath, not the earlier 0xFF112233, with either erase method.
        PushLine(p, 8, 8, 3); // the same pixels again, in another colour
        EXPECT_EQ(m_pScreen->Pixels()[8 * kConcreteW + 9], 0xFF445566u);
        p->Hide();
        EXPECT_EQ(m_pScreen->Pixels(), m_Before);
        delete p;
    }
}

TEST_F(ConcretePatternTest, GroupMoveCarriesOnlyTheFirstChild)
{
    ScopedAssertRecorder asserts;
    auto* group = new UBitPtnGroup(m_pScreen.get(), 0, 0xFFFF00FFu, 4, 4, 50, 40);
    group->Show();
    UInGroupPtn* back = group->AddBitPtn(0, 0, 0);
    UInGroupPtn* front = group->AddBitPtn(0, 2, 2); // a new child is the first
    back->Show();
    front->Show();
    PushLine(back, 10, 10, 3);
    PushLine(front, 20, 20, 3);
    EXPECT_FALSE(group->Frozen());
    EXPECT_EQ(front->PenColor(), 0xFFFF00FFu);
    // The move is by (5, 2). The first child's dot goes from (20, 20) to (25, 22), while the other
    // child's dot stays at (10, 10).
    group->SetPosi(9, 6);
    EXPECT_EQ(group->BoundRect(), URect(9, 6, 59, 46));
    EXPECT_EQ(ConcreteDotX(front, 0), 25);
    EXPECT_EQ(ConcreteDotX(back, 0), 10);
    const std::vector<unsigned> now = m_pScreen->Pixels();
    EXPECT_EQ(now[22 * kConcreteW + 25], 0xFFFF00FFu);
    EXPECT_EQ(now[10 * kConcreteW + 10], 0xFFFF00FFu);
    EXPECT_EQ(now[20 * kConcreteW + 20], m_Before[20 * kConcreteW + 20]);
    // GetRect counts its last row in, so Bottom is 45 where BoundRect ends at 46.
    const URectangle& r = group->GetRect();
    EXPECT_EQ(r.Left(), 9);
    EXPECT_EQ(r.Bottom(), 45);

    // Unlike the move, a new colour reaches both children, and their pens change with it.
    group->SetPenColor(0xFF00FFFFu);
    EXPECT_EQ(m_pScreen->Pixels()[10 * kConcreteW + 10], 0xFF00FFFFu);
    EXPECT_EQ(back->PenColor(), 0xFF00FFFFu);
    group->Hide();
    EXPECT_TRUE(group->Frozen());
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
    delete group;
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

// A frozen pattern that changes colour marks only the box its dots are
// painted in (the paint line width around them), not its whole bound; the
// screen then shows what a repaint of everything shows. The box follows the
// dots and the line width as they change.
TEST_F(ConcretePatternTest, FrozenRecolourRepaintsOnlyWhereTheDotsArePainted)
{
    ScopedAssertRecorder asserts;
    // A reference to the screen's own region: adding to it marks the area for the next repaint,
    // and reading it later shows what has been marked since.
    URegion& dirty = *m_pScreen->GetSysDirtyRegion();
    const URect whole(0, 0, kConcreteW, kConcreteH);
    // What a repaint of the whole screen shows.
    const auto repaintAll = [&] {
        dirty |= whole;
        m_pScreen->RepaintSystem();
        return m_pScreen->Pixels();
    };
    const auto at = [](const std::vector<unsigned>& pixels, int x, int y) { return pixels[y * kConcreteW + x]; };

    auto* group = new UBitPtnGroup(m_pScreen.get(), 0, 0xFFFF0000u, 0, 0, kConcreteW, kConcreteH);
    group->Show();
    UInGroupPtn* thin = group->AddBitPtn(0, 0, 0);
    UInGroupPtn* wide = group->AddBitPtn(0, 0, 0);
    // The dots go in before the children are shown, which leaves the group frozen. Pushing into
    // shown children, as in the move test, makes it active.
    PushLine(thin, 10, 10, 5);
    PushLine(wide, 30, 30, 3);
    wide->SetPaintLineWidth(3);
    thin->Show();
    wide->Show();
    ASSERT_TRUE(group->Frozen());
    // Paints what is pending, so that the dirty region read below holds only what the recolour
    // marked.
    m_pScreen->RepaintSystem();
    EXPECT_EQ(thin->PaintedBox(), URect(10, 10, 15, 11));
    // A width of 3 adds one pixel on each side. Dots at x 30 to 32 on row 30 cover 29 to 33 and
    // rows 29 to 31, and the right and bottom edges are exclusive.
    EXPECT_EQ(wide->PaintedBox(), URect(29, 29, 34, 32));

    group->SetPenColor(0xFF0000FFu);
    // Without this check the next one would also pass if nothing had been marked at all.
    ASSERT_FALSE(dirty.IsEmpty());
    URegion boxes(thin->PaintedBox());
    boxes |= wide->PaintedBox();
    // Nothing is left after taking the boxes away, so no dirty pixel lies outside them.
    EXPECT_TRUE((dirty - boxes).IsEmpty());
    m_pScreen->RepaintSystem();
    const std::vector<unsigned> recoloured = m_pScreen->Pixels();
    EXPECT_EQ(at(recoloured, 12, 10), 0xFF0000FFu);
    EXPECT_EQ(at(recoloured, 29, 29), 0xFF0000FFu); // a corner of a wide dot
    EXPECT_EQ(at(recoloured, 33, 31), 0xFF0000FFu);
    EXPECT_EQ(at(recoloured, 28, 28), at(m_Before, 28, 28));
    EXPECT_EQ(at(recoloured, 12, 11), at(m_Before, 12, 11));
    // The partial repaint must equal a full one; a difference would mean that the boxes missed a
    // painted pixel.
    EXPECT_EQ(repaintAll(), recoloured);

    // New dots and a thinner pen: the next recolour covers where they are
    // painted now.
    group->Freeze();
    wide->Hide();
    PushLine(wide, 50, 40, 2);
    wide->SetPaintLineWidth(1);
    wide->Show();
    group->Freeze();
    ASSERT_TRUE(group->Frozen());
    m_pScreen->RepaintSystem();
    // The earlier dots are kept, so the box spans both runs: from (30, 30) to the last new dot at
    // (51, 40), now without a margin.
    EXPECT_EQ(wide->PaintedBox(), URect(30, 30, 52, 41));
    group->SetPenColor(0xFF00FF00u);
    m_pScreen->RepaintSystem();
    const std::vector<unsigned> again = m_pScreen->Pixels();
    EXPECT_EQ(at(again, 51, 40), 0xFF00FF00u);
    EXPECT_EQ(at(again, 29, 29), at(m_Before, 29, 29)); // the wide pen is gone
    EXPECT_EQ(repaintAll(), again);

    delete group;
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{});
}

TEST_F(ConcretePatternTest, GroupDotColourIsTheLastChildsAndForeignChildrenStay)
{
    auto* group = new UBitPtnGroup(m_pScreen.get(), 0, 0xFF808080u, 0, 0, 40, 40);
    auto* other = new UBitPtnGroup(m_pScreen.get(), 0, 0xFF808080u, 0, 0, 40, 40);
    group->Show();
    // Added first, so it ends up as the last child once the second is put in front of it.
    UInGroupPtn* last = group->AddBitPtn(0, 0, 0);
    UInGroupPtn* first = group->AddBitPtn(0, 0, 0);
    last->SetPenColor(0xFF0000FFu);
    first->SetPenColor(0xFFFF0000u);
    last->Show();
    first->Show();
    PushLine(last, 5, 5, 1);
    // Both children have a dot at (5, 5), but only this one has (6, 5). The checks below cover a
    // shared pixel, a pixel of one child, and an empty one, which answers with the group's own
    // pen.
    PushLine(first, 5, 5, 2);
    group->BindMemory(); // as the manager does around its walks
    EXPECT_EQ(group->GetDotColor(5, 5), 0xFF0000FFu);
    EXPECT_EQ(group->GetDotColor(6, 5), 0xFFFF0000u);
    EXPECT_EQ(group->GetDotColor(30, 30), 0xFF808080u);
    group->UnbindMemory();
    EXPECT_TRUE(group->PtInExposedRegion(5, 5));
    EXPECT_TRUE(group->HasValidExposedReg());
    EXPECT_TRUE(first->ItemIn(group));
    EXPECT_FALSE(first->ItemIn(other));

    UInGroupPtn* foreign = other->AddBitPtn(0, 0, 0);
    // RemoveBitPtn can change the pointer it is given, so the old value is kept to show that the
    // wrong group leaves it alone. The owning group sets it to null.
    UInGroupPtn* kept = foreign;
    group->RemoveBitPtn(foreign);
    EXPECT_EQ(foreign, kept);
    other->RemoveBitPtn(foreign);
    EXPECT_EQ(foreign, nullptr);
    // A null child is accepted and ignored.
    UInGroupPtn* none = nullptr;
    group->RemoveBitPtn(none);

    group->SetInGroupPtnMouseTransparent(false);
    EXPECT_FALSE(first->GetMouseTransparent());
    EXPECT_FALSE(last->GetMouseTransparent());
    delete other;
    delete group;
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
}

TEST_F(ConcretePatternTest, InGroupPatternOutsideAGroupIsReportedAndDrawsNothing)
{
    ScopedAssertRecorder asserts;
    auto* orphan = new UInGroupPtn(m_pScreen.get(), 0, 3, 3, 10, 10);
    // The constructor reports the missing group once and still finishes, so the object can be used
    // and deleted.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"group != nullptr"});
    EXPECT_EQ(orphan->RefMap(), nullptr);
    // With no group there is no reference map either, and showing, moving and hiding must all get
    // by without one.
    orphan->Show();
    orphan->SetPosi(5, 5);
    orphan->Hide();
    delete orphan;
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), m_Before);
}
