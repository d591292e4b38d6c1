#include "UDisplayDevice.h"

#include "UDisplaySurface.h"
#include "UGlobalSurface.h"
#include "UScopedLocker.h"

#include <algorithm>

UDisplayDevice::UDisplayDevice(int index)
    : mFirstHandle(index * MAX_SURFACE_NR), mEndHandle(index * MAX_SURFACE_NR + MAX_SURFACE_NR), mDevIndex(index)
{
    DXClearDirtyRect(&mSyncDestRect);
    DXClearDirtyRect(&mSyncSrcRect);
    DXClearDirtyRect(&mDisplayRect);
    DXClearDirtyRect(&mDisplayDestRect);
    InitHandleBuffer();
}

UDisplayDevice::~UDisplayDevice() = default;

void UDisplayDevice::InitHandleBuffer()
{
    for (int i = 0; i < MAX_SURFACE_NR; ++i)
    {
        mSurfaces[i] = nullptr;
        mActiveSurfaces[i] = nullptr;
        mNextFree[i] = i + 1 < MAX_SURFACE_NR ? mFirstHandle + i + 1 : -1;
        mActiveList[i] = -1;
    }
    mFreeHead = mFirstHandle;
    mTotalSurfaceCount = 0;
    mActiveCount = 0;
}

bool UDisplayDevice::IsHandleValid(int handle)
{
    return mFirstHandle <= handle && handle < mEndHandle && mSurfaces[GetSurfaceIdx(handle)] != nullptr;
}

bool UDisplayDevice::IsHandleActive(int handle)
{
    UScopedLocker guard(&mTableLock);
    return std::find(mActiveList, mActiveList + mActiveCount, handle) != mActiveList + mActiveCount;
}

UDisplaySurface* UDisplayDevice::GetSurfacePtr(int handle)
{
    return IsHandleValid(handle) ? mSurfaces[GetSurfaceIdx(handle)] : nullptr;
}

UDisplaySurface* UDisplayDevice::FindSurface(int handle)
{
    UScopedLocker guard(&mTableLock);
    return GetSurfacePtr(handle);
}

bool UDisplayDevice::IsRectValid(const RECT* rect)
{
    const auto w = static_cast<int64_t>(mWidth);
    const auto h = static_cast<int64_t>(mHeight);
    return rect == nullptr ||
           (0 <= rect->left && rect->left < rect->right && rect->right <= w && 0 <= rect->top &&
            rect->top < rect->bottom && rect->bottom <= h);
}

bool UDisplayDevice::LoadSurface(int handle, const int* pixels, int pitch, RECT* rect)
{
    if (!IsRectValid(rect))
        return false;
    UDisplaySurface* surface = FindSurface(handle);
    if (surface == nullptr)
        return false;
    const bool loaded = surface->Load(pixels, pitch, rect);
    SetDirty(1);
    return loaded;
}

bool UDisplayDevice::ClearSurface(int handle, RECT* rect)
{
    UDisplaySurface* surface = FindSurface(handle);
    if (surface == nullptr)
        return false;
    const bool cleared = IsRectValid(rect) && surface->Clear(rect);
    SetDirty(1);
    return cleared;
}

bool UDisplayDevice::FillSurface(int handle, unsigned colour, RECT* rect)
{
    UDisplaySurface* surface = FindSurface(handle);
    if (surface == nullptr)
        return false;
    const bool filled = IsRectValid(rect) && surface->Fill(colour, rect);
    SetDirty(1);
    return filled;
}

bool UDisplayDevice::SaveSurface(int handle, int* pixels, int pitch, RECT* rect)
{
    if (!IsRectValid(rect))
        return false;
    UDisplaySurface* surface = FindSurface(handle);
    return surface != nullptr && surface->Save(pixels, pitch, rect);
}

bool UDisplayDevice::LockSurface(int handle, int*& pixels, int& pitch, RECT* rect, bool flag)
{
    if (!IsRectValid(rect))
        return false;
    UScopedLocker guard(&mTableLock);
    UDisplaySurface* surface = GetSurfacePtr(handle);
    return surface != nullptr && surface->Lock(pixels, pitch, rect, flag);
}

bool UDisplayDevice::UnlockSurface(int handle, RECT* rect)
{
    if (!IsRectValid(rect))
        return false;
    UDisplaySurface* surface = FindSurface(handle);
    if (surface == nullptr)
        return false;
    surface->Unlock(rect);
    SetDirty(1);
    return true;
}

int UDisplayDevice::AddSurface(const std::function<UDisplaySurface*(int handle)>& make)
{
    UScopedLocker guard(&mTableLock);
    const int handle = mFreeHead;
    if (handle < 0)
        return -1;
    UDisplaySurface* surface = make(handle);
    if (surface == nullptr)
        return -1;
    const int slot = GetSurfaceIdx(handle);
    mSurfaces[slot] = surface;
    mFreeHead = mNextFree[slot];
    mNextFree[slot] = -1;
    ++mTotalSurfaceCount;
    return handle;
}

