/*
 * Keeps a rectangular view's clip, cover and exposed regions in step with its place, size, corners
 * and transparency. DoNormalizeRect derives clip and cover from the bound rectangle through a
 * shape generator, and DoClipBelow takes the view's area from the siblings and the parent under
 * it. CoverRegion and OnExposingRegion cut this view out of a region handed to them, while
 * CoveredByRegion cuts a region out of what this view exposes. A visible view is hidden with its
 * old bounds before it is shown with new ones. The corner setters only store values, which
 * GenerateClipRegion reads when it next runs.
 */
#include "URectView.h"

#include "UAutoLayoutStrategy.h"
#include "UException.h"
#include "URectViewPrivate.h"
#include "UShapeGenerator.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>

namespace
{
// Compares bounding boxes only, so it can be true for regions that do not touch; the subtraction
// that follows then removes nothing. It spares the region arithmetic when the boxes lie apart.
bool BoxesMeet(const URegion& a, const URegion& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.GetBoundRect().IntersectRect(b.GetBoundRect());
}

bool CornersAllowed()
{
    return UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetCornerEnable();
}
} // namespace

URectViewPrivate::~URectViewPrivate()
{
    delete m_pLayoutStrategy;
}

URectView::URectView(UObject* parent, int id, int x, int y, int width, int height)
    : UGraphObject(parent, id, static_cast<short>(x), static_cast<short>(y)),
      m_pRectPrivate(new URectViewPrivate(this))
{
    UGraphObject::SetUiStyle(static_cast<UUIStyleType>(0));
    const UPoint* posi = GetPosi();
    // Right and bottom are origin plus size: x 20 with width 100 spans 20 to 120.
    SetBoundRect(URect(posi->GetX(), posi->GetY(), posi->GetX() + width, posi->GetY() + height));
    // The default radii are half the shorter side, at most 10: 30 x 12 gives 6, 200 x 50 gives 10,
    // a width of 1 gives none. They round nothing until m_bHasCorner is set as well.
    const int r = std::min(width, height) / 2;
    if (r > 0 && CornersAllowed())
    {
        m_pRectPrivate->m_nCornerLongRadius = std::min(r, 10);
        m_pRectPrivate->m_nCornerShortRadius = std::min(r, 10);
    }
}

URectView::~URectView()
{
    // Hidden here, while the view's own overrides still answer.
    Hide();
    // Goes after Hide, because this class's overrides read the state it holds.
    delete m_pRectPrivate;
}

bool URectView::IsBackGroundTransparent() const
{
    return m_pRectPrivate->m_bTransparentToParent || IsTransparent();
}

URegion URectView::GetExposedRegion()
{
    return m_pRectPrivate->m_ExposedRegion;
}

void URectView::SetExposedRegion(const URegion& region)
{
    m_pRectPrivate->m_ExposedRegion = region;
}

URegion* URectView::GetExposedRegionImp()
{
    return &m_pRectPrivate->m_ExposedRegion;
}

void URectView::VisuallyHide()
{
    doOpaquelyHide();
}

void URectView::MoveBy(const UPoint& d)
{
    if (d.GetX() == 0 && d.GetY() == 0)
        return;
    if (!IsVisible())
    {
        UGraphObject::MoveBy(d);
        return;
    }
    // Hiding must come before the move, while position and regions still describe the old place.
    VisuallyHide();
    UGraphObject::MoveBy(d);
    VisuallyShow();
}

// --- regions -------------------------------------------------------------------------

void URectView::ClipChild(UGraphObject* child)
{
    child->ClippedByParent(this);
}

void URectView::ClippedByParent(const UGraphObject* parent)
{
    GetClipRegionImp() &= parent->GetClipRegion();
    GetCoverRegionImp() &= parent->GetCoverRegion();
}

void URectView::ClippedByRegion(const URegion& r)
{
    GetClipRegionImp() &= r;
    GetCoverRegionImp() &= r;
}

void URectView::CoverRegion(URegion* r)
{
    if (m_pRectPrivate->m_bTransparentToParent)
    {
        // The view itself hides nothing, but its children still hide what
        // lies below them, as they do when they are shown after it.
        if (BoxesMeet(*r, GetCoverRegion()))
            ForEach(&ChildCoverRegion, r);
        return;
    }
    // A rounded view takes out its clip region, not its cover region, so what lies below still
    // shows in the cut corners.
    if (BoxesMeet(*r, GetClipRegion()))
        *r -= GetClipRegion();
}

