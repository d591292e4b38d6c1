#pragma once

#include "UBitPtnBase.h"
#include "UBufferDevice.h"
#include "UFrameDevice.h"
#include "UPatternDotFilter.h"
#include "URegion.h"
#include "USize.h"
#include "ZOrder_Iterator.h"
#include "ZufGuiExport.h"

#include <vector>

class UBitPtnBase;
class UObjectData;
class UGraphObject;
class UOutputDevice;

// The canvas every repaint of a screen goes through: an off-screen device
// of the screen's size holding the picture without the active bit patterns,
// so that a pixel under a pattern can be restored without repainting. It
// also lists the active patterns, topmost first, and draws and erases their
// dots on the screen's device. GUI thread only.
class ZUF_GUI_EXPORT UPatternManager
{
public:
    UPatternManager(UOutputDevice* device, int width, int height, UGraphObject* root);
    virtual ~UPatternManager();
    UPatternManager(const UPatternManager&) = delete;
    UPatternManager& operator=(const UPatternManager&) = delete;

    UOutputDevice* GetCanvas() const { return m_pCanvas; }
    const USize& GetCanvasSize() const { return mCanvasSize; }
    std::vector<UBitPtnBase*>& GetActiveBitPattern() { return mActiveBitPatterns; }
    bool GetNormalPaintBitPattern() const { return m_bNormalPaint; }
    // Set while the screen shows its translucent dialog background: active
    // patterns are then painted into the canvas like any object.
    void SetNormalPaintBitPattern(bool normal) { m_bNormalPaint = normal; }

    // Files the pattern by z-order (once); Reject takes it out.
    void Accept(UBitPtnBase* client);
    void Reject(const UBitPtnBase* client);
    void BindMemory();
    void UnbindMemory();

    // A dot of item at (x, y), unless a pattern above it has a dot there.
    void RenderPixel(int x, int y, unsigned int colour, UBitPtnBase* item);
    // Where RenderPixel finds item's unit in the list (the first listed
    // pattern item is in), for a walk that renders many dots of one item:
    // -1 when it is not listed or a null entry comes first (RenderPixel
    // then reports, per dot).
    int ListedIndexOf(UBitPtnBase* item) const;
    // The filter of the listed patterns before `end` (all for -1) that a
    // walk's pixel tests can meet.
    void MakeDotFilter(UPatternDotFilter& filter, int end = -1) const
    {
        filter.Make(mActiveBitPatterns, end, mCanvasSize.GetWidth(), mCanvasSize.GetHeight());
    }
    // RenderPixel for an item listed at `listed` (ListedIndexOf), asking
    // only the patterns above that the filter (made for the list before
    // `listed`) leaves at the pixel.
    [[gnu::always_inline]] void RenderFilteredPixel(int x, int y, unsigned int colour, const UPatternDotFilter& above)
    {
        if (!InCanvas(x, y))
            return;
        if (above.AnyAt(x, y, [x, y](const UBitPtnBase* p) { return p->Count(x, y) > 0 && p->PtInExposedRegion(x, y); }))
            return; // the pixel shows the pattern above
        PutDot(x, y, colour);
    }
    // RenderFilteredPixel for an item with no pattern above it.
    [[gnu::always_inline]] void RenderTopPixel(int x, int y, unsigned int colour)
    {
        if (InCanvas(x, y))
            PutDot(x, y, colour);
    }
    // ErasePixel asking only the patterns that the filter (made for the
    // whole list) leaves at the pixel.
    [[gnu::always_inline]] void EraseFilteredPixel(int x, int y, const UPatternDotFilter& listed)
    {
        if (!InCanvas(x, y))
        {
            ReportOutside(x, y);
            return;
        }
        UBitPtnBase* shown = nullptr;
        listed.AnyAt(x, y, [x, y, &shown](UBitPtnBase* p) {
            if (p->Count(x, y) <= 0 || !p->PtInExposedRegion(x, y))
                return false;
            shown = p;
            return true;
        });
        if (shown != nullptr)
            PutDot(x, y, shown->GetDotColor(x, y));
        else
            Put(x, y, CanvasPixel(x, y));
    }
    // EraseFilteredPixel for a dot of the pattern whose own entry in the
    // list is `own` (the pattern itself, or a group holding it alone) and
    // whose exposed region holds (x, y): the entry's exposed test is known
    // and not asked again, nor its dot colour when given (ownColour: what
    // its GetDotColor answers for every pixel; null: ask), nor its count of
    // dots on the pixel (ownCount: what its Count answers, as the walk's
    // decrease just gave it).
    [[gnu::always_inline]] void EraseOwnPixel(int x, int y, const UBitPtnBase* own, const unsigned int* ownColour,
                                              int ownCount, const UPatternDotFilter& listed)
    {
        if (!InCanvas(x, y))
        {
            ReportOutside(x, y);
            return;
        }
        UBitPtnBase* shown = nullptr;
        listed.AnyAt(x, y, [x, y, own, ownCount, &shown](UBitPtnBase* p) {
            if (p == own ? ownCount <= 0 : p->Count(x, y) <= 0 || !p->PtInExposedRegion(x, y))
                return false;
            shown = p;
            return true;
        });
        if (shown == nullptr)
            Put(x, y, CanvasPixel(x, y));
        else
            PutDot(x, y, shown == own && ownColour != nullptr ? *ownColour : shown->GetDotColor(x, y));
    }
    // EraseOwnPixel for the only listed pattern when every dot of it has the
    // one opaque colour: the pixel shows that colour while a dot of the
    // pattern is left on it (ownCount > 0), else the canvas. The canvas pixel
    // is read either way so that the choice is a select, not a branch the
    // CPU keeps guessing wrong while a pattern slides over its own dots.
    [[gnu::always_inline]] void EraseSolePixel(int x, int y, unsigned int ownColour, int ownCount)
    {
        if (!InCanvas(x, y))
        {
            ReportOutside(x, y);
            return;
        }
        const unsigned int canvas = CanvasPixel(x, y);
        Put(x, y, ownCount > 0 ? ownColour : canvas);
    }
    // Whether `item` is the one pattern listed.
    bool IsSoleListed(const UBitPtnBase* item) const
    {
        return mActiveBitPatterns.size() == 1 && mActiveBitPatterns[0] == item;
    }
    // Whether the entry at `listed` is the pattern itself (not a unit it is in).
    bool IsListedAt(const UBitPtnBase* item, int listed) const
    {
        return listed >= 0 && listed < static_cast<int>(mActiveBitPatterns.size()) && mActiveBitPatterns[listed] == item;
    }
    // The canvas and device rows a bound walk writes through directly.
    struct DirectPixels
    {
        const unsigned int* canvas;
        long canvasStride;
        unsigned int* device;
        long deviceStride;
        unsigned int Canvas(int x, int y) const { return canvas[static_cast<long>(y) * canvasStride + x]; }
        unsigned int& Device(int x, int y) const { return device[static_cast<long>(y) * deviceStride + x]; }
    };
    // For a bound walk that puts every pixel of [left, right) x [top, bottom)
    // it touches with plain stores, opaque, and reads only the canvas there:
    // false unless the device is a frame buffer whose pixel run the walk
    // owns and the box lies inside the canvas and that buffer. The box goes
    // into the device's dirty area as the single puts would add it.
    bool OpenDirectPixels(int left, int top, int right, int bottom, DirectPixels& pixels)
    {
        if (m_pRunFrame == nullptr || left < 0 || top < 0 || right > mCanvasSize.GetWidth() ||
            bottom > mCanvasSize.GetHeight() || !m_pCanvas->Holds(left, top, right, bottom))
            return false;
        pixels.canvas = m_pCanvas->GetBuffer();
        pixels.canvasStride = m_pCanvas->Stride();
        pixels.device = m_pRunFrame->RunBlock(left, top, right, bottom, pixels.deviceStride);
        return pixels.device != nullptr;
    }
    // A hint that a walk soon reads the canvas pixel (x, y): no effect on any
    // pixel.
    void PrefetchCanvas(int x, int y) const { m_pCanvas->PrefetchPixel(x, y); }
    // What belongs at (x, y): the topmost pattern dot there, else the canvas.
    // Inline: a walk erases every dot it takes off.
    void ErasePixel(int x, int y)
    {
        if (!InCanvas(x, y))
        {
            ReportOutside(x, y);
            return;
        }
        for (UBitPtnBase* p : mActiveBitPatterns)
        {
            if (p != nullptr && p->Count(x, y) > 0 && p->PtInExposedRegion(x, y))
            {
                PutDot(x, y, p->GetDotColor(x, y));
                return;
            }
        }
        Put(x, y, CanvasPixel(x, y));
    }
    unsigned int GetPixel(int x, int y) const;
    // The canvas device only; the recorded size stays that of construction.
    void ResetSize(int width, int height);
    bool HasVisibleActiveBitPattern() const;