void UDisplayDevice::DestroySurface(int handle)
{
    UScopedLocker guard(&mTableLock);
    if (!IsHandleValid(handle))
        return;
    RemoveFromActiveListLocked(handle);
    const int slot = GetSurfaceIdx(handle);
    delete mSurfaces[slot];
    mSurfaces[slot] = nullptr;
    // The freed handle is the next one handed out.
    mNextFree[slot] = mFreeHead;
    mFreeHead = handle;
    --mTotalSurfaceCount;
    if (handle == mSyncSurface)
        mSyncSurface = -1;
}

void UDisplayDevice::RebuildActiveSurfaces()
{
    for (int i = 0; i < MAX_SURFACE_NR; ++i)
        mActiveSurfaces[i] = i < mActiveCount ? GetSurfacePtr(mActiveList[i]) : nullptr;
}

bool UDisplayDevice::InsertToActiveList(int handle, int position)
{
    UScopedLocker guard(&mTableLock);
    if (mActiveCount >= MAX_SURFACE_NR || !IsHandleValid(handle))
        return false;
    if (position < 0 || position >= mActiveCount)
        position = mActiveCount;
    std::copy_backward(mActiveList + position, mActiveList + mActiveCount, mActiveList + mActiveCount + 1);
    mActiveList[position] = handle;
    ++mActiveCount;
    RebuildActiveSurfaces();
    return true;
}

bool UDisplayDevice::RemoveFromActiveListLocked(int handle)
{
    int* end = mActiveList + mActiveCount;
    int* at = std::find(mActiveList, end, handle);
    if (at == end)
        return false;
    std::copy(at + 1, end, at);
    mActiveList[--mActiveCount] = -1;
    RebuildActiveSurfaces();
    return true;
}

bool UDisplayDevice::RemoveFromActiveList(int handle)
{
    UScopedLocker guard(&mTableLock);
    return IsHandleValid(handle) && RemoveFromActiveListLocked(handle);
}

void UDisplayDevice::SetActiveSurfaceList(const int* handles, int count)
{
    UScopedLocker guard(&mTableLock);
    const int oldCount = mActiveCount;
    int kept = 0;
    for (int i = 0; handles != nullptr && i < count && kept < MAX_SURFACE_NR; ++i)
        // An invalid handle would leave a hole the composer trips over.
        if (IsHandleValid(handles[i]))
            mActiveList[kept++] = handles[i];
    for (int i = kept; i < oldCount; ++i)
        mActiveList[i] = -1;
    mActiveCount = kept;
    RebuildActiveSurfaces();
}

void UDisplayDevice::GetActiveSurfaceList(int* out, int max)
{
    UScopedLocker guard(&mTableLock);
    if (out != nullptr)
        std::copy(mActiveList, mActiveList + std::clamp(max, 0, mActiveCount), out);
}

int UDisplayDevice::GetActiveSurfaceCount()
{
    return mActiveCount;
}

int UDisplayDevice::GetTotalSurfaceCount()
{
    return mTotalSurfaceCount;
}

int UDisplayDevice::GetSurfaceIndexInActiveList(int handle)
{
    UScopedLocker guard(&mTableLock);
    if (!IsHandleValid(handle))
        return -1;
    const int* at = std::find(mActiveList, mActiveList + mActiveCount, handle);
    return at == mActiveList + mActiveCount ? -1 : static_cast<int>(at - mActiveList);
}

bool UDisplayDevice::BeSurfaceActived(int handle)
{
    return mActiveCount > 0 && IsHandleValid(handle) &&
           std::find(mActiveList, mActiveList + mActiveCount, handle) != mActiveList + mActiveCount;
}

void UDisplayDevice::SwapSurface(int a, int b)
{
    UScopedLocker guard(&mTableLock);
    if (!IsHandleValid(a) || !IsHandleValid(b))
        return;
    std::swap(mSurfaces[GetSurfaceIdx(a)], mSurfaces[GetSurfaceIdx(b)]);
    RebuildActiveSurfaces();
}

std::vector<UDisplaySurface*> UDisplayDevice::ActiveSurfaces()
{
    UScopedLocker guard(&mTableLock);
    return std::vector<UDisplaySurface*>(mActiveSurfaces, mActiveSurfaces + mActiveCount);
}