void URectView::CoveredByRegion(const URegion& r)
{
    URegion& exposed = m_pRectPrivate->m_ExposedRegion;
    if (BoxesMeet(r, exposed))
        exposed -= r;
    // The children are tested against the cover region, because the exposed region may already
    // have lost the area they occupy.
    if (HasChildren() && BoxesMeet(r, GetCoverRegion()))
        ForEach(&ChildCoveredByRegion, const_cast<URegion*>(&r));
}

bool URectView::OnExposingRegion(URegion* r)
{
    // The base goes first, so that it works on the region before this view's own area is cut out
    // of it.
    const bool took = UGraphObject::OnExposingRegion(r);
    // An opaque view stops the exposure of what lies below it.
    if (took && !m_pRectPrivate->m_bTransparentToParent)
        *r -= GetClipRegion();
    return took;
}

void URectView::DoNormalizeRect()
{
    GenerateClipRegion();
    SetShapeRect(GetBoundRect());
    // GenerateClipRegion is virtual and may leave the cover region empty; the whole bound
    // rectangle then stands in.
    if (GetCoverRegion().IsEmpty())
        GetCoverRegionImp() = URegion(GetBoundRect());
}

void URectView::GenerateClipRegion()
{
    const URectViewPrivate& d = *m_pRectPrivate;
    UShapeGenerator* generator = URectGenerator::Instance();
    // Rounding needs the switch and both radii above 0; otherwise the plain rectangle serves.
    if (d.m_bHasCorner && d.m_nCornerLongRadius > 0 && d.m_nCornerShortRadius > 0)
    {
        URoundRectGenerator* round = URoundRectGenerator::Instance();
        // The round generator is shared, so it is set up with this view's values on each run, just
        // before Generate uses them.
        round->Init(d.m_nCornerLongRadius, d.m_nCornerShortRadius, d.m_bCornerEnable[0], d.m_bCornerEnable[1],
                    d.m_bCornerEnable[2], d.m_bCornerEnable[3]);
        generator = round;
    }
    generator->Generate(GetBoundRect(), GetClipRegionImp(), GetCoverRegionImp());
}

void URectView::DoClipBelow()
{
    if (m_pRectPrivate->m_bTransparentToParent || GetCoverRegion().IsEmpty())
        return;
    auto* object = static_cast<UObject*>(Parent());
    ZUF_ASSERT_MSG(object != nullptr && object->IsGraphObject(), "parent->IsGraphObject()");
    if (object == nullptr || !object->IsGraphObject())
        return;
    auto* parent = static_cast<UGraphObject*>(object);
    DoClipSlibingBelow(parent);
    DoClipParentBelow(parent);
}

void URectView::DoClipSlibingBelow(UGraphObject*)
{
    // Tested here as well as in DoClipBelow, since this virtual method can be called on its own.
    if (m_pRectPrivate->m_bTransparentToParent)
        return;
    CoveredBySiblingsBelow(GetClipRegion());
}

void URectView::DoClipParentBelow(UGraphObject* parent)
{
    // A view transparent to its parent takes nothing from an opaque parent; if the parent is
    // see-through too, the merged region of the subtree is still passed on.
    if (m_pRectPrivate->m_bTransparentToParent && !parent->IsTransparent())
        return;
    // An opaque view's solid part is its clip region: no copy is needed.
    if (!IsBackGroundTransparent())
    {
        parent->CoveredByChild(GetClipRegion());
        return;
    }
    const URegion solid = MergeSubTreeClipRegion();
    parent->CoveredByChild(solid);
    // A see-through background lets the parent show, not what lies below
    // the view: the siblings below the ancestors that are see-through too
    // lose the rest of its area, as its own siblings below did.
    if (!m_pRectPrivate->m_bTransparentToParent)
        HideBelowSeeThroughAncestors(GetClipRegion() - solid);
}

// --- size and corners -------------------------------------------------------------------

void URectView::NewSize(short x, short y, short width, short height)
{
    // The corners are inclusive, hence the minus 1: x 10 with width 50 ends at 59.
    NewSize(URectangle(x, y, static_cast<int16_t>(x + width - 1), static_cast<int16_t>(y + height - 1)));
}

