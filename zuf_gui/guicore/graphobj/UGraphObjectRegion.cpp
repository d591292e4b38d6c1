// The region bookkeeping of graphic objects: clipping on show, the exposure
// of what lies below on hide, invalidation and the painting of a subtree.

#include "UCursor.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UGraphObjectPrivate.h"
#include "UPainter.h"

#include <utility>

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

UGraphObject* ShownGraph(UObjectData* node)
{
    UGraphObject* graph = AsGraph(node);
    return graph != nullptr && graph->IsVisible() ? graph : nullptr;
}

// Region arithmetic is skipped when the bounding boxes do not meet.
bool BoxesMeet(const URegion& a, const URegion& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.GetBoundRect().IntersectRect(b.GetBoundRect());
}

// Whether big holds all of small.
bool Holds(const URegion& big, const URegion& small)
{
    if (small.IsEmpty())
        return true;
    if (big.IsEmpty())
        return false;
    if (big.Count() == 1 && small.GetBoundRect().In(big.GetBoundRect()))
        return true;
    return (small - big).IsEmpty();
}

// Sets out to region cut to within (all of it for null); gives whether any
// is left.
bool CutTo(const URegion& region, const URegion* within, URegion& out)
{
    if (within == nullptr)
        out = region;
    else if (BoxesMeet(region, *within))
        ClipRgnIntersect(&out, &region, within);
    else if (!out.IsEmpty())
        out.Empty(); // an empty out is left alone: emptying costs a pool look-up
    return !out.IsEmpty();
}
} // namespace

// --- clipping -----------------------------------------------------------------------

void UGraphObject::StandardClip()
{
    if (!CanBeVisible())
        return;
    UGraphObject* parent = GraphParent();
    if (parent != nullptr && !IsScreen())
        m_pPrivate->m_pSysDirtyRegion = parent->m_pPrivate->m_pSysDirtyRegion;
    SetVisible(true);
    DoNormalizeRect();
    URegion r;
    DoClippedByParent(r);
    DoClippedByAbove(r);
    DoChildrenClipping(&r);
    DoClipBelow();
    TakeExposedRegion(r);
    KeepCoverBox();
}

void UGraphObject::FastClip(URegion* parent_exposed_reg)
{
    ZUF_ASSERT(parent_exposed_reg);
    if (parent_exposed_reg == nullptr || !CanBeVisible())
        return;
    UGraphObject* parent = GraphParent();
    if (parent != nullptr && !IsScreen())
        m_pPrivate->m_pSysDirtyRegion = parent->m_pPrivate->m_pSysDirtyRegion;
    SetVisible(true);
    DoNormalizeRect();
    URegion r;
    DoClippedByParent(r);
    // Clipping to the parent leaves nothing outside it; only a parent that
    // does not clip its children could, and then the sibling walk is wrong.
    bool inside = true;
    if (parent != nullptr)
    {
        const URegion& clip = m_pPrivate->m_ClipRegion;
        const URegion& parentClip = parent->m_pPrivate->m_ClipRegion;
        if (!clip.IsEmpty() && !(parentClip.Count() == 1 && clip.GetBoundRect().In(parentClip.GetBoundRect())))
            inside = (clip - parentClip).IsEmpty();
    }
    if (inside)
    {
        DoFastClippedByAbove(parent_exposed_reg, r);
        DoChildrenClipping(&r);
        DoFastClipBelow(*parent_exposed_reg);
    }
    else
        ZUF_ASSERT(false);
    TakeExposedRegion(r);
    KeepCoverBox();
}

void UGraphObject::KeepCoverBox()
{
    const URegion& cover = m_pPrivate->m_CoverRegion;
    if (cover.IsEmpty())
        m_CoverBox.SetRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    else
        m_CoverBox = cover.GetBoundRect();
}

void UGraphObject::DoClippedByParent(URegion& r)
{
    UObjectData* data = Parent();
    ZUF_ASSERT(Parent() && static_cast<UObject*>( Parent() )->IsGraphObject());
    if (data == nullptr)
    {
        const void* parent = data;
        ZUF_ASSERT(parent);
        return;
    }
    UGraphObject* parent = AsGraph(data);
    if (parent == nullptr)
        return;
    parent->ClipChild(this);
    r = m_pPrivate->m_CoverRegion;
}

