#pragma once

// A screen with an output device and a pattern manager whose repaint runs
// through the canvas as a screen's does, plain coloured views, and a
// single-colour pattern.

#include "TestRootScreen.h"
#include "UBitPattern.h"
#include "USinglePtn.h"
#include "UChildMessage.h"
#include "UBufferDevice.h"
#include "UPainter.h"
#include "UPatternManager.h"
#include "URectView.h"
#include "URefCountMap.h"

#include <memory>
#include <vector>

class PatternScreen : public TestRootScreen
{
public:
    // Over a device of its own, or over `device` (not owned) of the same size.
    PatternScreen(int width, int height, unsigned int background, UOutputDevice* device = nullptr)
        : TestRootScreen(nullptr, 0, static_cast<short>(width), static_cast<short>(height)),
          m_Device(0u, static_cast<short>(width), static_cast<short>(height)),
          m_pDevice(device != nullptr ? device : &m_Device), m_nBackground(background), m_nWidth(width),
          m_nHeight(height)
    {
        m_pManager = std::make_unique<UPatternManager>(m_pDevice, width, height, this);
    }
    ~PatternScreen() override { ReleaseTree(); }

    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_nBackground);
        painter->FillRectangle(0, 0, m_nWidth - 1, m_nHeight - 1);
    }
    UOutputDevice* GetDevice() override { return m_pDevice; }
    UPatternManager* GetPatternManager() override { return m_pManager.get(); }

    // The repaint of the system: the canvas in the dirty region, the dirty
    // rectangles copied to the device, the active patterns drawn over them.
    bool RepaintSystem() override
    {
        URegion* dirty = GetSysDirtyRegion();
        if (dirty->IsEmpty())
            return true;
        *dirty &= m_ScreenRegion;
        UPatternManager* manager = m_pManager.get();
        manager->OnInvalidate(*dirty, ZOrder_Iterator(this), ZOrder_Iterator(TopmostChild()));
        UOutputDevice* canvas = manager->GetCanvas();
        const URect box = dirty->GetBoundRect();
        for (int y = box.Top(); y < box.Bottom(); ++y)
            for (int x = box.Left(); x < box.Right(); ++x)
                if (dirty->PtInRegion(x, y))
                    m_pDevice->PutPixel(x, y, canvas->GetPixel(x, y));
        if (!manager->GetNormalPaintBitPattern() && manager->HasVisibleActiveBitPattern())
        {
            std::vector<UBitPtnBase*> listed = manager->GetActiveBitPattern();
            for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            {
                URegion area = (*it)->GetExposedRegion() & *dirty;
                if (area.IsEmpty())
                    continue;
                UPainter painter(m_pDevice, canvas, &area, (*it)->GetPosi()->GetX(), (*it)->GetPosi()->GetY());
                (*it)->Paint(&painter);
            }
        }
        ++repaints;
        dirty->Empty();
        return true;
    }

    std::vector<unsigned> Pixels() { return PixelsOf(*m_pDevice); }
    std::vector<unsigned> CanvasPixels() { return PixelsOf(*m_pManager->GetCanvas()); }
    std::vector<unsigned> PixelsOf(UOutputDevice& device) const
    {
        std::vector<unsigned> pixels;
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                pixels.push_back(device.GetPixel(x, y));
        return pixels;
    }
    int Width() const { return m_nWidth; }

    int repaints = 0;

private:
    UBufferDevice m_Device;
    UOutputDevice* m_pDevice;
    std::unique_ptr<UPatternManager> m_pManager;
    unsigned int m_nBackground;
    int m_nWidth;
    int m_nHeight;
};

// An opaque view of one colour.
class FillView : public URectView
{
public:
    FillView(UObject* parent, short x, short y, short w, short h, unsigned int colour)
        : URectView(parent, 0, x, y, w, h), m_nColour(colour)
    {
    }
    ~FillView() override { Hide(); }
    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_nColour);
        painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
    }

private:
    unsigned int m_nColour;
};

// A single-colour pattern of w x h at (x, y) of the parent with id 0; it
// moves, recolours and hides dot by dot while active.
class TestPattern : public USinglePtn
{
public:
    TestPattern(UObject* parent, unsigned int colour, int x, int y, int w, int h)
        : USinglePtn(parent, 0, colour, x, y, w, h, 0, 0)
    {
    }
};
