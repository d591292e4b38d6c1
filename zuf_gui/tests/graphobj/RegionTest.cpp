// Directed cases of the region bookkeeping, painting a subtree and captures.

#include "FileTestSupport.h"
#include "GraphObjectTestSupport.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UAbstractUIDelegate.h"
#include "UGraphGroup.h"
#include "UGraphObjectCapture.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace
{
// Fills the object's rectangle with one colour.
class FillDelegate : public UAbstractUIDelegate
{
public:
    explicit FillDelegate(unsigned colour) : m_Colour(colour) {}
    void Paint(UPainter* painter, UGraphObject* target) override
    {
        painter->SetBrushColor(m_Colour);
        // The last column and row are passed, not one past them: a 30 by 20 view fills from (0, 0)
        // to (29, 19). The coordinates start at the target's own corner, so the same delegate
        // serves an object at any position.
        painter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
    }

private:
    unsigned m_Colour;
};

// Reports a type number chosen by the test, so that painting can be told to leave this one view
// out by its type.
class RegionTypedView : public URectView
{
public:
    RegionTypedView(UObject* parent, int type, int x, int y, int w, int h) : URectView(parent, 0, x, y, w, h), m_Type(type)
    {
    }
    int GetType() const override { return m_Type; }

private:
    int m_Type;
};

// Makes a view in the parent's coordinates without calling Show. Views made later under the same
// parent lie above earlier ones, and the cases below rely on that order. Colour 0 means that no
// delegate is set, which is enough where only regions are compared.
URectView* NewView(UObject* parent, int x, int y, int w, int h, unsigned colour = 0)
{
    auto* view = new URectView(parent, 0, x, y, w, h);
    if (colour != 0)
        view->SetUserDefUIDelegate(new FillDelegate(colour));
    return view;
}

// Right and bottom lie one past the area, so a view at (10, 10) of size 20 by 20 matches Rgn(10,
// 10, 30, 30).
URegion Rgn(int l, int t, int r, int b)
{
    return URegion(URect(l, t, r, b));
}

// Looks for a report whose whole text equals the given one; a part of the text does not match.
bool RegionReported(const ScopedAssertRecorder& asserts, const std::string& text)
{
    return std::find(asserts.Reported().begin(), asserts.Reported().end(), text) != asserts.Reported().end();
}

// Compares the areas and not the lists of rectangles, so two regions cut up differently are still
// the same. Both differences are needed: a - b alone is also empty where a is only a part of b.
bool Same(const URegion& a, const URegion& b)
{
    return (a - b).IsEmpty() && (b - a).IsEmpty();
}

class RegionTest : public MainTaskTest
{
protected:
    // Declared before host so that it is destroyed after it: the pool is still there while the
    // host goes away.
    ScopedClipRectPool pool{8192};
    UObject host{nullptr, 0};
};
} // namespace

TEST_F(RegionTest, AnObjectUnderAnOpaqueSiblingShowsNothing)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    URectView* below = NewView(&screen, 10, 10, 20, 20);
    URectView* above = NewView(&screen, 0, 0, 50, 50);
    above->Show();
    // Drops what showing the screen and the upper view marked, so that the check at the end sees
    // only what below->Show() adds.
    screen.GetSysDirtyRegion()->Empty();

    below->Show();

    // The shown state and what can be seen are separate: the view counts as visible although (10,
    // 10)-(30, 30) lies wholly inside the sibling's (0, 0)-(50, 50).
    EXPECT_TRUE(below->IsVisible());
    EXPECT_TRUE(below->GetExposedRegion().IsEmpty());
    EXPECT_FALSE(below->IsVisuallyVisible());
    EXPECT_TRUE(screen.GetSysDirtyRegion()->IsEmpty());
}

