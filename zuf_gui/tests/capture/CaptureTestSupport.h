/*
 * Gives the capture tests a scene whose pixels can be worked out independently of the code under
 * test. SetUp points the global surface handles, the display devices and the screen sizes at small
 * in-memory ones, fills them with patterns and builds a view tree; TearDown undoes this in an
 * order that keeps the devices alive until the screen is gone. The patterns depend only on seed
 * and coordinates, so a test can compute any source pixel again. The views log their paints, which
 * lets a test check how often and in which run mode a capture drew them.
 */
#pragma once

// The scene the screen capture tests share: a main display of four surfaces
// (ultrasound image, ECG, GUI, cursor) and a touch-pad display of three,
// filled with the hash patterns of tests/data/capture/make_capture_refs.py,
// and a main screen whose tree holds the views of that script's scene.

#include "KernelTestSupport.h"
#include "MemoryDisplayDevice.h"
#include "RudevUrudev.h"
#include "ScopedClipRectPool.h"
#include "ScopedScreenSizes.h"
#include "ScreenTestSupport.h"
#include "UDisplayDeviceManager.h"
#include "UGlobalSurface.h"
#include "UOutputDevice.h"
#include "UPainter.h"
#include "URectView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace capture_test
{
constexpr int W = 40, H = 30;
constexpr int TW = 24, TH = 16;
// The seeds enter the pixel hash, so a change here needs the same change in the script that makes
// the references.
constexpr int kSeedImg = 1, kSeedEcg = 2, kSeedGui = 3, kSeedCursor = 4;
constexpr int kSeedTpBkg = 11, kSeedTpLayer = 12, kSeedTpTop = 13;
constexpr int kSysChildType = 77;

// Unsigned arithmetic wraps at 32 bits by definition, which keeps the result the same everywhere.
// The shifts fold high bits into the low ones, which PatternPixel uses to choose a case.
inline uint32_t Hash3(uint32_t seed, uint32_t x, uint32_t y)
{
    uint32_t h = (x * 73856093u) ^ (y * 19349663u) ^ (seed * 83492791u);
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    return h ^ (h >> 15);
}

// The low bits of the hash select the kind of alpha, so each surface mixes transparent, opaque and
// other pixels. For a hash of 0x12345678 the image surface gets 0, and the other surfaces get
// 0x00345678, with zero alpha but colour kept.
inline uint32_t PatternPixel(int seed, int x, int y)
{
    const uint32_t h = Hash3(static_cast<uint32_t>(seed), static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    if (seed == kSeedImg)
    {
        // Tested before the hash, so the diagonal is opaque black whatever the hash says.
        if (x == y)
            return 0xFF000000u;
        return (h & 7u) == 0 ? 0u : (h | 0xFF000000u);
    }
    switch (h & 3u)
    {
    case 0:
        return h & 0x00FFFFFFu;
    case 1:
        return h | 0xFF000000u;
    default:
        return h;
    }
}

// A view that writes its colour unblended over its whole rectangle, and
// counts its paints with the painter's run mode of each.
class PaintView : public URectView
{
public:
    // Takes edges, while the base class takes a corner and a size: 2, 2, 20, 12 becomes 18 by 10
    // at (2, 2).
    PaintView(UObject* parent, int id, int l, int t, int r, int b, uint32_t colour, int type)
        : URectView(parent, id, static_cast<short>(l), static_cast<short>(t), static_cast<short>(r - l),
                    static_cast<short>(b - t)),
          m_Colour(colour), m_Type(type)
    {
    }
    int GetType() const override { return m_Type; }
    void Paint(UPainter* painter) override
    {
        modes.push_back(UPainter::GetRunMode());
        const URect& bound = GetBoundRect();
        // The fill takes its last column and row as inclusive, hence the minus one: edges 2 and 20
        // cover columns 2 to 19.
        painter->GetOutputDevice()->FillRect(bound.Left(), bound.Top(), bound.Right() - 1, bound.Bottom() - 1,
                                             m_Colour);
    }
    std::vector<int> modes;

private:
    uint32_t m_Colour;
    int m_Type;
};

class CaptureScene : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_Sizes.emplace(W, H, TW, TH);
        // TearDown restores these by index, so the order here and there must stay the same.
        m_SavedSurfaces = {UGlobalSurface::IMG, UGlobalSurface::ECG, UGlobalSurface::GUI, UGlobalSurface::CURSOR,
                           UGlobalSurface::TouchPad_BKG};
        m_bSavedBack = RudevUrudev::s_IsBackZuvavir;
        RudevUrudev::s_IsBackZuvavir = false;

        // Devices registered earlier are closed first, so the manager holds just the two made
        // here.
        UDisplayDeviceManager::CloseDisplalyDevices();
        m_pMain = new MemoryDisplayDevice(0, W, H);
        m_pTouch = new MemoryDisplayDevice(1, TW, TH);
        UDisplayDeviceManager::SetDisplayDevice(m_pMain);
        UDisplayDeviceManager::SetDisplayDevice(m_pTouch);
        UGlobalSurface::IMG = Surface(m_pMain, kSeedImg, W, H);
        UGlobalSurface::ECG = Surface(m_pMain, kSeedEcg, W, H);
        UGlobalSurface::GUI = Surface(m_pMain, kSeedGui, W, H);
        UGlobalSurface::CURSOR = Surface(m_pMain, kSeedCursor, W, H);
        UGlobalSurface::TouchPad_BKG = Surface(m_pTouch, kSeedTpBkg, TW, TH);
        m_nTpLayer = Surface(m_pTouch, kSeedTpLayer, TW, TH);
        m_nTpTop = Surface(m_pTouch, kSeedTpTop, TW, TH);

        m_pScreen = std::make_unique<TestMainScreen>(static_cast<short>(W), static_cast<short>(H));
        m_pScreen->ResetId(0x1001001);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        UGraphObject* app = m_pScreen->GetAppLayer();
        Add(app, 2, 2, 20, 12, 0xFF3366CC, 0);
        Add(app, 10, 8, 30, 22, 0x80FF8800, 0);
        // Written unblended, the zero colour replaces what lies beneath it instead of leaving it
        // visible.
        Add(app, 14, 14, 36, 28, 0x00000000, 0);
        Add(app, 22, 3, 30, 9, 0xFF00FF00, 17);
        PaintView* imeBar = Add(app, 4, 16, 12, 27, 0xC0123456, 144);
        // The child lies at (6, 18) on the screen.
        Add(imeBar, 2, 2, 6, 9, 0xFFABCDEF, 5);
        m_pSysChild = Add(m_pScreen->GetSysLayer(), 26, 11, 32, 16, 0x40FFFFFF, kSysChildType, 0x1001011);
        // Image regions of the application: never shown, seen only by the mask.
        new PaintView(app, 0, 0, 0, 6, 5, 0xFFFFFFFF, 138);
        // Reaches to (45, 35), past the 40 by 30 screen, so the mask has to cope with a region
        // that overhangs.
        new PaintView(app, 0, 25, 20, 45, 35, 0xFFFFFFFF, 139);
        new PaintView(app, 0, 8, 10, 16, 14, 0xFFFFFFFF, 137);
    }

    void TearDown() override
    {
        // The screen goes first, while the devices and surfaces its layers were created with still
        // exist.
        m_pScreen.reset();
        UDisplayDeviceManager::CloseDisplalyDevices();
        UGlobalSurface::IMG = m_SavedSurfaces[0];
        UGlobalSurface::ECG = m_SavedSurfaces[1];
        UGlobalSurface::GUI = m_SavedSurfaces[2];
        UGlobalSurface::CURSOR = m_SavedSurfaces[3];
        UGlobalSurface::TouchPad_BKG = m_SavedSurfaces[4];
        RudevUrudev::s_IsBackZuvavir = m_bSavedBack;
        // The run mode is shared by all painters, so a mode left by a test would carry over into
        // the next.
        UPainter::SetRunMode(UPainter::PaintRunMode_Normal);
        m_Sizes.reset();
        MainTaskTest::TearDown();
    }

    static int Surface(MemoryDisplayDevice* device, int seed, int width, int height)
    {
        const int handle = device->CreateSurface(0, -1, -1);
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = PatternPixel(seed, x, y);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(device->LoadSurface(handle, reinterpret_cast<const int*>(pixels.data()), width, nullptr));
        device->InsertToActiveList(handle, -1);
        return handle;
    }

    // The parent holds the view; m_Views keeps plain pointers, which are valid only until the
    // screen is reset.
    PaintView* Add(UGraphObject* parent, int l, int t, int r, int b, uint32_t colour, int type, int id = 0)
    {
        auto* view = new PaintView(parent, id, l, t, r, b, colour, type);
        view->Show();
        m_Views.push_back(view);
        return view;
    }

    std::vector<int> Active(MemoryDisplayDevice* device) const
    {
        std::vector<int> list(static_cast<size_t>(device->GetActiveSurfaceCount()));
        device->GetActiveSurfaceList(list.data(), static_cast<int>(list.size()));
        return list;
    }

    int TotalPaints() const
    {
        size_t paints = 0;
        for (PaintView* view : m_Views)
            paints += view->modes.size();
        return static_cast<int>(paints);
    }

    ScopedClipRectPool m_Pool{8192};
    MemoryDisplayDevice* m_pMain = nullptr;
    MemoryDisplayDevice* m_pTouch = nullptr;
    int m_nTpLayer = -1;
    int m_nTpTop = -1;
    std::unique_ptr<TestMainScreen> m_pScreen;
    std::vector<PaintView*> m_Views;
    PaintView* m_pSysChild = nullptr;

private:
    // Optional so that the sizes change after the base set-up and return before the base teardown,
    // not with the fixture's own lifetime.
    std::optional<ScopedScreenSizes> m_Sizes;
    std::vector<int> m_SavedSurfaces;
    bool m_bSavedBack = false;
};
} // namespace capture_test