void UGraphObject::DoClippedByAbove(URegion& r)
{
    WalkAbove(r, [](UGraphObject* above, URegion& rest) { above->CoverRegion(&rest); });
}

void UGraphObject::WalkAbove(URegion& r, void (*cover)(UGraphObject* above, URegion& r))
{
    // Siblings above this object, then those above each ancestor, up to the
    // screen; ancestors themselves do not cover their children.
    UObjectData* node = this;
    while (!r.IsEmpty())
    {
        UGraphObject* graph = AsGraph(node);
        if (graph == nullptr || graph->IsScreen())
            break;
        UObjectData* parent = node->Parent();
        if (parent == nullptr)
            break;
        const UObjectData* topmost = parent->FirstChild();
        for (UObjectData* sibling = node; sibling != topmost && !r.IsEmpty();)
        {
            sibling = sibling->Previous();
            if (UGraphObject* above = ShownMeeting(sibling, r))
                cover(above, r);
        }
        node = parent;
    }
}

void UGraphObject::LessOpaqueAbove(URegion& r)
{
    WalkAbove(r, &CoverOpaquely);
}

void UGraphObject::CoverOpaquely(UGraphObject* object, URegion& r)
{
    // An object whose background is see-through paints only part of its
    // area, whatever it hides from the exposure: only its children may paint
    // over what lies below.
    if (!object->IsBackGroundTransparent())
    {
        object->CoverRegion(&r);
        return;
    }
    if (!object->HasChildren())
        return;
    for (UObjectData* child = object->FirstChild(); child != nullptr && !r.IsEmpty(); child = child->Next())
    {
        if (UGraphObject* graph = ShownMeeting(child, r))
            CoverOpaquely(graph, r);
        if (child->IsLastSibling())
            break;
    }
}

void UGraphObject::AddShownArea(UObjectData* node, void* region)
{
    UGraphObject* graph = ShownGraph(node);
    if (graph == nullptr)
        return;
    auto& area = *static_cast<URegion*>(region);
    area |= graph->m_pPrivate->m_ClipRegion;
    if (const URegion* exposed = graph->GetExposedRegionImp())
        area |= *exposed;
    else
        area |= graph->GetExposedRegion();
    graph->ForEach(&AddShownArea, region);
}

bool UGraphObject::ChangedArea(URegion& area)
{
    // The dirty region must hold every pixel that the picture changes: all
    // that the subtree paints (its clip regions), not only what it shows. A
    // view above with a see-through background hides the subtree from the
    // exposure, yet what lies under it shows in the picture; only what
    // opaque objects above paint over stays as it was.
    const URegion& clip = m_pPrivate->m_ClipRegion;
    if (const URegion* own = LeafExposedRegion())
    {
        // Nothing above covers any of the leaf: what it shows is the change.
        if (Holds(*own, clip))
            return false;
        area = clip | *own;
    }
    else
    {
        area.Empty();
        AddShownArea(this, &area);
    }
    LessOpaqueAbove(area);
    return true;
}

UGraphObject* UGraphObject::ShownMeeting(UObjectData* node, const URegion& r)
{
    return r.IsEmpty() ? nullptr : ShownMeeting(node, r.GetBoundRect());
}

UGraphObject* UGraphObject::ShownMeeting(UObjectData* node, const URect& box)
{
    // Everything an object and its descendants show or hide lies inside its
    // cover region: one whose cover misses r has nothing to do with it.
    auto* object = static_cast<UObject*>(node);
    if (!object->IsGraphObject())
        return nullptr;
    // A hidden object has no cover region, so the cover alone answers.
    auto* graph = static_cast<UGraphObject*>(object);
    if (!graph->m_CoverBox.IntersectRect(box))
        return nullptr;
    const URegion& cover = graph->m_pPrivate->m_CoverRegion;
    if (cover.IsEmpty() || !cover.GetBoundRect().IntersectRect(box) || !graph->m_pPrivate->m_bVisible)
        return nullptr;
    return graph;
}

