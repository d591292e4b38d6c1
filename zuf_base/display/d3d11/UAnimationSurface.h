#pragma once

#include "DXDirtyRect.h"
#include "USurfacePixels.h"
#include "ZufBaseExport.h"

#include <memory>

class ID3D11Device;
class ID3D11DeviceContext;
class ID3D11Texture2D;
class ID3D11ShaderResourceView;
class ID3D11Buffer;
class ID3D11BlendState;
class UDisplayDevice;
class UMutexLock;

// The lighter surface a concrete display device makes for the GUI
// toolkit's animations: a pixel buffer and its texture, drawn as a quad
// wherever SetDisplayRect puts it. Both rectangles start empty, so nothing
// is drawn before the first SetDisplayRect. It has no handle; the blend
// state is the device's to supply.
class ZUF_BASE_EXPORT UAnimationSurface
{
public:
    UAnimationSurface(const UAnimationSurface&) = delete;
    UAnimationSurface& operator=(const UAnimationSurface&) = delete;

    // Rectangles are checked against the texture; false for one that leaves
    // it (or null pixels for Load).
    bool Clear(RECT* rect);
    bool Fill(unsigned colour, RECT* rect);
    // Also marks the device dirty.
    bool Load(const int* pixels, int pitch, RECT* rect);
    // Both rectangles; null leaves that one as it is. Marks the device dirty.
    void SetDisplayRect(RECT* source, RECT* destination);

    bool Flag() const { return mFlag; }
    RECT DirtyRect() const;
    // The rectangles SetDisplayRect gave last.
    RECT SourceRect() const;
    RECT DestinationRect() const;

protected:
    // A texture size of -1 means the window's.
    UAnimationSurface(UDisplayDevice* device, int windowWidth, int windowHeight, int texWidth, int texHeight,
                      bool flag);
    ~UAnimationSurface();

    // Keeps the 3-D pointers and makes the texture.
    bool Create(ID3D11Device* device, ID3D11DeviceContext* context);
    // 0 (also when nothing is drawn), or E_FAIL without a 3-D device or when
    // the quad cannot be built.
    int Draw();
    bool FreeD3DSurface();
    // Uploads the dirty area and empties it.
    bool LoadDirtyRect();
    // The blend state to draw with (a reference is kept; null draws
    // without blending).
    void SetBlendState(ID3D11BlendState* state);

private:
    bool IsRectValid(const RECT* rect) const;
    void FreeD3DObjectsUnlocked();

    int mWindowWidth;
    int mWindowHeight;
    RECT mSrcRect;
    RECT mDestRect;
    bool mQuadDirty = true;
    UDisplayDevice* mDevice;
    ID3D11Device* mD3DDevice = nullptr;
    ID3D11DeviceContext* mD3DContext = nullptr;
    ID3D11BlendState* mBlendState = nullptr;
    ID3D11Texture2D* mTexture = nullptr;
    ID3D11ShaderResourceView* mShaderView = nullptr;
    ID3D11Buffer* mVertexBuffer = nullptr;
    USurfacePixels mPixels;
    std::unique_ptr<UMutexLock> mLock;
    bool mFlag;
};