void URectView::NewSize(const URectangle& rect)
{
    UPoint p = rect.TopLeft();
    // The position is kept relative to the parent while the bounds stay absolute: x 150 under a
    // parent at 100 is stored as 50.
    if (UGraphObject* parent = GraphParent())
        p = p - *parent->GetPosi();
    const URect bound(rect);
    if (IsVisible())
    {
        // The old bounds must still be in place here, so that the area being left is the one
        // hidden.
        VisuallyHide();
        SetPosi(p.GetX(), p.GetY());
        SetBoundRect(bound);
        VisuallyShow();
        return;
    }
    SetPosi(p.GetX(), p.GetY());
    SetBoundRect(bound);
}

void URectView::SetCornerLongRadius(int radius)
{
    m_pRectPrivate->m_nCornerLongRadius = radius;
}

void URectView::SetCornerShortRadius(int radius)
{
    m_pRectPrivate->m_nCornerShortRadius = radius;
}

void URectView::SetCornerEnable(UCornerDirection dir, bool enable)
{
    if (!CornersAllowed())
        return;
    ZUF_ASSERT(dir>=0 && dir<=MaxCornerDirectionNum);
    if (dir < 0 || dir > MaxCornerDirectionNum)
        return;
    bool* flags = m_pRectPrivate->m_bCornerEnable;
    // MaxCornerDirectionNum passes the range test above but must not index the four flags; it
    // addresses them all at once.
    if (dir == MaxCornerDirectionNum)
    {
        if (std::all_of(flags, flags + 4, [enable](bool f) { return f == enable; }))
            return;
        std::fill(flags, flags + 4, enable);
    }
    else
    {
        if (flags[dir] == enable)
            return;
        flags[dir] = enable;
    }
    // The switch follows the flags: turning off the last enabled corner brings back the plain
    // rectangle at the next clipping.
    m_pRectPrivate->m_bHasCorner = std::any_of(flags, flags + 4, [](bool f) { return f; });
}

void URectView::SetCornerEnable(bool enable)
{
    m_pRectPrivate->m_bHasCorner = enable;
}

bool URectView::GetCornerEnable(UCornerDirection dir) const
{
    ZUF_ASSERT(dir>=0 && dir<=MaxCornerDirectionNum);
    if (dir < 0 || dir > MaxCornerDirectionNum)
        return false;
    const bool* flags = m_pRectPrivate->m_bCornerEnable;
    // Asked about all corners, the answer is true as soon as one of them is enabled.
    if (dir == MaxCornerDirectionNum)
        return std::any_of(flags, flags + 4, [](bool f) { return f; });
    return flags[dir];
}

void URectView::SetCornerSpec(int long_radius, int short_radius)
{
    ZUF_ASSERT(0<=long_radius && 0<=short_radius);
    if (!CornersAllowed())
        return;
    // (8, 0) is stored as 8 and 8. No corner is switched on by this.
    const int s = short_radius == 0 ? long_radius : short_radius;
    if (long_radius != m_pRectPrivate->m_nCornerLongRadius || s != m_pRectPrivate->m_nCornerShortRadius)
    {
        SetCornerLongRadius(long_radius);
        SetCornerShortRadius(s);
    }
}

int URectView::GetCornerLongRadius() const
{
    // The limit applies to the returned value only: a stored 10 in a view 6 wide reads as 6, and
    // reads as 10 again once the view is wide enough.
    return std::min<int>(GetWidth(), m_pRectPrivate->m_nCornerLongRadius);
}

int URectView::GetCornerShortRadius() const
{
    return std::min<int>(GetHeight(), m_pRectPrivate->m_nCornerShortRadius);
}

bool URectView::HasCorner() const
{
    return m_pRectPrivate->m_bHasCorner;
}

bool URectView::GetTransparentToParent() const
{
    return m_pRectPrivate->m_bTransparentToParent;
}

void URectView::SetTransparentToParent(bool transparent)
{
    m_pRectPrivate->m_bTransparentToParent = transparent;
}

void URectView::SetLayoutStrategy(UAutoLayoutStrategy* strategy)
{
    // Setting the current strategy again must stop here, or the delete below would destroy the
    // object about to be stored. Null just removes the old one.
    if (strategy == m_pRectPrivate->m_pLayoutStrategy)
        return;
    delete m_pRectPrivate->m_pLayoutStrategy;
    m_pRectPrivate->m_pLayoutStrategy = strategy;
    if (strategy != nullptr)
        strategy->ResetContext(this);
}

UAutoLayoutStrategy* URectView::GetLayoutStrategy() const
{
    return m_pRectPrivate->m_pLayoutStrategy;
}