// A view with a see-through background hides the views below it from the
// exposure, but its frame alone is painted: what changes below it shows, and
// the whole changed area is marked. What an opaque view above covers is not.
TEST_F(RegionTest, ChangesUnderASeeThroughViewAreMarkedWhole)
{
    struct Case
    {
        const char* name;
        bool startShown;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*change)(URectView* panel);
        URegion marked;
    };
    // The panel (90, 40)-(150, 70) lies partly under the see-through frame
    // (20, 10)-(120, 70), whose right part (110, 10)-(120, 70) lies under an
    // opaque strip.
    const URegion panel = Rgn(90, 40, 150, 70);
    const URegion strip = Rgn(110, 0, 120, 100);
    // With the strip taken out, the panel leaves (90, 40)-(110, 70) and (120, 40)-(150, 70). The
    // move marks the old and the new place together, (80, 40)-(150, 70) less the strip. The resize
    // to width 20 marks the whole old area, which holds the new one.
    const Case cases[] = {
        {"show", false, [](URectView* p) { p->Show(); }, panel - strip},
        {"hide", true, [](URectView* p) { p->Hide(); }, panel - strip},
        {"move", true, [](URectView* p) { p->MoveBy(UPoint(-10, 0)); },
         (Rgn(80, 40, 140, 70) | Rgn(90, 40, 150, 70)) - strip},
        {"resize", true, [](URectView* p) { p->SetWidth(20); }, panel - strip},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new screen, so no region left by the change before it can leak into the
        // next.
        TestScreen screen(200, 100, &host);
        screen.Show();
        URectView* p = NewView(&screen, 90, 40, 60, 30);
        URectView* frame = NewView(&screen, 20, 10, 100, 60);
        frame->SetTransparent(true);
        URectView* opaque = NewView(&screen, 110, 0, 10, 100);
        frame->Show();
        opaque->Show();
        // The panel is shown last but was made first, so it still goes in below the frame and the
        // strip.
        if (c.startShown)
            p->Show();
        screen.GetSysDirtyRegion()->Empty();

        c.change(p);

        EXPECT_TRUE(Same(*screen.GetSysDirtyRegion(), c.marked)) << c.name;
        // After "hide" there is no exposure to compare. In the other cases the frame's whole
        // rectangle is taken off, although its background is see-through. The strip needs no term
        // of its own, since where it crosses the panel it lies inside the frame. After the move,
        // (120, 40)-(140, 70) is left; after the resize, nothing.
        if (p->IsVisible())
        {
            EXPECT_TRUE(Same(p->GetExposedRegion(), p->GetClipRegion() - Rgn(20, 10, 120, 70))) << c.name;
        }
    }
}

TEST_F(RegionTest, AChildTakesItsAreaFromAnOpaqueParentOrFromWhatLiesUnderATransparentOne)
{
    struct Case
    {
        const char* name;
        bool transparentParent;
    };
    for (const Case& c : {Case{"opaque parent", false}, Case{"parent transparent to its parent", true}})
    {
        TestScreen screen(100, 80, &host);
        screen.Show();
        URectView* under = NewView(&screen, 0, 0, 60, 60);
        URectView* parent = NewView(&screen, 10, 10, 40, 40);
        parent->SetTransparentToParent(c.transparentParent);
        // Never shown by itself: it appears together with its parent.
        URectView* child = NewView(parent, 5, 5, 10, 10); // (15, 15)-(25, 25)
        under->Show();
        parent->Show();

        EXPECT_TRUE(Same(child->GetExposedRegion(), Rgn(15, 15, 25, 25))) << c.name;
        // The parent loses the child's area in both cases; the flag changes only what happens to
        // the view under the parent.
        EXPECT_TRUE(Same(parent->GetExposedRegion(), Rgn(10, 10, 50, 50) - Rgn(15, 15, 25, 25))) << c.name;
        // Under a parent transparent to its parent, the lower view keeps the parent's area and
        // loses just the child's 10 by 10. Under an opaque one it loses the full 40 by 40, child
        // included.
        if (c.transparentParent)
            EXPECT_TRUE(Same(under->GetExposedRegion(), Rgn(0, 0, 60, 60) - Rgn(15, 15, 25, 25))) << c.name;
        else
            EXPECT_TRUE(Same(under->GetExposedRegion(), Rgn(0, 0, 60, 60) - Rgn(10, 10, 50, 50))) << c.name;
    }
}