void UGraphObject::CoveredBySiblingsBelow(const URegion& r)
{
    UObjectData* parent = Parent();
    if (parent == nullptr || r.IsEmpty())
        return;
    // From the bottom up to this object. Most siblings of a long list miss
    // the area: one search passes them by their boxes alone, reading the
    // parent's ring in place, and stops at those that meet it (and at this
    // object). Losing part of what they show changes no sibling's place.
    struct Walk
    {
        const UObjectData* self;
        const URect box;
    } walk{this, r.GetBoundRect()};
    auto stop = [](UObjectData* sibling, void* data) {
        const auto& w = *static_cast<const Walk*>(data);
        if (sibling == w.self)
            return true;
        auto* object = static_cast<UObject*>(sibling);
        return object->IsGraphObject() && static_cast<UGraphObject*>(object)->m_CoverBox.IntersectRect(w.box);
    };
    for (UObjectData* sibling = parent->LastChild(); sibling != nullptr && sibling != this;
         sibling = sibling->PreviousThat(stop, &walk))
    {
        if (!stop(sibling, &walk))
            continue;
        if (UGraphObject* graph = ShownMeeting(sibling, walk.box))
            graph->CoveredByRegion(r);
    }
}

void UGraphObject::DoChildrenClipping(URegion* r)
{
    if (!HasChildren())
        return;
    // From the top, each child takes what is left of r and its solid part
    // out of it: the object does not show that. A child whose background is
    // see-through hides all its area from the children below it, as from
    // whatever is shown below it later, yet not from the object: they lose
    // the rest of its area after they are clipped.
    struct Pass
    {
        URegion* rest;
        URegion seeThrough;
    } pass{r, URegion()};
    ForEach(
        [](UObjectData* child, void* data) {
            UGraphObject* graph = AsGraph(child);
            if (graph == nullptr)
                return;
            auto& p = *static_cast<Pass*>(data);
            graph->FastClip(p.rest);
            if (!graph->IsVisible())
                return;
            if (!p.seeThrough.IsEmpty())
                graph->CoveredByRegion(p.seeThrough);
            graph->AddSeeThroughPart(p.seeThrough);
        },
        &pass);
}

void UGraphObject::AddSeeThroughPart(URegion& into)
{
    if (!IsBackGroundTransparent() || !IsVisible())
        return;
    const URegion& clip = m_pPrivate->m_ClipRegion;
    if (clip.IsEmpty())
        return;
    // What the subtree hides from the objects below it (see CoverRegion)
    // beyond what it hides from its ancestors (its solid region).
    URegion shown = clip;
    CoverRegion(&shown);
    URegion part = clip - shown;
    if (part.IsEmpty())
        return;
    part -= MergeSubTreeClipRegion();
    into |= part;
}

void UGraphObject::HideBelowSeeThroughAncestors(const URegion& part)
{
    // Up to the first opaque one, the ancestors let what lies below them
    // show: the siblings below each of them lose the part, as they would
    // if they were shown after this object.
    if (part.IsEmpty())
        return;
    for (UGraphObject* a = GraphParent(); a != nullptr && !a->IsScreen() && a->IsBackGroundTransparent();
         a = a->GraphParent())
        a->CoveredBySiblingsBelow(part);
}

void UGraphObject::DoFastClippedByAbove(const URegion* parent_exposed_reg, URegion& r)
{
    ZUF_ASSERT(parent_exposed_reg);
    if (parent_exposed_reg != nullptr)
        r &= *parent_exposed_reg;
}

void UGraphObject::DoFastClipBelow(URegion& parentRegion)
{
    if (IsBackGroundTransparent())
    {
        // The siblings below this object are the parent's to handle; those
        // below its see-through ancestors are shown already.
        URegion seeThrough;
        AddSeeThroughPart(seeThrough);
        HideBelowSeeThroughAncestors(seeThrough);
    }
    const URegion solid = MergeSubTreeClipRegion();
    if (solid.IsEmpty())
        return;
    UObjectData* data = Parent();
    UGraphObject* obj_par = AsGraph(data);
    ZUF_ASSERT(obj_par != nullptr && static_cast<UObject*>(data)->IsGraphObject());
    if (obj_par == nullptr)
        return;
    obj_par->CoveredByChild(solid);
    parentRegion -= solid;
}

bool UGraphObject::IsBackGroundTransparent() const
{
    return m_pPrivate->m_bTransparent;
}

