#pragma once

#include "DXDirtyRect.h"
#include "UMutexLock.h"
#include "USpinLock.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class UAnimationSurface;
class UDisplaySurface;

// A display device: up to eight surfaces behind handles index x 8 to
// index x 8 + 7, and an active list that says which of them are shown, in
// drawing order (the first is drawn first, under the others). A concrete
// device derives from it, owns the 3-D device and the presentation, makes
// the surfaces (CreateSurface, through AddSurface) and composes them
// (RefreshDisplay, through LoadSurfaceDirtyRect and DrawSurface).
//
// Locks: mTableLock guards the slots, the free chain and the active list; a
// surface's mutex is only ever taken while holding it, never the other way
// round. mRectLock guards the display destination rectangle; the dirty flag
// and the sync counters are atomic; SurfaceLock lets a caller hold the
// active list steady while it walks it.
class ZUF_BASE_EXPORT UDisplayDevice
{
public:
    static constexpr int MAX_SURFACE_NR = 8;

    virtual bool LoadSurface(int handle, const int* pixels, int pitch, RECT* rect);
    virtual bool ClearSurface(int handle, RECT* rect);
    // Takes the surface's mutex and keeps it until UnlockSurface.
    virtual bool LockSurface(int handle, int*& pixels, int& pitch, RECT* rect, bool flag);
    virtual bool UnlockSurface(int handle, RECT* rect);
    virtual bool IsHandleActive(int handle);
    // Frees the sync buffer, not the surfaces: those are the concrete
    // device's to delete.
    virtual ~UDisplayDevice();
    virtual unsigned WindowWidth();
    virtual unsigned WindowHeight();
    virtual void ResetSize(int width, int height);
    // Composes and shows the active surfaces now.
    virtual void RefreshDisplay() = 0;
    // A new surface of the kind (width and height -1: the window's); its
    // handle, or -1.
    virtual int CreateSurface(int kind, int width, int height) = 0;
    virtual UAnimationSurface* CreateAnimationSurface(int width, int height, int withHandle, bool flag) = 0;
    virtual void DestroyAnimationSurface(UAnimationSurface* surface) = 0;
    virtual bool CreateImgbkSurface();
    virtual bool DestroyImgbkSurface();
    virtual void DestroySurface(int handle);
    virtual bool InsertToActiveList(int handle, int position);
    virtual bool RemoveFromActiveList(int handle);
    virtual void GetActiveSurfaceList(int* out, int max);
    virtual int GetActiveSurfaceCount();
    virtual bool SetDisplayRect(const RECT& source, const RECT& destination);
    virtual void SetDisplayDestRect(const RECT* rect);
    // Called after SetDisplayRect has handed the rectangles to the surfaces.
    virtual void DisplayRectChanged() = 0;
    // The previous value.
    virtual long SetDirty(long dirty);
    virtual void SetSyncSurface(int handle, const RECT& source, const RECT& destination, int param);
    virtual void ResetSyncSurface();
    virtual void SetSyncTimes(long times);
    // Copies the composed screen into pixels (window-width rows).
    virtual bool CaptureScreen(bool flag, int* pixels, int, int) = 0;
    virtual void SwapSurface(int a, int b);
    virtual void GetDisplayRect(RECT* rect);
    virtual bool SetSurfaceDestRect(int handle, const RECT& source, const RECT& destination);
    virtual int GetTotalSurfaceCount();
    virtual int GetSurfaceIndexInActiveList(int handle);
    virtual void SetActiveSurfaceList(const int* handles, int count);
    virtual bool IsRectValid(const RECT* rect);
    virtual bool IsHandleValid(int handle);
    virtual bool FillSurface(int handle, unsigned colour, RECT* rect);
    virtual void LockScreen(bool locked);
    virtual bool SaveSurface(int handle, int* pixels, int pitch, RECT* rect);

    UDisplaySurface* GetSurfacePtr(int handle);
    bool SetAllSurfaceDirty();
    void SurfaceLock();
    void SurfaceUnLock();
    void SetWaitVB(bool wait);
    void SetAniSurfaceUnderLayer(int layer);
    int GetDevIndex() const { return mDevIndex; }
    long IsDirty() const { return mDirty.load(); }
    int SyncSurface() const { return mSyncSurface; }
    int SyncTimes() const { return mSyncTimes.load(); }
    int SyncCountdown() const { return mSyncCountdown.load(); }

    UDisplayDevice(const UDisplayDevice&) = delete;
    UDisplayDevice& operator=(const UDisplayDevice&) = delete;

protected:
    explicit UDisplayDevice(int index);

    void InitHandleBuffer();
    int GetSurfaceIdx(int handle) const { return handle - mFirstHandle; }
    bool _setallsurfacedirty();

    // Takes the first free handle for the surface make returns (given that
    // handle); -1 when all handles are in use or make gives null.
    int AddSurface(const std::function<UDisplaySurface*(int handle)>& make);
    // The active surfaces in drawing order, read under the table lock.
    std::vector<UDisplaySurface*> ActiveSurfaces();
    // What a concrete device's RefreshDisplay calls on each surface.
    static bool LoadSurfaceDirtyRect(UDisplaySurface* surface, RECT* list, int& count);
    static int DrawSurface(UDisplaySurface* surface);

    UDisplaySurface* mSurfaces[MAX_SURFACE_NR] = {};
    UDisplaySurface* mActiveSurfaces[MAX_SURFACE_NR] = {};
    int mNextFree[MAX_SURFACE_NR] = {};
    int mActiveList[MAX_SURFACE_NR] = {};
    int mFreeHead = -1;
    int mTotalSurfaceCount = 0;
    int mActiveCount = 0;
    int mFirstHandle;
    int mEndHandle;
    int mSyncSurface = -1;
    RECT mSyncDestRect;
    RECT mSyncSrcRect;
    std::atomic<int> mSyncTimes{1};
    std::atomic<int> mSyncCountdown{0};
    std::vector<uint32_t> mSyncBuffer;
    int mSyncParam = -1;
    int mDevIndex;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    RECT mDisplayRect;
    RECT mDisplayDestRect;
    USpinLock mRectLock;
    USpinLock mTableLock;
    std::atomic<int32_t> mDirty{0};
    bool mScreenLocked = false;
    bool mWaitVB = false;
    int mAniSurfaceUnderLayer = 0;
    UMutexLock mSurfaceLock;

private:
    bool BeSurfaceActived(int handle);
    // Both under the table lock.
    void RebuildActiveSurfaces();
    bool RemoveFromActiveListLocked(int handle);
    // The surface of a valid handle, found under the table lock.
    UDisplaySurface* FindSurface(int handle);
};