bool UDisplayDevice::SetDisplayRect(const RECT& source, const RECT& destination)
{
    if (!IsRectValid(&source))
        return false;
    {
        UScopedLocker guard(&mTableLock);
        mDisplayRect = source;
        for (int i = 0; i < mActiveCount; ++i)
            mActiveSurfaces[i]->SetSurfaceDisplayRect(source, destination);
    }
    DisplayRectChanged();
    return true;
}

bool UDisplayDevice::SetSurfaceDestRect(int handle, const RECT& source, const RECT& destination)
{
    if (!IsRectValid(&source))
        return false;
    UScopedLocker guard(&mTableLock);
    UDisplaySurface* surface = GetSurfacePtr(handle);
    if (surface == nullptr)
        return false;
    surface->SetSurfaceDisplayRect(source, destination);
    return true;
}

void UDisplayDevice::SetDisplayDestRect(const RECT* rect)
{
    UScopedLocker guard(&mRectLock);
    if (rect != nullptr)
        mDisplayDestRect = *rect;
    else
        DXClearDirtyRect(&mDisplayDestRect);
}

void UDisplayDevice::GetDisplayRect(RECT* rect)
{
    if (rect != nullptr)
        *rect = mDisplayRect;
}

void UDisplayDevice::SetSyncSurface(int handle, const RECT& source, const RECT& destination, int param)
{
    {
        UScopedLocker guard(&mTableLock);
        mSyncSurface = handle;
        mSyncSrcRect = source;
        mSyncDestRect = destination;
        mSyncParam = param;
        const int64_t w = std::max<int64_t>(int64_t{destination.right} - destination.left, 0);
        const int64_t h = std::max<int64_t>(int64_t{destination.bottom} - destination.top, 0);
        mSyncBuffer.assign(static_cast<size_t>(w * h), 0u);
        for (int i = 0; i < mActiveCount; ++i)
            mActiveSurfaces[i]->PreGetSurfaceData();
    }
    SetDirty(1);
}

void UDisplayDevice::ResetSyncSurface()
{
    UScopedLocker guard(&mTableLock);
    std::vector<uint32_t>().swap(mSyncBuffer);
    for (int i = 0; i < mActiveCount; ++i)
        mActiveSurfaces[i]->PostGetSurfaceData();
    mSyncSurface = -1;
}

void UDisplayDevice::SetSyncTimes(long times)
{
    mSyncTimes = static_cast<int>(times);
    mSyncCountdown = static_cast<int>(times - 1);
}

long UDisplayDevice::SetDirty(long dirty)
{
    return mDirty.exchange(static_cast<int32_t>(dirty));
}

bool UDisplayDevice::_setallsurfacedirty()
{
    for (int i = 0; i < mActiveCount; ++i)
        mActiveSurfaces[i]->PreGetSurfaceData();
    mDirty = 1;
    return true;
}

bool UDisplayDevice::SetAllSurfaceDirty()
{
    UScopedLocker guard(&mTableLock);
    return _setallsurfacedirty();
}

bool UDisplayDevice::CreateImgbkSurface()
{
    if (UGlobalSurface::IMG_BK != -1)
        return true;
    const int handle = CreateSurface(1, -1, -1);
    if (handle == -1)
        return false;
    if (!InsertToActiveList(handle, 1))
    {
        DestroySurface(handle);
        return false;
    }
    UGlobalSurface::IMG_BK = handle;
    return true;
}

bool UDisplayDevice::DestroyImgbkSurface()
{
    if (UGlobalSurface::IMG_BK != -1)
    {
        DestroySurface(UGlobalSurface::IMG_BK);
        UGlobalSurface::IMG_BK = -1;
    }
    return true;
}

void UDisplayDevice::SurfaceLock()
{
    mSurfaceLock.Lock();
}

void UDisplayDevice::SurfaceUnLock()
{
    mSurfaceLock.Unlock();
}

void UDisplayDevice::LockScreen(bool locked)
{
    mScreenLocked = locked;
}

void UDisplayDevice::SetWaitVB(bool wait)
{
    mWaitVB = wait;
}

void UDisplayDevice::SetAniSurfaceUnderLayer(int layer)
{
    mAniSurfaceUnderLayer = layer;
}

void UDisplayDevice::ResetSize(int width, int height)
{
    mWidth = static_cast<uint32_t>(std::max(width, 0));
    mHeight = static_cast<uint32_t>(std::max(height, 0));
}

unsigned UDisplayDevice::WindowWidth()
{
    return mWidth;
}

unsigned UDisplayDevice::WindowHeight()
{
    return mHeight;
}

bool UDisplayDevice::LoadSurfaceDirtyRect(UDisplaySurface* surface, RECT* list, int& count)
{
    return surface != nullptr && surface->LoadDirtyRect(list, count);
}

int UDisplayDevice::DrawSurface(UDisplaySurface* surface)
{
    return surface != nullptr ? surface->Draw() : -1;
}
