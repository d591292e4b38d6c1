#include "UAbstractScreen.h"

#include "UBitPtnBase.h"
#include "UException.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "UPatternManager.h"
#include "ZOrder_Iterator.h"

#include <vector>

namespace
{
UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}

struct ActivePaint
{
    UOutputDevice* device;
    UOutputDevice* canvas;
    const URegion* dirty;
};

// Paints an active pattern's subtree straight into the device over the
// canvas: each shown, painting object inside what it shows of the dirty
// region, then its children from the back to the front.
void PaintActiveSubtree(UGraphObject* object, ActivePaint& paint)
{
    if (!object->IsVisible())
        return;
    if (!object->IsTransparent())
    {
        URegion area;
        if (object->ExposedPart(paint.dirty, area) && !(area &= object->GetClipRegion()).IsEmpty())
        {
            UPainter painter(paint.device, paint.canvas, &area, object->GetPosi()->GetX(), object->GetPosi()->GetY());
            object->Paint(&painter);
        }
    }
    object->AntiForEach(
        [](UObjectData* child, void* data) {
            if (UGraphObject* graph = AsGraph(child))
                PaintActiveSubtree(graph, *static_cast<ActivePaint*>(data));
        },
        &paint);
}
} // namespace

bool UAbstractScreen::RepaintSystem()
{
    URegion* dirty = GetSysDirtyRegion();
    if (dirty == nullptr || dirty->IsEmpty())
        return false;
    if (m_pPatternManager == nullptr || m_pOutputDevice == nullptr)
        return false;
    // A canvas whose allocation failed has no rows to paint into or copy
    // from: nothing is painted. The dirty part is dropped, or every idle
    // round of the loop would try again and report it again.
    UOutputDevice* canvas = m_pPatternManager->GetCanvas();
    const unsigned int* canvas_pixels = canvas != nullptr ? canvas->GetBuffer() : nullptr;
    ZUF_ASSERT_MSG(canvas_pixels != nullptr, "The screen's canvas has no pixels: nothing is repainted");
    if (canvas_pixels == nullptr)
    {
        dirty->Empty();
        return false;
    }
    // Anyone may add any region (0x1001006 takes the caller's): what lies
    // off the screen has no canvas rows to copy from.
    *dirty &= *m_pScreenRegion;
    if (dirty->IsEmpty())
        return false;

    // The topmost leaf closes the z-order range that the canvas repaints.
    UObjectData* leaf = TopmostChild();
    m_pPatternManager->OnInvalidate(*dirty, ZOrder_Iterator(this), ZOrder_Iterator(leaf));

    const int canvas_width = m_pPatternManager->GetCanvasSize().GetWidth();
    for (const _CLIPRECT* rect = dirty->head; rect != nullptr; rect = rect->next)
    {
        const __RECT& r = rect->rc;
        m_pOutputDevice->PutPicture(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                    canvas_pixels + static_cast<long>(r.top) * canvas_width + r.left, canvas_width);
    }

    if (!m_pPatternManager->GetNormalPaintBitPattern() && m_pPatternManager->HasVisibleActiveBitPattern())
    {
        // A copy: painting must not be disturbed by a pattern that files
        // itself anew.
        const std::vector<UBitPtnBase*> patterns = m_pPatternManager->GetActiveBitPattern();
        ActivePaint paint{m_pOutputDevice, canvas, dirty};
        for (auto it = patterns.rbegin(); it != patterns.rend(); ++it)
            PaintActiveSubtree(*it, paint);
    }

    dirty->Empty();
    m_pOutputDevice->CopyToDisplayBuff();
    return true;
}

void UAbstractScreen::ForcibleRepaintSystem()
{
    if (m_pPatternManager == nullptr || m_pOutputDevice == nullptr)
        return;
    m_pPatternManager->ForcibleRefresh();
    // The device is its own background: the objects are painted from the
    // bottom up, so each blends over what lies under it. The refreshed
    // canvas already holds every object's own picture, and blending over it
    // would draw anti-aliased text and translucent pixels a second time over
    // themselves (heavier than the lazy repaint draws them).
    UGraphObject::PaintCompletedWindows(m_pOutputDevice, m_pOutputDevice, Begin(), End(), true, false, 0, nullptr);
    m_pOutputDevice->CopyToDisplayBuff();
}
