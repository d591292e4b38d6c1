/*
 * Hands a group's operations down to its children through one walk, and keeps the clip, shape and
 * cover regions that bound them. TravelInGroup packs a callback and its arguments into a
 * PtnGroupWalk, which FirstThat carries along the child list; the region queries use the same walk
 * with inverted answers, so a walk cut short means "found". Unfreeze allocates the shared map,
 * counts the visible children's dots into it and enters the group in the pattern manager; Freeze
 * frees the map and takes the group out again. Moving a shown group goes through Unfreeze, hiding
 * and destruction through Freeze.
 */
#include "UBitPtnGroup.h"

#include "UException.h"
#include "UInGroupPtn.h"
#include "UPatternManager.h"
#include "URectangle.h"
#include "URefCountMap.h"

#include <algorithm>
#include <cstring>

namespace
{
// Carries one of two callback shapes through the single void pointer that FirstThat passes on.
// Exactly one of fn and fn1 is set; data2 reaches fn only.
struct PtnGroupWalk
{
    bool (*fn)(UInGroupPtn*, void*, void*);
    void* data;
    void* data2;
    bool (*fn1)(UInGroupPtn*, void*);
};

// The exact class name is compared, so a subclass that reports another name does not count as a
// child. Callers need the answer before they downcast the node.
bool PtnGroupIsChild(UObjectData* node)
{
    const auto* p = static_cast<UObject*>(node);
    // clang-format off
    ZUF_ASSERT(!strcmp(p->GetClassName(),"UInGroupPtn"));
    // clang-format on
    return std::strcmp(p->GetClassName(), "UInGroupPtn") == 0;
}

bool PtnGroupClearSideLine(UInGroupPtn* child, void*)
{
    child->ClearSideLine();
    return true;
}

bool PtnGroupGenerateSideLine(UInGroupPtn* child, void*)
{
    child->GenerateSideLine();
    return true;
}

bool PtnGroupSideLineColour(UInGroupPtn* child, void* main, void* side)
{
    child->SetSideLinePenColor(*static_cast<unsigned*>(main), *static_cast<unsigned*>(side));
    return true;
}

// Hidden children are passed over here, in the painting and in the counting alike, so the three
// work on the same set of children.
bool PtnGroupEraseDots(UInGroupPtn* child, void*)
{
    if (child->IsVisible())
        child->EraseDotsFromScreen(0, child->Length());
    return true;
}

bool PtnGroupPaintDots(UInGroupPtn* child, void*)
{
    if (child->IsVisible())
        child->PaintDotsToScreen(0, child->Length());
    return true;
}

bool PtnGroupInvalidate(UInGroupPtn* child, void*)
{
    child->InvalidateRegion(nullptr);
    return true;
}

bool PtnGroupCountDots(UInGroupPtn* child, void* box)
{
    if (child->IsVisible())
        child->CountDotsIn(*static_cast<const URect*>(box));
    return true;
}

bool PtnGroupMouseTransparent(UInGroupPtn* child, void* transparent)
{
    child->SetMouseTransparent(*static_cast<bool*>(transparent));
    return true;
}

// The children from the first to the last; false at the first call that
// answers false. A child of another class is reported and passed by.
bool PtnGroupWalkChildren(UObjectData* group, PtnGroupWalk& walk)
{
    // FirstThat stops at a true answer while the callbacks go on with true, hence the negation. A
    // foreign node answers false, which lets the walk continue past it.
    auto stops = [](UObjectData* node, void* w) {
        auto* walk = static_cast<PtnGroupWalk*>(w);
        if (!PtnGroupIsChild(node))
            return false;
        auto* child = static_cast<UInGroupPtn*>(static_cast<UObject*>(node));
        return walk->fn1 != nullptr ? !walk->fn1(child, walk->data) : !walk->fn(child, walk->data, walk->data2);
    };
    // Null means that no child stopped the walk, so a group without children also gives true.
    return group->FirstThat(static_cast<UObjectData::TestFn>(stops), &walk) == nullptr;
}

bool PtnGroupHide(UInGroupPtn* child, void*)
{
    child->Hide();
    return true;
}

// Answers true, "go on", while the point is outside the child's exposed region; the walk ends
// early at the first child that contains it.
bool PtnGroupExposedAt(UInGroupPtn* child, void* point)
{
    const auto* p = static_cast<const UPoint*>(point);
    return !child->GetExposedRegion().PtInRegion(p->GetX(), p->GetY());
}

bool PtnGroupHasExposed(UInGroupPtn* child, void*)
{
    return child->GetExposedRegion().IsEmpty();
}
} // namespace