TEST_F(RegionTest, AViewWhoseCoverGrewAfterShowingLosesWhatASiblingShownAboveCovers)
{
    // The sibling walk passes views by their cover's box: a cover changed
    // through either writable form must not leave the old box behind.
    struct Case
    {
        const char* name;
        // Replaces the view's cover region in one of the two ways a caller can write it.
        void (*grow)(URectView* view, const URegion& cover);
    };
    const Case cases[] = {
        {"writable cover", [](URectView* view, const URegion& cover) { view->GetCoverRegionImp() = cover; }},
        {"cover set", [](URectView* view, const URegion& cover) { view->SetCoverRegion(cover); }},
    };
    for (const Case& c : cases)
    {
        TestScreen screen(100, 80, &host);
        screen.Show();
        URectView* grown = NewView(&screen, 0, 0, 40, 40);
        grown->Show();
        c.grow(grown, Rgn(0, 0, 100, 80));
        // The exposure is set by hand to match the new cover, so that there is an area outside the
        // first 40 by 40 for the sibling to take away.
        grown->SetExposedRegion(Rgn(0, 0, 100, 80));
        // At (60, 50)-(80, 70) it lies wholly outside the first box (0, 0)-(40, 40). A walk still
        // using that box would pass the grown view by and leave its exposed region uncut.
        URectView* above = NewView(&screen, 60, 50, 20, 20);

        above->Show();

        EXPECT_TRUE(Same(grown->GetExposedRegion(), Rgn(0, 0, 100, 80) - Rgn(60, 50, 80, 70))) << c.name;
    }
}

TEST_F(RegionTest, HidingGivesTheAreaBackDownToTheFirstOpaqueView)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    URectView* bottom = NewView(&screen, 0, 0, 80, 60);
    // The middle view (20, 0)-(40, 20) and the top one (10, 10)-(50, 50) share (20, 10)-(40, 20),
    // the part that has to come back to the middle view.
    URectView* middle = NewView(&screen, 20, 0, 20, 20);
    URectView* top = NewView(&screen, 10, 10, 40, 40);
    for (URectView* v : {bottom, middle, top})
        v->Show();
    screen.GetSysDirtyRegion()->Empty();
    // The middle view must show something beforehand, here (20, 0)-(40, 10), so that the hide
    // extends an exposure that already exists.
    ASSERT_TRUE(middle->GetExposedRegion().IsEmpty() == false);

    top->Hide();

    // The middle view takes back its part and stops it; the bottom view
    // takes the rest.
    EXPECT_TRUE(Same(middle->GetExposedRegion(), Rgn(20, 0, 40, 20)));
    EXPECT_TRUE(Same(bottom->GetExposedRegion(), Rgn(0, 0, 80, 60) - Rgn(20, 0, 40, 20)));
    // The whole area of the hidden view is marked once, whichever view below receives each part.
    EXPECT_TRUE(Same(*screen.GetSysDirtyRegion(), Rgn(10, 10, 50, 50)));
    // The screen gains nothing, because the bottom view spans all of the hidden view's area.
    EXPECT_TRUE(Same(screen.GetExposedRegion(), Rgn(0, 0, 100, 80) - Rgn(0, 0, 80, 60)));
}

TEST_F(RegionTest, AGroupShowsNothingItselfAndSpansItsChildren)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    // The group is given a position but no size. Its rectangle follows from the children: (10,
    // 10)-(20, 20) and (30, 15)-(40, 25) together span (10, 10)-(40, 25).
    auto* group = new UGraphGroup(&screen, 0, 10, 10);
    URectView* a = NewView(group, 0, 0, 10, 10);
    URectView* b = NewView(group, 20, 5, 10, 10);
    group->Show();

    EXPECT_TRUE(group->GetExposedRegion().IsEmpty());
    EXPECT_TRUE(group->GetShapeRect() == URect(10, 10, 40, 25));
    // The cover holds the full span, including the gap between the children, while the exposed
    // region is empty. Code that needs the group's extent must not read it from the exposure.
    EXPECT_TRUE(group->GetCoverRegion().RectAllInRegion(URect(10, 10, 40, 25).AsRect()));
    EXPECT_TRUE(Same(a->GetExposedRegion(), Rgn(10, 10, 20, 20)));
    EXPECT_TRUE(Same(b->GetExposedRegion(), Rgn(30, 15, 40, 25)));
    // The screen loses the children's areas, not the group's rectangle.
    EXPECT_TRUE(Same(screen.GetExposedRegion(), Rgn(0, 0, 100, 80) - Rgn(10, 10, 20, 20) - Rgn(30, 15, 40, 25)));
    // Differs from a covered view: an empty exposed region does not make a group count as unseen
    // while its children show.
    EXPECT_TRUE(group->IsVisuallyVisible());
}

