#include "UDisplaySurface.h"

#include "D3D11Interfaces.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"
#include "USurfaceD3D.h"

namespace
{
int SizeOr(int size, int window)
{
    return size == -1 ? window : size;
}
} // namespace

UDisplaySurface::UDisplaySurface(int windowWidth, int windowHeight, int handle, int texWidth, int texHeight)
    : mPixels(SizeOr(texWidth, windowWidth), SizeOr(texHeight, windowHeight)), mHandle(handle),
      mWindowWidth(windowWidth), mWindowHeight(windowHeight), mLock(std::make_unique<UMutexLock>()),
      mSrcRect{0, 0, mPixels.Width(), mPixels.Height()}, mDestRect{0, 0, mPixels.Width(), mPixels.Height()}
{
}

UDisplaySurface::~UDisplaySurface()
{
    UScopedLocker guard(mLock.get());
    FreeD3DObjectsUnlocked();
}

bool UDisplaySurface::Create(ID3D11Device* device, ID3D11DeviceContext* context)
{
    UScopedLocker guard(mLock.get());
    // A second Create (after a lost device) replaces what the first made.
    FreeD3DObjectsUnlocked();
    mD3DDevice = device;
    mD3DContext = context;
    USurfaceD3D::CreateTexture(device, context, mPixels, mTexture, mShaderView);
    if (USurfaceD3D::BuildQuad(device, context, mVertexBuffer, mWindowWidth, mWindowHeight, mPixels.Width(),
                               mPixels.Height(), mSrcRect, mDestRect))
        mQuadDirty = false;
    mBlendState = USurfaceD3D::CreateAlphaBlendState(device, mTransparent);
    return true;
}

bool UDisplaySurface::FreeD3DSurface()
{
    UScopedLocker guard(mLock.get());
    FreeD3DObjectsUnlocked();
    return true;
}

void UDisplaySurface::FreeD3DObjectsUnlocked()
{
    USurfaceD3D::Release(mTexture);
    USurfaceD3D::Release(mShaderView);
    USurfaceD3D::Release(mVertexBuffer);
    USurfaceD3D::Release(mBlendState);
    mQuadDirty = true;
}

bool UDisplaySurface::IsRectValid(const RECT* rect) const
{
    return rect == nullptr || (0 <= rect->left && rect->left < rect->right && rect->right <= mWindowWidth &&
                               0 <= rect->top && rect->top < rect->bottom && rect->bottom <= mWindowHeight);
}

bool UDisplaySurface::IsNormalSurface() const
{
    UScopedLocker guard(mLock.get());
    return mWindowWidth == mPixels.Width() && mWindowHeight == mPixels.Height() && mSrcRect.left == 0 &&
           mSrcRect.top == 0 && mDestRect.left == 0 && mDestRect.top == 0;
}

void UDisplaySurface::GetSurfaceSize(int& width, int& height) const
{
    width = mPixels.Width();
    height = mPixels.Height();
}

RECT UDisplaySurface::DirtyRect() const
{
    UScopedLocker guard(mLock.get());
    return mPixels.DirtyRect();
}

RECT UDisplaySurface::SourceRect() const
{
    UScopedLocker guard(mLock.get());
    return mSrcRect;
}

RECT UDisplaySurface::DestinationRect() const
{
    UScopedLocker guard(mLock.get());
    return mDestRect;
}

bool UDisplaySurface::IsTransparent() const
{
    UScopedLocker guard(mLock.get());
    return mTransparent;
}

bool UDisplaySurface::Lock(int*& pixels, int& pitch, RECT* rect, bool)
{
    mLock->Lock();
    // The caller writes the whole rectangle from the pointer on: a part of
    // it outside the texture would land beyond the buffer.
    if (!mPixels.Holds(rect))
    {
        mLock->Unlock();
        pixels = nullptr;
        return false;
    }
    const size_t first = rect != nullptr ? static_cast<size_t>(rect->top) * mPixels.Width() + rect->left : 0;
    pixels = reinterpret_cast<int*>(mPixels.Data() + first);
    pitch = mPixels.Width();
    return true;
}

