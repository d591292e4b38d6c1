#include "UPatternManager.h"

#include "RudevUrudev.h"
#include "UBitPtnBase.h"
#include "UBlendPixPoint.h"
#include "UBufferDevice.h"
#include "UException.h"
#include "UFrameDevice.h"
#include "UMsgManager.h"
#include "UObjectUtils.h"
#include "UPainter.h"

#include <algorithm>

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

short CanvasSide(int side)
{
    return static_cast<short>(std::clamp(side, 0, 32767));
}
} // namespace

UPatternManager::UPatternManager(UOutputDevice* device, int width, int height, UGraphObject* root)
    : m_pCanvas(new UBufferDevice(0u, CanvasSide(width), CanvasSide(height))),
      mCanvasSize(CanvasSide(width), CanvasSide(height)), m_pDevice(device),
      m_pFrame(dynamic_cast<UFrameDevice*>(device)), m_pRoot(root)
{
}

UPatternManager::~UPatternManager()
{
    delete m_pCanvas;
}

void UPatternManager::Accept(UBitPtnBase* client)
{
    ZUF_ASSERT(client);
    if (client == nullptr)
        return;
    if (std::find(mActiveBitPatterns.begin(), mActiveBitPatterns.end(), client) != mActiveBitPatterns.end())
        return;
    // The screen orders its own patterns as the root of the whole tree would.
    UObjectData* root = m_pRoot;
    if (root == nullptr)
        root = RudevUrudev::GetMsgManager();
    auto below = std::find_if(mActiveBitPatterns.begin(), mActiveBitPatterns.end(),
                              [&](UBitPtnBase* listed) { return ZOrder_LessThan(listed, client, root); });
    mActiveBitPatterns.insert(below, client);
}

void UPatternManager::Reject(const UBitPtnBase* client)
{
    if (client == nullptr)
        return;
    mActiveBitPatterns.erase(std::remove(mActiveBitPatterns.begin(), mActiveBitPatterns.end(), client),
                             mActiveBitPatterns.end());
    ZUF_ASSERT(find(mActiveBitPatterns.begin(),mActiveBitPatterns.end(),client)==mActiveBitPatterns.end());
}

void UPatternManager::BindMemory()
{
    // A walk puts its dots one by one: on a frame buffer their dirty box is
    // added once, when the walk unbinds.
    if (m_pFrame != nullptr)
    {
        m_pFrame->BeginPixelRun();
        m_pRunFrame = m_pFrame->OwnsPixelRun() ? m_pFrame : nullptr;
    }
    for (UBitPtnBase* btn : mActiveBitPatterns)
    {
        ZUF_ASSERT(btn);
        if (btn != nullptr)
            btn->BindMemory();
    }
}

void UPatternManager::UnbindMemory()
{
    if (m_pFrame != nullptr)
    {
        m_pFrame->EndPixelRun();
        m_pRunFrame = m_pFrame->OwnsPixelRun() ? m_pFrame : nullptr;
    }
    for (UBitPtnBase* btn : mActiveBitPatterns)
    {
        ZUF_ASSERT(btn);
        if (btn != nullptr)
            btn->UnbindMemory();
    }
}

void UPatternManager::ReportOutside(int x, int y) const
{
    ZUF_ASSERT_MSG(InCanvas(x, y), "x>=0 && x<mCanvasSize.w && y>=0 && y<mCanvasSize.h");
}

unsigned int UPatternManager::Blended(int x, int y, unsigned int colour) const
{
    return UBlendPixPoint(colour | 0xFF000000u, CanvasPixel(x, y)).CalValue(colour >> 24);
}

int UPatternManager::ListedIndexOf(UBitPtnBase* item) const
{
    if (item == nullptr)
        return -1;
    for (size_t k = 0; k < mActiveBitPatterns.size(); ++k)
    {
        UBitPtnBase* listed = mActiveBitPatterns[k];
        if (listed == nullptr)
            return -1;
        if (item->ItemIn(listed))
            return static_cast<int>(k);
    }
    return -1;
}

void UPatternManager::RenderPixel(int x, int y, unsigned int colour, UBitPtnBase* item)
{
    if (!InCanvas(x, y))
        return; // never read or write outside the device
    auto found = mActiveBitPatterns.end();
    for (auto it = mActiveBitPatterns.begin(); it != mActiveBitPatterns.end(); ++it)
    {
        UBitPtnBase* p_container = *it;
        UBitPtnBase* m_pToCheckedItem = item;
        // clang-format off
        ZUF_ASSERT(p_container && m_pToCheckedItem);
        // clang-format on
        if (p_container != nullptr && m_pToCheckedItem != nullptr && m_pToCheckedItem->ItemIn(p_container))
        {
            found = it;
            break;
        }
    }
    auto item_it = found;
    ZUF_ASSERT(item_it!=mActiveBitPatterns.end());
    for (auto it = mActiveBitPatterns.begin(); it != found; ++it)
    {
        UBitPtnBase* above = *it;
        if (above != nullptr && above->Count(x, y) > 0 && above->PtInExposedRegion(x, y))
            return; // the pixel shows the pattern above
    }
    PutDot(x, y, colour);
}