TEST_F(RegionTest, InvalidationMarksTheExposedPartOfShownObjectsOnly)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    URectView* below = NewView(&screen, 0, 0, 40, 40);
    URectView* above = NewView(&screen, 20, 20, 40, 40);
    URectView* hidden = NewView(&screen, 70, 70, 10, 10);
    below->Show();
    above->Show();
    // An L-shaped area: the corner (20, 20)-(40, 40) belongs to the upper view.
    const URegion belowShows = Rgn(0, 0, 40, 40) - Rgn(20, 20, 60, 60);

    struct Case
    {
        const char* name;
        URectView* view;
        bool whole;
        URegion want;
    };
    // The rectangle case leaves (10, 10)-(30, 30) without (20, 20)-(30, 30), which the upper view
    // covers. The view starts at the screen's origin, so the rectangle reads the same in view and
    // in screen coordinates.
    const Case cases[] = {
        {"whole exposed region", below, true, belowShows},
        {"a rectangle of it", below, false, belowShows & Rgn(10, 10, 30, 30)},
        {"hidden object", hidden, true, URegion()},
    };
    for (const Case& c : cases)
    {
        screen.GetSysDirtyRegion()->Empty();
        // A null region stands for everything the view shows.
        if (c.whole)
            c.view->InvalidateRegion(nullptr);
        else
            c.view->InvalidateRect(URect(10, 10, 30, 30));
        EXPECT_TRUE(Same(*screen.GetSysDirtyRegion(), c.want)) << c.name;
    }
}

// The part of a dirty region an object shows: the dirty region itself,
// uncopied, only where the object shows one rectangle holding all of it;
// otherwise the cut ExposedPart makes.
TEST_F(RegionTest, ExposedPartOfIsTheDirtyRegionItselfOnlyWhereTheObjectShowsAllOfIt)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    URectView* whole = NewView(&screen, 0, 0, 60, 60);
    // Cuts the corner (40, 40)-(60, 60) out of the first view, so that view shows more than one
    // rectangle and cannot get the dirty region itself back, even where it shows all of it.
    URectView* covering = NewView(&screen, 40, 40, 30, 30);
    whole->Show();
    covering->Show();
    URectView* open = NewView(&screen, 70, 0, 30, 30);
    open->Show();

    // Lies wholly in what the covered view shows, yet a cut is expected, because that view's
    // exposure is not a single rectangle.
    const URegion twoBoxes = Rgn(2, 2, 10, 10) | Rgn(20, 5, 30, 30);
    const URegion acrossTheCover = Rgn(2, 2, 10, 10) | Rgn(35, 35, 50, 50);
    const URegion outside = Rgn(80, 50, 90, 60);
    // The first box starts at x = 60, left of the open view's edge at 70, so only (70, 10)-(80,
    // 20) of it counts; the second box lies fully inside.
    const URegion straddling = Rgn(60, 10, 80, 20) | Rgn(75, 22, 85, 25);
    struct Case
    {
        const char* name;
        URectView* view;
        const URegion* dirty;
    };
    const Case cases[] = {
        {"misses the dirty region", open, &outside},
        {"the dirty region reaches past its rectangle", open, &straddling},
        {"no dirty region: all it shows", open, nullptr},
        {"covered in part, dirty where it shows", whole, &twoBoxes},
        {"covered where it is dirty", whole, &acrossTheCover},
    };
    for (const Case& c : cases)
    {
        URegion out;
        // The answer is null when the view shows none of the dirty region. Otherwise it may point
        // at the dirty region or at out, so both must live as long as the pointer is used.
        const URegion* part = c.view->ExposedPartOf(c.dirty, out);
        URegion want;
        // ExposedPart always writes its cut into want, which makes it the reference for both the
        // result and whether there is one.
        const bool any = c.view->ExposedPart(c.dirty, want);
        EXPECT_EQ(part != nullptr, any) << c.name;
        if (part != nullptr)
        {
            EXPECT_TRUE(Same(*part, want)) << c.name;
        }
        // No case in the table may hand back the dirty region itself. The null test keeps the case
        // without a dirty region out of the comparison.
        EXPECT_FALSE(part == c.dirty && c.dirty != nullptr) << c.name;
    }

    // A view that shows one rectangle holding the dirty region gets the
    // region itself back.
    const URegion inside = Rgn(72, 2, 80, 10) | Rgn(85, 20, 95, 28);
    URegion out;
    EXPECT_EQ(open->ExposedPartOf(&inside, out), &inside);
    // When the region itself is handed back, the caller's buffer stays untouched, so it must not
    // be read in place of the returned pointer.
    EXPECT_TRUE(out.IsEmpty());
    // The covered view gets only what it shows, not the region.
    const URegion* part = whole->ExposedPartOf(&acrossTheCover, out);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(Same(*part, Rgn(2, 2, 10, 10) | (Rgn(35, 35, 50, 50) - Rgn(40, 40, 70, 70))));
}