// The base is given a zero width and height; the real size lives in m_Boundary and the map.
// Negative sizes are reported and then become 0, before either is made from them.
UBitPtnGroup::UBitPtnGroup(UObject* parent, int id, unsigned int colour, int x, int y, int w, int h)
    : UBitPtnBase(parent, id, colour, x, y, 0, 0), m_bInGroupMouseTransparent(GetMouseTransparent())
{
    SetTransparent(true);
    // clang-format off
    ZUF_ASSERT(0<=w&&0<=h);
    // clang-format on
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    // The position is read back from the base instead of taken from x and y, so the boundary
    // starts where the base has placed the group.
    const UPoint posi = *GetPosi();
    m_Boundary = URect(posi.GetX(), posi.GetY(), posi.GetX() + w, posi.GetY() + h);
    mBoundary = &m_Boundary;
    mRefMap = new URefCountMap(w, h);
    SetBoundRect(m_Boundary);
}

// The holders' pointers are nulled before the hiding starts, so nothing called from there on finds
// this group through a watched slot. Freeze returns at once if hiding has already freed the map.
UBitPtnGroup::~UBitPtnGroup()
{
    for (UBitPtnGroup** slot : m_DeletionWatches)
        *slot = nullptr;
    m_DeletionWatches.clear();
    Hide();
    Freeze();
}

// Slots are kept once each, and null is ignored, because the destructor writes through each entry.
// A slot must therefore stay valid until the group dies or ForgetDeletion removes it.
void UBitPtnGroup::WatchDeletion(UBitPtnGroup** slot)
{
    if (slot != nullptr &&
        std::find(m_DeletionWatches.begin(), m_DeletionWatches.end(), slot) == m_DeletionWatches.end())
        m_DeletionWatches.push_back(slot);
}

void UBitPtnGroup::ForgetDeletion(UBitPtnGroup** slot)
{
    m_DeletionWatches.erase(std::remove(m_DeletionWatches.begin(), m_DeletionWatches.end(), slot),
                            m_DeletionWatches.end());
}

bool UBitPtnGroup::TravelInGroup(bool (*fn)(UInGroupPtn*, void*, void*), void* data, void* data2)
{
    PtnGroupWalk walk{fn, data, data2, nullptr};
    return PtnGroupWalkChildren(this, walk);
}

bool UBitPtnGroup::TravelInGroup(bool (*fn)(UInGroupPtn*, void*), void* data)
{
    PtnGroupWalk walk{nullptr, data, nullptr, fn};
    return PtnGroupWalkChildren(this, walk);
}

void UBitPtnGroup::EraseChildren()
{
    TravelInGroup(&PtnGroupEraseDots, nullptr);
}

void UBitPtnGroup::PaintChildren()
{
    TravelInGroup(&PtnGroupPaintDots, nullptr);
}

void UBitPtnGroup::InvalidateChildren()
{
    TravelInGroup(&PtnGroupInvalidate, nullptr);
}

UInGroupPtn* UBitPtnGroup::AddBitPtn(int id, int x, int y)
{
    return new UInGroupPtn(this, id, x, y);
}

// The colour and transparency given here are those of the moment; later changes reach the child
// through OnPenColorChanged and SetInGroupPtnMouseTransparent.
void UBitPtnGroup::AcceptChildPtn(UInGroupPtn* child)
{
    if (child == nullptr)
        return;
    child->SetRefMap(mRefMap);
    child->SetBoundary(mBoundary);
    child->SetPenColor(PenColor());
    child->SetMouseTransparent(m_bInGroupMouseTransparent);
}

// Both the parent and the class name must match before the delete. On a mismatch the caller's
// pointer keeps its value, so a null afterwards means deleted or null from the start.
void UBitPtnGroup::RemoveBitPtn(UInGroupPtn*& child)
{
    if (child == nullptr || static_cast<UObject*>(child->Parent()) != this ||
        std::strcmp(child->GetClassName(), "UInGroupPtn") != 0)
        return;
    delete child;
    child = nullptr;
}

void UBitPtnGroup::SetInGroupPtnMouseTransparent(bool transparent)
{
    if (transparent == m_bInGroupMouseTransparent)
        return;
    m_bInGroupMouseTransparent = transparent;
    TravelInGroup(&PtnGroupMouseTransparent, &transparent);
}