    // Repaints the canvas in dirty: the root, then the objects of
    // [first, last] in painting order without the active patterns.
    void OnInvalidate(const URegion& dirty, const ZOrder_Iterator& first, const ZOrder_Iterator& last);
    // Repaints the whole canvas from the shown objects' exposed regions.
    void ForcibleRefresh();

private:
    bool InCanvas(int x, int y) const
    {
        return x >= 0 && x < mCanvasSize.GetWidth() && y >= 0 && y < mCanvasSize.GetHeight();
    }
    void ReportOutside(int x, int y) const;
    // The canvas is always a plain buffer device: read without a virtual call.
    unsigned int CanvasPixel(int x, int y) const { return m_pCanvas->UBufferDevice::GetPixel(x, y); }
    // A pixel onto the device: inside a walk that owns the frame device's
    // pixel run, the run's own put (the same pixel and dirty box).
    [[gnu::always_inline]] void Put(int x, int y, unsigned int colour)
    {
        if (m_pRunFrame != nullptr)
            m_pRunFrame->PutRunPixel(x, y, colour);
        else
            m_pDevice->PutPixel(x, y, colour);
    }
    // A dot's colour onto the device: opaque as it is, else blended over the
    // canvas pixel (never over the device, which may already show this very
    // dot).
    [[gnu::always_inline]] void PutDot(int x, int y, unsigned int colour)
    {
        if ((colour >> 24) == 255)
            Put(x, y, colour);
        else
            Put(x, y, Blended(x, y, colour));
    }
    unsigned int Blended(int x, int y, unsigned int colour) const;
    // Whether a walk from first paints the root itself over all of dirty
    // with a painter of the same region and origin as the root's own paint.
    bool WalkPaintsRootOver(const URegion& dirty, UObjectData* first) const;
    // Paints the objects of [first, last] into the canvas, within dirty when
    // given, leaving out the listed patterns and their subtrees when asked.
    void PaintCanvas(const ZOrder_Iterator& first, UObjectData* last, const URegion* dirty, bool leaveOutActive);

    UBufferDevice* m_pCanvas; // owned
    std::vector<UBitPtnBase*> mActiveBitPatterns;
    USize mCanvasSize;
    UOutputDevice* m_pDevice; // not owned
    UFrameDevice* m_pFrame;   // m_pDevice when it is a frame device, else null
    // m_pFrame while bound with the frame's pixel run this thread's.
    UFrameDevice* m_pRunFrame = nullptr;
    UGraphObject* m_pRoot;    // not owned
    bool m_bNormalPaint = false;
};