TEST_F(RegionTest, PaintingSkipsListedTypesAndTheirChildren)
{
    TestScreen screen(60, 40, &host);
    screen.SetUserDefUIDelegate(new FillDelegate(0xFF000001));
    screen.Show();
    auto* skipped = new RegionTypedView(&screen, 9, 0, 0, 20, 20);
    skipped->SetUserDefUIDelegate(new FillDelegate(0xFF000002));
    URectView* childOfSkipped = NewView(skipped, 5, 5, 5, 5, 0xFF000003);
    // Lands at (6, 6)-(8, 8) on the screen, inside the child's (5, 5)-(10, 10), so the pixel (7,
    // 7) tells the grandchild's colour from the child's.
    URectView* grandChild = NewView(childOfSkipped, 1, 1, 2, 2, 0xFF000004);
    URectView* other = NewView(&screen, 30, 0, 20, 20, 0xFF000005);
    skipped->Show();
    other->Show();
    (void)grandChild;

    UImage image(60, 40, nullptr, 60);
    UImageDevice device(&image);
    const int types[] = {9};
    // The last two arguments go together: the number of listed types and the array holding them.
    // Leaving out reaches the listed object and its direct children and stops there.
    UGraphObject::PaintCompletedWindows(&device, &device, screen.Begin(), screen.End(), true, false, 1, types);

    EXPECT_EQ(*image.GetAddr(1, 1), 0xFF000001u);   // the listed object is left out
    EXPECT_EQ(*image.GetAddr(5, 5), 0xFF000001u);   // and its child
    EXPECT_EQ(*image.GetAddr(9, 9), 0xFF000001u);
    EXPECT_EQ(*image.GetAddr(7, 7), 0xFF000004u);   // a grandchild is painted
    EXPECT_EQ(*image.GetAddr(35, 5), 0xFF000005u);
}

namespace
{
// A screen with a red object holding a blue child, for the captures.
struct CaptureScene
{
    // The position is a parameter so that the object can be put partly off the 100 by 80 screen;
    // the child moves with it.
    explicit CaptureScene(UObject* host, int x, int y) : screen(100, 80, host)
    {
        screen.SetUserDefUIDelegate(new FillDelegate(0xFF00FF00));
        screen.Show();
        object = NewView(&screen, x, y, 30, 20, 0xFFFF0000);
        child = NewView(object, 5, 5, 10, 5, 0xFF0000FF);
        object->Show();
    }
    // The colour the capture should hold at (i, j) of the object.
    static unsigned Expected(int i, int j) { return (i >= 5 && i < 15 && j >= 5 && j < 10) ? 0xFF0000FF : 0xFFFF0000; }

    TestScreen screen;
    URectView* object;
    URectView* child;
};
} // namespace

TEST_F(RegionTest, CapturesOfAnObjectOnAndPartlyOffTheScreen)
{
    struct Case
    {
        const char* name;
        int x, y;
    };
    // At x = -8 the object's first 8 columns are off the screen, and the child's first 3 with
    // them. At y = 70 rows 10 to 19 fall below the screen's 80 lines. The capture must still be
    // the full 30 by 20 with the right colours.
    const Case cases[] = {{"wholly on the screen", 40, 30}, {"off the left edge", -8, 30}, {"off the bottom", 40, 70}};
    for (const Case& c : cases)
    {
        CaptureScene scene(&host, c.x, c.y);
        for (IMG_RGB_FORMAT format : {IMG_RGB_OPAQUE, IMG_RGB_UNKNOWN})
        {
            // The caller owns the returned image.
            std::unique_ptr<UImage> image(UGraphObjectCapture(scene.object).SaveImg(format, true, false));
            ASSERT_NE(image, nullptr) << c.name;
            ASSERT_EQ(image->Width(), 30) << c.name;
            ASSERT_EQ(image->Height(), 20) << c.name;
            // Asking for the unknown format yields an image with alpha.
            EXPECT_EQ(image->GetRGBFormat(), format == IMG_RGB_OPAQUE ? IMG_RGB_OPAQUE : IMG_RGB_ALPHA) << c.name;
            // Counts the wrong pixels and checks once, so a broken capture gives one failure and
            // not up to 600.
            int wrong = 0;
            for (int j = 0; j < 20; ++j)
                for (int i = 0; i < 30; ++i)
                    wrong += *static_cast<const UImage&>(*image).GetAddr(i, j) != CaptureScene::Expected(i, j);
            EXPECT_EQ(wrong, 0) << c.name;
        }
    }
}