void UGraphObject::CoveredByChild(const URegion& s)
{
    // The object stops showing what the child covers, as it does when the
    // two are clipped together.
    if (URegion* exposed = GetExposedRegionImp())
    {
        if (BoxesMeet(s, *exposed))
            *exposed -= s;
    }
    else
    {
        URegion copy = GetExposedRegion();
        if (BoxesMeet(s, copy))
            SetExposedRegion(copy - s);
    }
    if (IsBackGroundTransparent())
    {
        // Nothing of this object hides what lies below it: the siblings
        // below and the parent lose the child's part too.
        UGraphObject* parent = GraphParent();
        ZUF_ASSERT_MSG(parent != nullptr, "parent->IsGraphObject()");
        if (parent == nullptr)
            return;
        CoveredBySiblingsBelow(s);
        parent->CoveredByChild(s);
    }
}

void UGraphObject::ChildCoveredByRegion(UObjectData* child, void* region)
{
    if (UGraphObject* graph = ShownGraph(child))
        graph->CoveredByRegion(*static_cast<const URegion*>(region));
}

void UGraphObject::ChildCoverRegion(UObjectData* child, void* region)
{
    if (UGraphObject* graph = ShownGraph(child))
        graph->CoverRegion(static_cast<URegion*>(region));
}

void UGraphObject::GetChildSolidRegion(UObjectData* child, void* region)
{
    if (UGraphObject* graph = AsGraph(child))
        *static_cast<URegion*>(region) |= graph->MergeSubTreeClipRegion();
}

void UGraphObject::InvalidateChildRegion(UObjectData* child, void* region)
{
    if (UGraphObject* graph = ShownGraph(child))
        graph->InvalidateRegion(static_cast<const URegion*>(region));
}

URegion UGraphObject::MergeSubTreeClipRegion()
{
    if (!IsBackGroundTransparent())
        return m_pPrivate->m_ClipRegion;
    URegion solid;
    ForEach(&GetChildSolidRegion, &solid);
    return solid;
}

void UGraphObject::MergeChildExposed(UObjectData* child, void* data)
{
    if (UGraphObject* graph = ShownGraph(child))
        *static_cast<URegion*>(data) |= graph->MergeSubTreeExposedRegion();
}

bool UGraphObject::ExposedPart(const URegion* within, URegion& out)
{
    // What the object shows lies inside its cover box: a box that misses
    // within settles it before any virtual call.
    if (within != nullptr && (within->IsEmpty() || !m_CoverBox.IntersectRect(within->GetBoundRect())))
    {
        if (!out.IsEmpty())
            out.Empty();
        return false;
    }
    // A kind that keeps its exposed region lends it in place; even an unused
    // empty copy would cost a pool look-up when it goes.
    if (const URegion* exposed = GetExposedRegionImp())
        return CutTo(*exposed, within, out);
    const URegion copy = GetExposedRegion();
    return CutTo(copy, within, out);
}

const URegion* UGraphObject::ExposedPartOf(const URegion* within, URegion& out)
{
    if (within != nullptr && !within->IsEmpty())
    {
        const URegion* exposed = GetExposedRegionImp();
        if (exposed != nullptr && exposed->Count() == 1 && within->GetBoundRect().In(exposed->GetBoundRect()))
            return within;
    }
    return ExposedPart(within, out) ? &out : nullptr;
}

void UGraphObject::TakeExposedRegion(URegion& r)
{
    // The kinds that keep their region only assign it: swapping the freshly
    // computed one in saves the copy.
    if (URegion* exposed = GetExposedRegionImp())
        std::swap(static_cast<_CLIPRGN&>(*exposed), static_cast<_CLIPRGN&>(r));
    else
        SetExposedRegion(r);
}

URegion* UGraphObject::LeafExposedRegion()
{
    if (!IsVisible() || HasChildren() || IsScreen())
        return nullptr;
    return GetExposedRegionImp();
}

URegion UGraphObject::MergeSubTreeExposedRegion()
{
    URegion merged;
    if (!IsVisible())
        return merged;
    if (const URegion* exposed = GetExposedRegionImp())
        merged = *exposed;
    else
        merged = GetExposedRegion();
    ForEach(&MergeChildExposed, &merged);
    return merged;
}

// --- exposure and hiding ------------------------------------------------------------------

