#pragma once

// A screen with an output device and a pattern manager whose repaint runs
// through the canvas as a screen's does, plain coloured views, and a small
// concrete pattern with its own rectangle and map.

#include "TestRootScreen.h"
#include "UBitPattern.h"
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
    PatternScreen(int width, int height, unsigned int background)
        : TestRootScreen(nullptr, 0, static_cast<short>(width), static_cast<short>(height)),
          m_Device(0u, static_cast<short>(width), static_cast<short>(height)), m_nBackground(background),
          m_nWidth(width), m_nHeight(height)
    {
        m_pManager = std::make_unique<UPatternManager>(&m_Device, width, height, this);
    }
    ~PatternScreen() override { ReleaseTree(); }

    void Paint(UPainter* painter) override
    {
        painter->SetBrushColor(m_nBackground);
        painter->FillRectangle(0, 0, m_nWidth - 1, m_nHeight - 1);
    }
    UOutputDevice* GetDevice() override { return &m_Device; }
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
                    m_Device.PutPixel(x, y, canvas->GetPixel(x, y));
        if (!manager->GetNormalPaintBitPattern() && manager->HasVisibleActiveBitPattern())
        {
            std::vector<UBitPtnBase*> listed = manager->GetActiveBitPattern();
            for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            {
                URegion area = (*it)->GetExposedRegion() & *dirty;
                if (area.IsEmpty())
                    continue;
                UPainter painter(&m_Device, canvas, &area, (*it)->GetPosi()->GetX(), (*it)->GetPosi()->GetY());
                (*it)->Paint(&painter);
            }
        }
        ++repaints;
        dirty->Empty();
        return true;
    }

    std::vector<unsigned> Pixels() { return PixelsOf(m_Device); }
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

// A pattern with its own rectangle (w x h at (x, y) of the parent) and map;
// it moves, recolours and hides dot by dot while active.
class TestPattern : public UBitPattern
{
public:
    TestPattern(UObject* parent, unsigned int colour, int x, int y, int w, int h)
        : UBitPattern(parent, 0, colour, x, y, 0, 0)
    {
        const UPoint posi = *GetPosi();
        m_Boundary = URect(posi.GetX(), posi.GetY(), posi.GetX() + w, posi.GetY() + h);
        mBoundary = &m_Boundary;
        mRefMap = new URefCountMap(w, h);
        SetBoundRect(m_Boundary);
    }
    ~TestPattern() override
    {
        if (IsVisible())
            Hide();
        else
            Freeze();
    }

    const char* GetClassName() const override { return "TestPattern"; }
    void VisuallyHide() override
    {
        if (!IsVisible())
            return;
        if (Frozen())
            doOpaquelyHide();
        else
        {
            EraseDotsFromScreen(0, Length());
            doSimpleHide();
        }
        Freeze();
    }
    void InitRefMap() override
    {
        const URect clipBox = GetClipRegion().GetBoundRect();
        for (int i = 0; i < Length(); ++i)
        {
            UPoint p;
            GetDataPos(i, p);
            const int x = GetPosi()->GetX() + p.GetX();
            const int y = GetPosi()->GetY() + p.GetY();
            if (clipBox.PtInRect(x, y))
                mRefMap->Increase(x - m_Boundary.Left(), y - m_Boundary.Top());
        }
    }
    void SetPosi(short x, short y) override
    {
        const bool shown = IsVisible();
        if (shown)
        {
            Unfreeze();
            EraseDotsFromScreen(0, Length());
        }
        const UPoint old = *GetPosi();
        UBitPattern::SetPosi(x, y);
        const int dx = GetPosi()->GetX() - old.GetX();
        const int dy = GetPosi()->GetY() - old.GetY();
        m_Boundary.Offset(dx, dy);
        SetBoundRect(m_Boundary);
        ResetClipping();
        if (shown)
            PaintDotsToScreen(0, Length());
    }
    bool SetPenColor(unsigned int colour) override
    {
        if (!UBitPattern::SetPenColor(colour))
            return false;
        if (IsVisible() && Length() > 0)
        {
            if (!Frozen())
            {
                PaintDotsToScreen(0, Length());
                EraseDotsFromScreen(0, Length());
            }
            else
                InvalidateRegion(nullptr);
        }
        return true;
    }
    UBitPattern* Clone() override { return nullptr; }
    void LoadBitmap(const short*) override {}

private:
    URect m_Boundary;
};