TEST_F(RegionTest, CaptureWithoutAScreenGivesNothing)
{
    ScopedAssertRecorder asserts;
    // Has no parent and therefore no screen above it; the second capture has no object at all.
    // Both report an assert and then carry on to return null.
    auto lone = std::make_unique<URectView>(nullptr, 0, 0, 0, 10, 10);
    EXPECT_EQ(UGraphObjectCapture(lone.get()).SaveImg(IMG_RGB_OPAQUE, false, false), nullptr);
    EXPECT_EQ(UGraphObjectCapture(nullptr).SaveImg(IMG_RGB_OPAQUE, false, false), nullptr);
    EXPECT_TRUE(RegionReported(asserts, "p_srn_reg"));
    EXPECT_TRUE(RegionReported(asserts, "NULL != m_GraphObject"));
}

namespace
{
// Reads a 24-bit bottom-up BMP into 0xFFRRGGBB pixels, by the file layout.
std::vector<unsigned> ReadBmp24(const std::string& path, int& w, int& h)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below turns away.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le32 = [&bytes](size_t at) {
        return static_cast<int>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    // 54 bytes are the 14-byte file header and the 40-byte info header. The size is tested first,
    // as the other tests index into the bytes. On a mismatch w and h keep the caller's values.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || (bytes[28] | bytes[29] << 8) != 24)
        return {};
    const int offset = le32(10);
    w = le32(18);
    h = le32(22);
    // Rows are padded to a multiple of four bytes: 30 pixels take 90 bytes and are stored in 92.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The last stored row is the top of the picture: with h = 20, y = 0 reads stored row
            // 19. Each pixel is stored blue, green, red.
            const unsigned char* p = &bytes[offset + (h - 1 - y) * stride + x * 3];
            // The file has no alpha, so it is set to full to make the values comparable with
            // CaptureScene::Expected.
            pixels[y * w + x] = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
        }
    return pixels;
}
} // namespace

TEST_F(RegionTest, SaveFileWritesThePictureThroughThePhotoFactory)
{
    ScopedTempDir dir;
    CaptureScene scene(&host, 40, 30);
    const std::string path = dir.Path() + "/capture.bmp";
    UGraphObjectCapture(scene.object).SaveFile(path.c_str(), true);

    // Starting at zero makes the size checks stop the test before the loop indexes an empty vector
    // when the file could not be read.
    int w = 0, h = 0;
    const std::vector<unsigned> pixels = ReadBmp24(path, w, h);
    ASSERT_EQ(w, 30);
    ASSERT_EQ(h, 20);
    int wrong = 0;
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 30; ++i)
            wrong += pixels[j * 30 + i] != CaptureScene::Expected(i, j);
    EXPECT_EQ(wrong, 0);

    // Made only now, so the recorder covers just the save under a file type that has no handler.
    ScopedAssertRecorder asserts;
    UGraphObjectCapture(scene.object).SaveFile((dir.Path() + "/capture.nosuchtype").c_str(), true);
    EXPECT_TRUE(RegionReported(asserts, "p_ph_file"));
}

TEST_F(RegionTest, HidingGivesTheAreaToWhatLiesBelowPastChildrenThatAreNoGraphicObjects)
{
    TestScreen screen(100, 80, &host);
    screen.Show();
    auto* lowerLayer = new UGraphGroup(&screen, 0, 0, 0);
    URectView* below = NewView(lowerLayer, 0, 0, 40, 40);
    auto* upperLayer = new UGraphGroup(&screen, 0, 0, 0);
    new UObject(upperLayer, 0); // a manager object made with the layer, below its views
    URectView* above = NewView(upperLayer, 10, 10, 20, 20);
    lowerLayer->Show();
    upperLayer->Show();
    above->Show();
    // Confirms the starting point: the view in the upper layer does cut the one in the lower
    // layer.
    ASSERT_TRUE(Same(below->GetExposedRegion(), Rgn(0, 0, 40, 40) - Rgn(10, 10, 30, 30)));

    // The way down from the hidden view meets the plain object first, then leaves the upper layer
    // for the lower one. Stopping at the plain object would leave the hole (10, 10)-(30, 30) in
    // the lower view.
    above->Hide();
    EXPECT_TRUE(Same(below->GetExposedRegion(), Rgn(0, 0, 40, 40)));
}