bool UGraphObject::OnExposingRegion(URegion* r)
{
    // Most objects below a moved one miss it: the boxes say so before any
    // region is built.
    const URegion& cover = m_pPrivate->m_CoverRegion;
    if (!BoxesMeet(cover, *r))
        return false;
    // A cover of one rectangle around all of r takes r whole: the common
    // case of a move inside a view, without building the intersection.
    if (cover.Count() == 1 && r->GetBoundRect().In(cover.GetBoundRect()))
    {
        if (URegion* exposed = GetExposedRegionImp())
            *exposed |= *r;
        else
            SetExposedRegion(GetExposedRegion() | *r);
        return true;
    }
    URegion taken = cover & *r;
    if (taken.IsEmpty())
        return false;
    if (URegion* exposed = GetExposedRegionImp())
        *exposed |= taken;
    else
        SetExposedRegion(GetExposedRegion() | taken);
    return true;
}

void UGraphObject::ExposeOne(UGraphObject* object, URegion& r, bool asSibling, bool* seeThrough)
{
    if (object == nullptr)
        return;
    // What an object and its descendants show lies inside its cover box;
    // a hidden one has none. Most objects below a moved one miss it.
    if (r.IsEmpty() || !object->m_CoverBox.IntersectRect(r.GetBoundRect()) || !object->IsVisible())
        return;
    if (!object->IsTransparent() && !BoxesMeet(r, object->m_pPrivate->m_ClipRegion))
        return;
    // Past an object that lets what lies below it show, the area left for
    // the objects below is no longer what their ancestors may take back.
    if (object->IsBackGroundTransparent())
        *seeThrough = true;
    // A sibling's children lie above it: they take their part first. A child
    // with a see-through background hides its whole area from the children
    // below it, but not from the sibling itself, which takes that part too.
    URegion alsoForObject;
    if (asSibling && object->HasChildren())
    {
        for (UObjectData* child = object->FirstChild(); child != nullptr && !r.IsEmpty(); child = child->Next())
        {
            UGraphObject* graph = AsGraph(child);
            URegion part;
            if (graph != nullptr && graph->IsVisible() && graph->IsBackGroundTransparent())
            {
                graph->AddSeeThroughPart(part);
                if (!part.IsEmpty())
                    part &= r;
            }
            ExposeOne(graph, r, true, seeThrough);
            if (!part.IsEmpty())
                alsoForObject |= part;
            if (child->IsLastSibling())
                break;
        }
    }
    if (!alsoForObject.IsEmpty())
    {
        // What the children hide from the sibling stays hidden.
        for (UObjectData* child = object->FirstChild(); child != nullptr && !alsoForObject.IsEmpty();
             child = child->Next())
        {
            if (UGraphObject* graph = ShownMeeting(child, alsoForObject))
                alsoForObject -= graph->MergeSubTreeClipRegion();
            if (child->IsLastSibling())
                break;
        }
        if (!alsoForObject.IsEmpty())
            object->OnExposingRegion(&alsoForObject);
    }
    if (!r.IsEmpty())
        object->OnExposingRegion(&r);
}

void UGraphObject::ExposeWindowsUnderMe(const URegion* exposed_reg)
{
    ZUF_ASSERT(exposed_reg);
    if (exposed_reg == nullptr || IsScreen())
        return;
    URegion r(*exposed_reg);
    ExposeBelow(r, nullptr);
}

void UGraphObject::ExposeBelow(URegion& r, const URegion* hiddenFromAncestors)
{
    // What the object hid from its ancestors but did not show was hidden
    // from it by a view above with a see-through background: the walk
    // cannot hand that on.
    bool seeThrough = hiddenFromAncestors != nullptr && !Holds(r, *hiddenFromAncestors);
    // Most siblings below miss the area: one search passes them by their
    // cover boxes alone (ExposeOne asks the same first), reading the
    // parent's ring in place, and stops at one that meets it or is a screen.
    // A sibling that is no graphic object (a layer's resource manager) shows
    // nothing: the area goes on below it.
    auto stop = [](UObjectData* sibling, void* box) {
        auto* object = static_cast<UObject*>(sibling);
        if (!object->IsGraphObject())
            return false;
        auto* graph = static_cast<UGraphObject*>(object);
        return graph->m_CoverBox.IntersectRect(*static_cast<const URect*>(box)) || graph->IsScreen();
    };
    UObjectData* node = this;
    while (!r.IsEmpty())
    {
        URect box = r.GetBoundRect();
        UObjectData* sibling = node->NextThat(stop, &box);
        const bool toAncestor = sibling == nullptr;
        node = toAncestor ? node->Parent() : sibling;
        if (node == nullptr)
            break;
        UGraphObject* graph = AsGraph(node);
        if (graph == nullptr)
            break; // an ancestor that is no graphic object ends the tree
        if (graph->m_CoverBox.IntersectRect(box))
            ExposeOne(graph, r, !toAncestor, &seeThrough);
        if (graph->IsScreen())
            break;
    }
    if (hiddenFromAncestors != nullptr && seeThrough)
        ExposeToAncestors(*hiddenFromAncestors);
}

