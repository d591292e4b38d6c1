/*
 * Moves a pattern between its frozen and active states and keeps its pen colour. The state has no
 * flag of its own: a pattern is active exactly while mRefMap is allocated. Unfreeze allocates and
 * fills the map, has the windows below repainted and then files the pattern with its manager;
 * Freeze frees the map and withdraws it.
 */
#include "UBitPtnBase.h"

#include "UException.h"
#include "UPatternManager.h"
#include "URefCountMap.h"

namespace
{
unsigned int Opaque(unsigned int colour)
{
    return colour | 0xFF000000u;
}
} // namespace

UBitPtnBase::UBitPtnBase(UObject* parent, int id, unsigned int colour, int x, int y, int ex, int ey)
    : UGraphObject(parent, id, static_cast<short>(x + ex), static_cast<short>(y + ey)), mPenColor(Opaque(colour))
{
    InitMouseTransparent(true);
}

UBitPtnBase::~UBitPtnBase()
{
    // A pattern whose map belongs to its group must clear mRefMap before this runs, or the map
    // would be deleted twice. mBoundary is left to its owner.
    delete mRefMap;
    mRefMap = nullptr;
}

bool UBitPtnBase::SetPenColor(unsigned int colour)
{
    // Done before the comparison, so 0x00FF0000 counts as equal to a stored 0xFFFF0000 and raises
    // no change.
    colour = Opaque(colour);
    if (colour == mPenColor)
        return false;
    mPenColor = colour;
    OnPenColorChanged();
    return true;
}

const URect& UBitPtnBase::BoundRect() const
{
    ZUF_ASSERT(mBoundary);
    // Static, so the returned reference stays valid after the call.
    static const URect none;
    return mBoundary != nullptr ? *mBoundary : none;
}

int UBitPtnBase::ReportNoMap() const
{
    ZUF_ASSERT(mBoundary && mRefMap);
    return 0;
}

bool UBitPtnBase::Frozen() const
{
    ZUF_ASSERT(mRefMap);
    return mRefMap == nullptr || !mRefMap->Allocated();
}

void UBitPtnBase::BindMemory()
{
    ZUF_ASSERT(mRefMap);
    if (mRefMap != nullptr)
        mRefMap->Bind();
}

void UBitPtnBase::UnbindMemory()
{
    ZUF_ASSERT(mRefMap);
    if (mRefMap != nullptr)
        mRefMap->Unbind();
}

void UBitPtnBase::Unfreeze()
{
    ZUF_ASSERT(mRefMap);
    if (mRefMap == nullptr || mRefMap->Allocated())
        return;
    mRefMap->Allocate(0);
    if (!mRefMap->Allocated())
        return; // no memory: the pattern stays frozen and paints the ordinary way
    // InitRefMap counts into the bound map, so the binding has to enclose it.
    mRefMap->Bind();
    InitRefMap();
    mRefMap->Unbind();
    InvalidateRegion(nullptr);
    // The windows below repaint the area into the canvas, which then holds
    // the screen without this pattern.
    const URegion exposed = MergeSubTreeExposedRegion();
    ExposeWindowsUnderMe(&exposed);
    if (UPatternManager* manager = GetPatternManager())
        manager->Accept(this);
}

void UBitPtnBase::Freeze()
{
    ZUF_ASSERT(mRefMap);
    if (mRefMap == nullptr || !mRefMap->Allocated())
        return;
    // Freed before the invalidation, so that the repaint already finds the pattern frozen and
    // paints it the ordinary way.
    mRefMap->Free();
    InvalidateRegion(nullptr);
    if (UPatternManager* manager = GetPatternManager())
        manager->Reject(this);
}

void UBitPtnBase::PopToTop()
{
    // Noted before the move, since the move may free the map. Unfreeze returns at once for a map
    // that is still allocated.
    const bool active = mRefMap != nullptr && mRefMap->Allocated();
    UGraphObject::PopToTop();
    if (active)
        Unfreeze(); // filed again at its new place in the manager's list
}

void UBitPtnBase::PushToBottom()
{
    const bool active = mRefMap != nullptr && mRefMap->Allocated();
    UGraphObject::PushToBottom();
    if (active)
        Unfreeze();
}

// Both are asked once per dot and listed pattern: the stored region is read
// in place when the class keeps one.
bool UBitPtnBase::PtInExposedRegion(int x, int y) const
{
    auto* self = const_cast<UBitPtnBase*>(this);
    if (const URegion* exposed = self->GetExposedRegionImp())
        return exposed->PtInRegion(x, y);
    return self->GetExposedRegion().PtInRegion(x, y);
}

bool UBitPtnBase::HasValidExposedReg() const
{
    auto* self = const_cast<UBitPtnBase*>(this);
    if (const URegion* exposed = self->GetExposedRegionImp())
        return !exposed->IsEmpty();
    return !self->GetExposedRegion().IsEmpty();
}

unsigned int UBitPtnBase::GetDotColor(int, int)
{
    return mPenColor;
}

bool UBitPtnBase::ItemIn(const UBitPtnBase* p)
{
    return p == this;
}
