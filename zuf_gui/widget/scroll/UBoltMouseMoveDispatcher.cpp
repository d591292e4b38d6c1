/*
 * Picks the one divider that may take mouse moves at a point and remembers the answer. Adding,
 * removing or moving a divider drops the remembered answer, and the next divider asked has
 * AssignHabitat scan the list again. Pointers run both ways between dispatcher and divider, so
 * whichever dies first has to detach from the other.
 */
#include "UBoltMouseMoveDispatcher.h"

#include "UBolt.h"
#include "UException.h"
#include "ULayoutInfoFile.h"
#include "URegion.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstdlib>

UBoltMouseMoveDispatcher::UBoltMouseMoveDispatcher(int orientation)
    : m_nOrientation(orientation),
      m_nInduceMargin(ULayoutInfoFile::GetInstance()->GetKeyValue("HeaderInduceMargin"))
{
    // A margin of 0 from the layout file counts as not set and becomes 10.
    if (m_nInduceMargin == 0)
        m_nInduceMargin = 10;
}

UBoltMouseMoveDispatcher::~UBoltMouseMoveDispatcher()
{
    for (UBolt* bolt : mItemList)
        bolt->SetDispatcher(nullptr);
}

void UBoltMouseMoveDispatcher::AddBolt(UBolt* item)
{
    ZUF_ASSERT(item);
    if (item == nullptr)
        return;
    mItemList.push_back(item);
    item->SetDispatcher(this);
    mHabitatAssigned = false;
}

void UBoltMouseMoveDispatcher::RemoveBolt(UBolt* item)
{
    auto iter = std::find(mItemList.begin(), mItemList.end(), item);
    ZUF_ASSERT(iter != mItemList.end());
    if (iter != mItemList.end())
        mItemList.erase(iter);
    // Without this, GetChosen could return a divider that is being destroyed.
    if (m_pChosen == item)
        m_pChosen = nullptr;
    mHabitatAssigned = false;
}

void UBoltMouseMoveDispatcher::AssignHabitat(short x, short y)
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    int best;
    if (m_nOrientation == 1)
        best = layout->GetScreenWidth();
    else if (m_nOrientation == 0)
        best = layout->GetScreenHeight();
    else
    {
        ZUF_ASSERT(false);
        return;
    }
    UBolt* candidate = nullptr;
    for (UBolt* bolt : mItemList)
    {
        if (!bolt->IsVisuallyVisible() || bolt->GetExposedRegion().IsEmpty())
            continue;
        const URect& box = bolt->GetBoundRect();
        int distance;
        if (m_nOrientation == 1)
        {
            // The far edge is exclusive: a box from 20 to 40 accepts y from 20 to 39.
            if (y < box.Top() || y >= box.Bottom())
                continue;
            distance = std::abs(bolt->GetPosi()->GetX() + bolt->GetWidth() / 2 - x);
        }
        else
        {
            if (x < box.Left() || x >= box.Right())
                continue;
            distance = std::abs(bolt->GetPosi()->GetY() + bolt->GetHeight() / 2 - y);
        }
        // Only a strictly nearer divider replaces the candidate.
        if (distance < best)
        {
            best = distance;
            candidate = bolt;
        }
    }
    m_nLastX = x;
    m_nLastY = y;
    mHabitatAssigned = true;
    // With a margin of 10 and centres at 200 and 230, a pointer at 208 picks the first (distance
    // 8), while at 212 the best distance is 12 and none is chosen. Finding none also counts as
    // assigned, so the same point is not scanned twice.
    m_pChosen = candidate != nullptr && best <= m_nInduceMargin ? candidate : nullptr;
}