void UGraphObject::ExposeToAncestors(const URegion& hidden)
{
    // The walk hands the ancestors what the objects met on the way left of
    // the area, as they do for the objects below them. An ancestor sees
    // through its descendants' see-through backgrounds, though: it takes
    // back what the object hid from it, less what its other descendants hide
    // from it (their solid regions) and what lies above it.
    for (UGraphObject* a = GraphParent(); a != nullptr; a = a->GraphParent())
    {
        URegion r = hidden;
        for (UObjectData* child = a->FirstChild(); child != nullptr && !r.IsEmpty(); child = child->Next())
        {
            if (UGraphObject* graph = ShownMeeting(child, r))
            {
                const URegion solid = graph->MergeSubTreeClipRegion();
                if (BoxesMeet(r, solid))
                    r -= solid;
            }
            if (child->IsLastSibling())
                break;
        }
        if (r.IsEmpty())
            break;
        a->DoClippedByAbove(r);
        if (!r.IsEmpty())
            a->OnExposingRegion(&r);
        // An opaque ancestor hides the whole area from those above it.
        if (a->IsScreen() || !a->IsBackGroundTransparent())
            break;
    }
}

void UGraphObject::doOpaquelyHide()
{
    if (!IsVisible())
        return;
    UCursor* cursor = nullptr;
    if (UGraphObject* screen = GetScreen())
        cursor = screen->GetCursor();
    const bool cursorInside =
        cursor != nullptr && m_pPrivate->m_ClipRegion.PtInRegion(cursor->GetPosiX(), cursor->GetPosiY());
    // What the picture loses, taken while the regions are still there.
    URegion changed;
    const bool beyondExposed = ChangedArea(changed);
    // What the subtree hid from its ancestors, beyond what it showed: a view
    // above it with a see-through background hid that from the subtree, not
    // from them.
    URegion hiddenFromAncestors = MergeSubTreeClipRegion();
    // Hiding empties a leaf's exposed region: it is taken over, not copied.
    URegion merged;
    if (URegion* own = LeafExposedRegion())
        std::swap(static_cast<_CLIPRGN&>(merged), static_cast<_CLIPRGN&>(*own));
    else
        merged = MergeSubTreeExposedRegion();
    hiddenFromAncestors |= merged;
    doSimpleHide();
    ForEach(&doParentHide, nullptr);
    if (m_pPrivate->m_bHasMouse)
        MouseOut();
    MarkSysDirtyRegion(beyondExposed ? &changed : &merged);
    if (!IsScreen())
        ExposeBelow(merged, &hiddenFromAncestors); // merged is not needed after: the walk uses it up
    if (cursorInside && m_pPrivate->m_bHasMouse)
        ReAllocateMouse();
}

void UGraphObject::doSimpleHide()
{
    SetVisible(false);
    if (URegion* exposed = GetExposedRegionImp())
        exposed->Empty();
    else
        SetExposedRegion(URegion());
    m_pPrivate->m_CoverRegion.Empty();
    KeepCoverBox();
    m_pPrivate->m_ShapeRect.SetRect(0, 0, 0, 0);
    m_pPrivate->m_ClipRegion.Empty();
}

void UGraphObject::ParentHide()
{
    if (!IsVisible())
        return;
    doSimpleHide();
    ForEach(&doParentHide, nullptr);
    if (m_pPrivate->m_bHasMouse)
        MouseOut();
}

// --- dirty region ---------------------------------------------------------------------------

