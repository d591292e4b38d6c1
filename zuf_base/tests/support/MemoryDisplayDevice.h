/*
 * Surfaces and animations share one in-memory device and context, made in the constructor and
 * released last in the destructor. Ordinary surfaces are registered with the base class by handle,
 * while animations are owned by a list here. A refresh uploads and draws both kinds; a capture
 * reads the active surfaces alone, without the render target. Counters and last results stay
 * public for tests to check.
 */
#pragma once

// A display device for tests: it composes its active surfaces through the
// memory 3-D layer onto a render target in memory, and captures the screen
// by reading the surfaces out with blending, as a concrete device does.

#include "D3D11MemoryDevice.h"
#include "UAnimationSurface.h"
#include "UDisplayDevice.h"
#include "UDisplaySurface.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The using lines make these base members callable from tests, whatever their access in the base
// class.
class MemorySurface : public UDisplaySurface
{
public:
    MemorySurface(int windowWidth, int windowHeight, int handle, int texWidth, int texHeight)
        : UDisplaySurface(windowWidth, windowHeight, handle, texWidth, texHeight)
    {
    }
    using UDisplaySurface::Create;
    using UDisplaySurface::FreeD3DSurface;
    using UDisplaySurface::IsRectValid;
};

class MemoryAnimationSurface : public UAnimationSurface
{
public:
    MemoryAnimationSurface(UDisplayDevice* device, int windowWidth, int windowHeight, int texWidth, int texHeight,
                           bool flag)
        : UAnimationSurface(device, windowWidth, windowHeight, texWidth, texHeight, flag)
    {
    }
    // Public, so that the device, which keeps its animations under this type, can delete them.
    ~MemoryAnimationSurface() = default;
    using UAnimationSurface::Create;
    using UAnimationSurface::Draw;
    using UAnimationSurface::FreeD3DSurface;
    using UAnimationSurface::LoadDirtyRect;
    using UAnimationSurface::SetBlendState;
};

class MemoryDisplayDevice : public UDisplayDevice
{
public:
    MemoryDisplayDevice(int index, int width, int height) : UDisplayDevice(index)
    {
        ResetSize(width, height);
        d3d11mem::CreateMemoryDevice(static_cast<UINT>(width), static_cast<UINT>(height), &mDevice, &mContext);
    }
    ~MemoryDisplayDevice() override
    {
        // Surfaces and animations were created on the device and context, so they go before those
        // are released. The end handle is not included.
        for (int handle = mFirstHandle; handle < mEndHandle; ++handle)
            DestroySurface(handle);
        for (MemoryAnimationSurface* surface : mAnimations)
            delete surface;
        mContext->Release();
        mDevice->Release();
    }

    int CreateSurface(int kind, int width, int height) override
    {
        // AddSurface supplies the handle the new surface is built with; the kind is ignored, so
        // each surface made here is a MemorySurface.
        return AddSurface([&](int handle) {
            auto* surface = new MemorySurface(static_cast<int>(mWidth), static_cast<int>(mHeight), handle, width,
                                              height);
            surface->Create(mDevice, mContext);
            return surface;
        });
    }

    UAnimationSurface* CreateAnimationSurface(int width, int height, int, bool flag) override
    {
        auto* surface =
            new MemoryAnimationSurface(this, static_cast<int>(mWidth), static_cast<int>(mHeight), width, height, flag);
        surface->Create(mDevice, mContext);
        mAnimations.push_back(surface);
        return surface;
    }

    void DestroyAnimationSurface(UAnimationSurface* surface) override
    {
        // A pointer not in the list, null included, is ignored.
        auto at = std::find(mAnimations.begin(), mAnimations.end(), surface);
        if (at == mAnimations.end())
            return;
        delete *at;
        mAnimations.erase(at);
    }

    // Uploads what changed, then draws every active surface in list order
    // and the animations over them onto a cleared render target.
    void RefreshDisplay() override
    {
        ++mRefreshes;
        // Done before the uploads, so a dirty value set while the refresh runs is not overwritten
        // at its end.
        SetDirty(0);
        std::vector<UDisplaySurface*> active = ActiveSurfaces();
        RECT list[MAX_SURFACE_NR];
        int count = 0;
        // All calls share one list and count, so mLastDirty covers the whole refresh and not just
        // one surface.
        for (UDisplaySurface* surface : active)
            LoadSurfaceDirtyRect(surface, list, count);
        mLastDirty.assign(list, list + count);
        mContext->ClearRenderTarget(0);
        // Each draw overwrites mLastDraw: it ends as the result of the last active surface, and
        // keeps its old value when none is active.
        for (UDisplaySurface* surface : active)
            mLastDraw = DrawSurface(surface);
        // Drawn in order of creation, so a later animation lies over an earlier one.
        for (MemoryAnimationSurface* surface : mAnimations)
        {
            surface->LoadDirtyRect();
            surface->Draw();
        }
        mContext->ClearState();
    }

    void DisplayRectChanged() override { ++mDisplayRectChanges; }

    // The active surfaces put over a zero screen, each at (0, 0).
    bool CaptureScreen(bool, int* pixels, int, int) override
    {
        if (pixels == nullptr)
            return false;
        // The size arguments are ignored: pixels must hold mWidth * mHeight ints, so a 640 by 480
        // device needs 307200.
        std::memset(pixels, 0, sizeof(int) * mWidth * mHeight);
        SurfaceLock();
        for (UDisplaySurface* surface : ActiveSurfaces())
            surface->GetSurfaceData(pixels, static_cast<int>(mWidth), nullptr, true);
        SurfaceUnLock();
        return true;
    }

    d3d11mem::MemoryDevice* Device() { return mDevice; }
    d3d11mem::MemoryContext* Context() { return mContext; }
    // The cast relies on CreateSurface having made the surface.
    MemorySurface* Surface(int handle) { return static_cast<MemorySurface*>(GetSurfacePtr(handle)); }

    int mRefreshes = 0;
    int mDisplayRectChanges = 0;
    int mLastDraw = 0;
    std::vector<RECT> mLastDirty;

private:
    d3d11mem::MemoryDevice* mDevice = nullptr;
    d3d11mem::MemoryContext* mContext = nullptr;
    std::vector<MemoryAnimationSurface*> mAnimations;
};