bool UDisplaySurface::Unlock(RECT* const& rect)
{
    mPixels.MarkDirty(rect);
    mLock->Unlock();
    return true;
}

bool UDisplaySurface::GetSurfaceData(int* pixels, int pitch, const RECT* rect, bool blend)
{
    if (pixels == nullptr)
        return false;
    UScopedLocker guard(mLock.get());
    mPixels.Read(reinterpret_cast<uint32_t*>(pixels), pitch, rect, blend);
    return true;
}

bool UDisplaySurface::Load(const int* pixels, int pitch, RECT* rect)
{
    if (pixels == nullptr)
        return false;
    UScopedLocker guard(mLock.get());
    mPixels.Load(reinterpret_cast<const uint32_t*>(pixels), pitch, rect);
    return true;
}

bool UDisplaySurface::Clear(RECT* rect)
{
    return Fill(0u, rect);
}

bool UDisplaySurface::Fill(unsigned colour, RECT* rect)
{
    UScopedLocker guard(mLock.get());
    mPixels.Fill(colour, rect);
    return true;
}

bool UDisplaySurface::Save(int* pixels, int pitch, RECT* rect)
{
    return GetSurfaceData(pixels, pitch, rect, false);
}

void UDisplaySurface::PreGetSurfaceData()
{
    UScopedLocker guard(mLock.get());
    mPixels.MarkDirty(nullptr);
}

void UDisplaySurface::PostGetSurfaceData() {}

bool UDisplaySurface::LoadDirtyRect(RECT* list, int& count)
{
    UScopedLocker guard(mLock.get());
    const RECT dirty = mPixels.DirtyRect();
    if (DXIsRectDirty(&dirty))
    {
        USurfaceD3D::UploadDirty(mD3DContext, mTexture, mPixels);
        if (list != nullptr)
            list[count++] = dirty;
    }
    else if (mQuadDirty && DXIsRectDirty(&mDestRect) && list != nullptr)
    {
        list[count++] = mDestRect;
    }
    mPixels.ClearDirty();
    return true;
}

int UDisplaySurface::Draw()
{
    UScopedLocker guard(mLock.get());
    if (mD3DDevice == nullptr || mD3DContext == nullptr)
        return E_FAIL;
    if (!USurfaceD3D::DestinationInWindow(mDestRect, mWindowWidth, mWindowHeight))
        return S_OK;
    if (mTexture == nullptr || mShaderView == nullptr)
        return S_OK;
    const int tw = mPixels.Width();
    const int th = mPixels.Height();
    if (mSrcRect.left > tw || mSrcRect.right > tw || mSrcRect.top > th || mSrcRect.bottom > th)
        return S_OK;
    if (mQuadDirty)
    {
        if (!USurfaceD3D::BuildQuad(mD3DDevice, mD3DContext, mVertexBuffer, mWindowWidth, mWindowHeight, tw, th,
                                    mSrcRect, mDestRect))
            return E_FAIL;
        mQuadDirty = false;
    }
    USurfaceD3D::DrawQuad(mD3DContext, mVertexBuffer, mShaderView, mBlendState);
    return S_OK;
}

void UDisplaySurface::SetSurfaceDisplayRect(const RECT& source, const RECT& destination)
{
    {
        UScopedLocker guard(mLock.get());
        mSrcRect = source;
        mDestRect = destination;
        mQuadDirty = true;
    }
    SetDeviceDirty();
}

void UDisplaySurface::SetTransparent(bool transparent)
{
    UScopedLocker guard(mLock.get());
    mTransparent = transparent;
    if (mD3DDevice == nullptr)
        return;
    USurfaceD3D::Release(mBlendState);
    mBlendState = USurfaceD3D::CreateAlphaBlendState(mD3DDevice, mTransparent);
}

void UDisplaySurface::SetDeviceDirty() const
{
    if (UDisplayDevice* device = UDisplayDeviceManager::GetDeviceFromSurfaceHandle(mHandle))
        device->SetDirty(1);
}