void UGraphObject::InvalidateRegion(const URegion* r)
{
    if (!IsVisible())
        return;
    URegion dirty = GetExposedRegion();
    URegion painted = m_pPrivate->m_ClipRegion;
    if (r != nullptr)
    {
        dirty &= *r;
        painted &= *r;
    }
    // A view above with a see-through background hides part of the object
    // from the exposure, yet the object's picture shows there: all that it
    // paints changes, less what opaque objects above and its own children
    // paint over.
    if (!Holds(dirty, painted))
    {
        painted -= dirty;
        LessOpaqueAbove(painted);
        for (UObjectData* child = HasChildren() ? FirstChild() : nullptr; child != nullptr && !painted.IsEmpty();
             child = child->Next())
        {
            if (UGraphObject* graph = ShownMeeting(child, painted))
                CoverOpaquely(graph, painted);
            if (child->IsLastSibling())
                break;
        }
        dirty |= painted;
    }
    MarkSysDirtyRegion(&dirty);
}

void UGraphObject::InvalidateRect(const URect& rect)
{
    const URegion region(rect);
    InvalidateRegion(&region);
}

void UGraphObject::ResetClipping()
{
    if (IsVisible())
        StandardClip();
}

URegion* UGraphObject::GetSysDirtyRegion() const
{
    return m_pPrivate->m_pSysDirtyRegion;
}

void UGraphObject::SetSysDirtyRegion(URegion* region)
{
    if (region == m_pPrivate->m_pSysDirtyRegion)
        return;
    delete m_pPrivate->m_pSysDirtyRegion;
    m_pPrivate->m_pSysDirtyRegion = region;
}

void UGraphObject::InitSysDirtyRegion()
{
    if (m_pPrivate->m_pSysDirtyRegion != nullptr)
        m_pPrivate->m_pSysDirtyRegion->Empty();
}

void UGraphObject::MarkSysDirtyRegion(const URegion* region)
{
    if (region != nullptr && m_pPrivate->m_pSysDirtyRegion != nullptr && !region->IsEmpty())
        *m_pPrivate->m_pSysDirtyRegion |= *region;
}

// --- painting a subtree -----------------------------------------------------------------------

void UGraphObject::PaintCompletedWindows(UOutputDevice* device, UOutputDevice* device2, const ZOrder_Iterator& begin,
                                         const ZOrder_Iterator& end, bool onlyShown, bool onlyCanBeVisible,
                                         int typeCount, const int* types)
{
    auto listed = [typeCount, types](int type) {
        for (int i = 0; i < typeCount; ++i)
            if (types[i] == type)
                return true;
        return false;
    };
    for (ZOrder_Iterator it = begin; it != end; ++it)
    {
        UGraphObject* object = AsGraph(*it);
        if (object == nullptr || (onlyShown && !object->IsVisible()))
            continue;
        if (onlyCanBeVisible && !object->CanBeVisible())
            continue;
        if (typeCount != 0 && types != nullptr)
        {
            if (listed(object->GetType()))
                continue;
            if (UGraphObject* parent = object->GraphParent())
                if (listed(parent->GetType()))
                    continue;
        }
        UGraphObject* screen = object->GetScreen();
        if (screen == nullptr)
            continue;
        URegion area(screen->GetBoundRect());
        if (!onlyShown && object->m_pPrivate->m_ClipRegion.IsEmpty())
            area &= object->m_pPrivate->m_BoundRect;
        else
            area &= object->m_pPrivate->m_ClipRegion;
        if (area.IsEmpty())
            continue;
        const UPoint& posi = object->m_pPrivate->m_Posi;
        UPainter painter(device, device2, &area, posi.GetX(), posi.GetY());
        object->Paint(&painter);
    }
}

void UGraphObject::PaintCompletedGraphObject(UOutputDevice* device, UOutputDevice* device2,
                                             const ZOrder_Iterator& begin, const ZOrder_Iterator& end, int x0, int y0,
                                             URect rect, bool onlyShown)
{
    for (ZOrder_Iterator it = begin; it != end; ++it)
    {
        UGraphObject* object = AsGraph(*it);
        if (object == nullptr || (onlyShown && !object->IsVisible()) || !object->m_pPrivate->m_bCanBeVisible)
            continue;
        URect bound = object->m_pPrivate->m_BoundRect;
        bound.Offset(-x0, -y0);
        URegion area(bound);
        area &= rect;
        if (area.IsEmpty())
            continue;
        const UPoint& posi = object->m_pPrivate->m_Posi;
        UPainter painter(device, device2, &area, posi.GetX() - x0, posi.GetY() - y0);
        painter.SetSystemPos(x0, y0);
        object->Paint(&painter);
    }
}
