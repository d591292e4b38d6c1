#include "UAnimationSurface.h"

#include "D3D11Interfaces.h"
#include "UDisplayDevice.h"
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

UAnimationSurface::UAnimationSurface(UDisplayDevice* device, int windowWidth, int windowHeight, int texWidth,
                                     int texHeight, bool flag)
    : mWindowWidth(windowWidth), mWindowHeight(windowHeight), mDevice(device),
      mPixels(SizeOr(texWidth, windowWidth), SizeOr(texHeight, windowHeight)),
      mLock(std::make_unique<UMutexLock>()), mFlag(flag)
{
    DXClearDirtyRect(&mSrcRect);
    DXClearDirtyRect(&mDestRect);
}

UAnimationSurface::~UAnimationSurface()
{
    {
        UScopedLocker guard(mLock.get());
        FreeD3DObjectsUnlocked();
    }
    // What it showed must go from the screen.
    if (mDevice != nullptr)
        mDevice->SetDirty(1);
}

void UAnimationSurface::FreeD3DObjectsUnlocked()
{
    USurfaceD3D::Release(mTexture);
    USurfaceD3D::Release(mVertexBuffer);
    USurfaceD3D::Release(mShaderView);
    USurfaceD3D::Release(mBlendState);
    mQuadDirty = true;
}

bool UAnimationSurface::IsRectValid(const RECT* rect) const
{
    return rect == nullptr || (0 <= rect->left && rect->left < rect->right && rect->right <= mPixels.Width() &&
                               0 <= rect->top && rect->top < rect->bottom && rect->bottom <= mPixels.Height());
}

RECT UAnimationSurface::DirtyRect() const
{
    UScopedLocker guard(mLock.get());
    return mPixels.DirtyRect();
}

RECT UAnimationSurface::SourceRect() const
{
    UScopedLocker guard(mLock.get());
    return mSrcRect;
}

RECT UAnimationSurface::DestinationRect() const
{
    UScopedLocker guard(mLock.get());
    return mDestRect;
}

bool UAnimationSurface::Clear(RECT* rect)
{
    return Fill(0u, rect);
}

bool UAnimationSurface::Fill(unsigned colour, RECT* rect)
{
    if (!IsRectValid(rect))
        return false;
    UScopedLocker guard(mLock.get());
    mPixels.Fill(colour, rect);
    return true;
}

bool UAnimationSurface::Load(const int* pixels, int pitch, RECT* rect)
{
    if (pixels == nullptr || !IsRectValid(rect))
        return false;
    {
        UScopedLocker guard(mLock.get());
        mPixels.Load(reinterpret_cast<const uint32_t*>(pixels), pitch, rect);
    }
    if (mDevice != nullptr)
        mDevice->SetDirty(1);
    return true;
}

void UAnimationSurface::SetDisplayRect(RECT* source, RECT* destination)
{
    {
        UScopedLocker guard(mLock.get());
        if (source != nullptr)
            mSrcRect = *source;
        if (destination != nullptr)
            mDestRect = *destination;
        mQuadDirty = true;
    }
    if (mDevice != nullptr)
        mDevice->SetDirty(1);
}

bool UAnimationSurface::Create(ID3D11Device* device, ID3D11DeviceContext* context)
{
    UScopedLocker guard(mLock.get());
    USurfaceD3D::Release(mTexture);
    USurfaceD3D::Release(mShaderView);
    mD3DDevice = device;
    mD3DContext = context;
    USurfaceD3D::CreateTexture(device, context, mPixels, mTexture, mShaderView);
    return true;
}

bool UAnimationSurface::FreeD3DSurface()
{
    UScopedLocker guard(mLock.get());
    FreeD3DObjectsUnlocked();
    return true;
}

void UAnimationSurface::SetBlendState(ID3D11BlendState* state)
{
    UScopedLocker guard(mLock.get());
    if (state != nullptr)
        state->AddRef();
    USurfaceD3D::Release(mBlendState);
    mBlendState = state;
}

bool UAnimationSurface::LoadDirtyRect()
{
    UScopedLocker guard(mLock.get());
    USurfaceD3D::UploadDirty(mD3DContext, mTexture, mPixels);
    mPixels.ClearDirty();
    return true;
}

int UAnimationSurface::Draw()
{
    UScopedLocker guard(mLock.get());
    if (mD3DDevice == nullptr || mD3DContext == nullptr)
        return E_FAIL;
    if (!USurfaceD3D::DestinationInWindow(mDestRect, mWindowWidth, mWindowHeight) || mShaderView == nullptr)
        return S_OK;
    if (mQuadDirty)
    {
        if (!USurfaceD3D::BuildQuad(mD3DDevice, mD3DContext, mVertexBuffer, mWindowWidth, mWindowHeight,
                                    mPixels.Width(), mPixels.Height(), mSrcRect, mDestRect))
            return E_FAIL;
        mQuadDirty = false;
    }
    USurfaceD3D::DrawQuad(mD3DContext, mVertexBuffer, mShaderView, mBlendState);
    return S_OK;
}