// The boundary's right and bottom lie one past the last pixel, while the result includes its
// edges: left 10 and width 5 give a boundary of 10 to 15 and a rectangle of 10 to 14. A width of 0
// puts the right edge one below the left.
URectangle& UBitPtnGroup::GetRect()
{
    static URectangle shared;
    shared.SetRect(static_cast<int16_t>(m_Boundary.Left()), static_cast<int16_t>(m_Boundary.Top()),
                   static_cast<int16_t>(m_Boundary.Right() - 1), static_cast<int16_t>(m_Boundary.Bottom() - 1));
    return shared;
}

void UBitPtnGroup::ClearSideLine()
{
    TravelInGroup(&PtnGroupClearSideLine, nullptr);
}

void UBitPtnGroup::GenerateSideLine()
{
    TravelInGroup(&PtnGroupGenerateSideLine, nullptr);
}

void UBitPtnGroup::SetSideLinePenColor(unsigned int main, unsigned int side)
{
    TravelInGroup(&PtnGroupSideLineColour, &main, &side);
}

// The shared count only says that some child has a dot at the point, so each child is also asked
// about its exposed region and whether it can give a colour. The pen colour answers when no child
// qualifies.
unsigned int UBitPtnGroup::GetDotColor(int x, int y)
{
    struct Probe
    {
        UBitPtnGroup* group;
        int x;
        int y;
    } probe{this, x, y};
    auto has = [](UObjectData* node, void* data) {
        const auto* probe = static_cast<Probe*>(data);
        if (!PtnGroupIsChild(node))
            return false;
        auto* child = static_cast<UInGroupPtn*>(static_cast<UObject*>(node));
        return probe->group->Count(probe->x, probe->y) > 0 && child->PtInExposedRegion(probe->x, probe->y) &&
               child->CanGetColor(probe->x, probe->y);
    };
    if (UObjectData* child = LastThat(static_cast<TestFn>(has), &probe))
        return static_cast<UInGroupPtn*>(static_cast<UObject*>(child))->GetDotColor(x, y);
    return PenColor();
}

