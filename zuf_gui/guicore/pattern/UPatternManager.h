#pragma once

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
    // What belongs at (x, y): the topmost pattern dot there, else the canvas.
    void ErasePixel(int x, int y);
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
    bool InCanvas(int x, int y) const;
    // Paints the objects of [first, last] into the canvas, within dirty when
    // given, leaving out the listed patterns and their subtrees when asked.
    void PaintCanvas(const ZOrder_Iterator& first, UObjectData* last, const URegion* dirty, bool leaveOutActive);

    UOutputDevice* m_pCanvas; // owned
    std::vector<UBitPtnBase*> mActiveBitPatterns;
    USize mCanvasSize;
    UOutputDevice* m_pDevice; // not owned
    UGraphObject* m_pRoot;    // not owned
    bool m_bNormalPaint = false;
};