unsigned int UPatternManager::GetPixel(int x, int y) const
{
    return m_pCanvas->GetPixel(x, y);
}

void UPatternManager::ResetSize(int width, int height)
{
    m_pCanvas->ResetSize(width, height);
}

bool UPatternManager::HasVisibleActiveBitPattern() const
{
    return std::any_of(mActiveBitPatterns.begin(), mActiveBitPatterns.end(),
                       [](const UBitPtnBase* p) { return p != nullptr && p->HasValidExposedReg(); });
}

void UPatternManager::OnInvalidate(const URegion& dirty, const ZOrder_Iterator& first, const ZOrder_Iterator& last)
{
    if (dirty.IsEmpty())
        return;
    // A walk from the root paints the root first; where it paints it over
    // the whole dirty region, painting it beforehand as well would only
    // fill the same pixels twice.
    if (m_pRoot != nullptr && !WalkPaintsRootOver(dirty, *first))
    {
        UPainter painter(m_pCanvas, m_pCanvas, &dirty, 0, 0);
        m_pRoot->Paint(&painter);
    }
    PaintCanvas(first, *last, &dirty, !m_bNormalPaint);
}

bool UPatternManager::WalkPaintsRootOver(const URegion& dirty, UObjectData* first) const
{
    UGraphObject* root = AsGraph(m_pRoot);
    if (root == nullptr || first != m_pRoot || !root->IsVisible() || root->IsTransparent())
        return false;
    // A listed pattern may be left out of the walk.
    if (std::find(mActiveBitPatterns.begin(), mActiveBitPatterns.end(), m_pRoot) != mActiveBitPatterns.end())
        return false;
    const UPoint* posi = root->GetPosi();
    if (posi == nullptr || posi->GetX() != 0 || posi->GetY() != 0)
        return false;
    // The walk paints within the exposed part, cut by the clip unless the
    // clip is one rectangle around it: it must be all of dirty.
    URegion exposed;
    if (!root->ExposedPart(&dirty, exposed))
        return false;
    const URegion& clip = root->GetClipRegion();
    if (clip.Count() != 1 || !exposed.GetBoundRect().In(clip.GetBoundRect()))
        return false;
    return (dirty - exposed).IsEmpty();
}

void UPatternManager::ForcibleRefresh()
{
    if (m_pRoot != nullptr)
        PaintCanvas(m_pRoot->Begin(), m_pRoot->TopmostChild(), nullptr, true);
}

void UPatternManager::PaintCanvas(const ZOrder_Iterator& first, UObjectData* last, const URegion* dirty,
                                  bool leaveOutActive)
{
    // The lowest listed pattern is met first in painting order.
    int next = static_cast<int>(mActiveBitPatterns.size()) - 1;
    UObjectData* skip = leaveOutActive && next >= 0 ? mActiveBitPatterns[next] : nullptr;
    // Scratch regions kept across the walk: most nodes miss the dirty
    // region, and those that meet it reuse these instead of fresh copies.
    URegion exposed;
    URegion normal;
    for (ZOrder_Iterator it = first; *it != nullptr;)
    {
        UObjectData* node = *it;
        UObjectData* lastVisited = node;
        if (node == skip)
        {
            --next;
            skip = next >= 0 ? mActiveBitPatterns[next] : nullptr;
            // The pattern and its subtree stay out: on past its topmost
            // descendant, the last of the subtree in painting order.
            lastVisited = node->TopmostChild();
        }
        // Most objects miss the dirty region: their cover box says so (as
        // ExposedPart asks first) before their private record is read.
        else if (UGraphObject* object = AsGraph(node); object != nullptr &&
                                                       (dirty == nullptr || object->CoverBoxMeets(dirty->GetBoundRect())) &&
                                                       object->IsVisible() && !object->IsTransparent())
        {
            if (const URegion* area = object->ExposedPartOf(dirty, exposed))
            {
                // A one-rectangle clip around the exposed part would cut
                // nothing off: both painting areas are then the exposed part.
                const URegion& clip = object->GetClipRegion();
                const URegion* normalArea = area;
                if (clip.Count() != 1 || !area->GetBoundRect().In(clip.GetBoundRect()))
                {
                    ClipRgnIntersect(&normal, area, &clip);
                    normalArea = &normal;
                }
                UPainter painter(m_pCanvas, m_pCanvas, normalArea, object->GetPosi()->GetX(),
                                 object->GetPosi()->GetY(), area);
                object->Paint(&painter);
            }
        }
        if (lastVisited == last)
            break;
        it = lastVisited;
        ++it;
        // The walk stays at the root of the whole tree once it climbs there.
        if (*it == lastVisited)
            break;
    }
}