// The negation turns "walk cut short" into "some child is exposed here". The const_cast is needed
// because TravelInGroup is not const.
bool UBitPtnGroup::PtInExposedRegion(int x, int y) const
{
    UPoint p(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return !const_cast<UBitPtnGroup*>(this)->TravelInGroup(&PtnGroupExposedAt, &p);
}

bool UBitPtnGroup::HasValidExposedReg() const
{
    return !const_cast<UBitPtnGroup*>(this)->TravelInGroup(&PtnGroupHasExposed, nullptr);
}

// --- geometry -----------------------------------------------------------------------

void UBitPtnGroup::DoNormalizeRect()
{
    SetClipRegion(URegion(GetBoundRect()));
    GetShapeRectImp().SetRect(0, 0, 0, 0);
    GetCoverRegionImp().Empty();
}

// The cover is worked out afresh from the grown shape: a clip from 0 to 100 and child shapes from
// 20 to 120 leave 20 to 100. This must precede the call to the graph parent, which reads the
// group's new shape if it is a group too.
void UBitPtnGroup::ClipChild(UGraphObject* child)
{
    GetShapeRectImp() |= child->GetShapeRect();
    GetCoverRegionImp() = GetClipRegion();
    GetCoverRegionImp() &= GetShapeRect();
    child->ClippedByParent(this);
    if (UGraphObject* parent = GraphParent())
        parent->ClipChild(this);
}

void UBitPtnGroup::ClippedByParent(const UGraphObject* parent)
{
    if (parent == nullptr)
        return;
    GetClipRegionImp() &= parent->GetClipRegion();
    GetCoverRegionImp() &= parent->GetClipRegion();
}

void UBitPtnGroup::ClippedByRegion(const URegion& r)
{
    GetClipRegionImp() &= r;
    GetCoverRegionImp() &= r;
}

void UBitPtnGroup::CoveredByRegion(const URegion& r)
{
    if (r.IsEmpty() || GetCoverRegion().IsEmpty())
        return;
    // Comparing bounding boxes is a cheap first test. Boxes can meet where the regions do not, so
    // the children still receive the full region.
    if (r.GetBoundRect().IntersectRect(GetCoverRegion().GetBoundRect()))
        ForEach(&ChildCoveredByRegion, const_cast<URegion*>(&r));
}

// Whatever the base call leaves in r is replaced by the group's clip region.
void UBitPtnGroup::DoClippedByParent(URegion& r)
{
    UGraphObject::DoClippedByParent(r);
    r = GetClipRegion();
}

// --- states -------------------------------------------------------------------------

void UBitPtnGroup::InitRefMap()
{
    URect box = GetClipRegion().GetBoundRect();
    TravelInGroup(&PtnGroupCountDots, &box);
}

void UBitPtnGroup::Freeze()
{
    if (mRefMap == nullptr || !mRefMap->Allocated())
        return;
    mRefMap->Free();
    InvalidateChildren();
    if (UPatternManager* manager = GetPatternManager())
        manager->Reject(this);
}

// The order matters: the map must be allocated and bound before the dots are counted, and the
// manager accepts the group only once the counts are there. A failed allocation returns before any
// of this.
void UBitPtnGroup::Unfreeze()
{
    if (mRefMap == nullptr || mRefMap->Allocated())
        return;
    mRefMap->Allocate(0);
    if (!mRefMap->Allocated())
        return; // no memory: the group stays frozen and paints the ordinary way
    mRefMap->Bind();
    InitRefMap();
    mRefMap->Unbind();
    InvalidateChildren();
    const URegion exposed = MergeSubTreeExposedRegion();
    ExposeWindowsUnderMe(&exposed);
    if (UPatternManager* manager = GetPatternManager())
        manager->Accept(this);
    Update();
}

void UBitPtnGroup::OnPenColorChanged()
{
    const unsigned colour = PenColor();
    // A frozen child repaints only where it paints: the rest of the
    // group's box (a whole view, for a ruler's canvas) shows the same.
    auto recolour = [](UInGroupPtn* child, void* c) {
        child->SetPenColor(*static_cast<unsigned*>(c));
        if (child->Frozen())
            child->InvalidatePainted();
        return true;
    };
    unsigned c = colour;
    TravelInGroup(static_cast<bool (*)(UInGroupPtn*, void*)>(recolour), &c);
    // A live group paints and then erases the same dots, the reverse of SetPosi, where the
    // position changes between the two.
    if (IsVisible() && !Frozen())
    {
        PaintChildren();
        EraseChildren();
    }
}

// Takes a place relative to the graph parent. With the parent at (100, 50), SetPosi(10, 5) means
// (110, 55); from an old place of (100, 60) the step is (10, -5). A shown group is unfrozen and
// its dots erased while the children still have their old positions.
void UBitPtnGroup::SetPosi(short x, short y)
{
    const bool shown = IsVisible();
    if (shown)
    {
        Unfreeze();
        EraseChildren();
    }
    const UPoint old = *GetPosi();
    int ax = x;
    int ay = y;
    if (UGraphObject* parent = GraphParent())
    {
        ax += parent->GetPosi()->GetX();
        ay += parent->GetPosi()->GetY();
    }
    const int dx = ax - old.GetX();
    const int dy = ay - old.GetY();
    InitPosi(static_cast<short>(ax), static_cast<short>(ay));
    // Only the first child follows; the others keep their places.
    if (UObjectData* first = FirstChild())
        if (PtnGroupIsChild(first))
        {
            auto* child = static_cast<UInGroupPtn*>(static_cast<UObject*>(first));
            const UPoint p = *child->GetPosi();
            child->InitPosi(static_cast<short>(p.GetX() + dx), static_cast<short>(p.GetY() + dy));
        }
    // The boundary is shifted in place because mBoundary, which the children were given, points at
    // it. Clipping is then reset, so that the painting below uses the new place.
    m_Boundary.Offset(dx, dy);
    SetBoundRect(m_Boundary);
    ResetClipping();
    if (shown)
        PaintChildren();
}

// A frozen group moves without being unfrozen. Otherwise the step is added to the relative
// position, since SetPosi adds the parent's position itself and an absolute one would count it
// twice.
void UBitPtnGroup::MoveBy(const UPoint& d)
{
    if (Frozen())
    {
        m_Boundary.Offset(d.GetX(), d.GetY());
        UGraphObject::MoveBy(d);
        return;
    }
    UPoint relative;
    GetRelativePosi(relative);
    SetPosi(static_cast<short>(relative.GetX() + d.GetX()), static_cast<short>(relative.GetY() + d.GetY()));
}

void UBitPtnGroup::VisuallyHide()
{
    if (!IsVisible())
        return;
    if (Frozen())
    {
        doOpaquelyHide();
        return;
    }
    // The children hide first and the group after them; the shared map is freed last.
    TravelInGroup(&PtnGroupHide, nullptr);
    doSimpleHide();
    Freeze();
}

void UBitPtnGroup::ParentHide()
{
    // Read before the base call, so that the state at the start of the hiding decides.
    const bool active = !Frozen();
    UGraphObject::ParentHide();
    if (active)
        Freeze();
}
