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

// One layer of a display device's screen behind a surface handle: a pixel
// buffer the software draws into, mirrored into a texture that the device
// draws as a quad mapping the source rectangle of the texture onto the
// destination rectangle of the window.
//
// The surface's mutex guards its pixels, rectangles and 3-D objects; Lock
// leaves it held until Unlock. A surface never takes a device lock: it only
// sets the device's atomic dirty flag. Rectangles are checked against the
// window by the device and then cut to the texture here.
class ZUF_BASE_EXPORT UDisplaySurface
{
    friend class UDisplayDevice;

public:
    virtual ~UDisplaySurface();

    UDisplaySurface(const UDisplaySurface&) = delete;
    UDisplaySurface& operator=(const UDisplaySurface&) = delete;

    // Takes the mutex and points pixels at the first pixel of rect (null:
    // the buffer), rows pitch pixels apart (the texture width). False, the
    // mutex not kept, for a rectangle not wholly inside the texture.
    virtual bool Lock(int*& pixels, int& pitch, RECT* rect, bool);
    // Marks rect (null: everything) dirty and releases the mutex.
    virtual bool Unlock(RECT* const& rect);
    // Copies rect (null: the whole buffer) into pixels, rows pitch apart;
    // with blend each pixel is put over what pixels holds (see
    // USurfaceBlend).
    virtual bool GetSurfaceData(int* pixels, int pitch, const RECT* rect, bool blend);

    void SetTransparent(bool transparent);
    bool IsTransparent() const;
    void GetSurfaceSize(int& width, int& height) const;
    int Handle() const { return mHandle; }
    RECT DirtyRect() const;
    RECT SourceRect() const;
    RECT DestinationRect() const;
    bool IsNormalSurface() const;

protected:
    // A texture size of -1 means the window's.
    UDisplaySurface(int windowWidth, int windowHeight, int handle, int texWidth = -1, int texHeight = -1);

    bool Create(ID3D11Device* device, ID3D11DeviceContext* context);
    bool FreeD3DSurface();
    bool IsRectValid(const RECT* rect) const;

private:
    virtual bool Load(const int* pixels, int pitch, RECT* rect);
    virtual bool Clear(RECT* rect);
    virtual bool Save(int* pixels, int pitch, RECT* rect);
    virtual bool Fill(unsigned colour, RECT* rect);
    // Uploads the dirty area and appends it (or, when only the quad moved,
    // the destination rectangle) to list; the dirty area becomes empty.
    virtual bool LoadDirtyRect(RECT* list, int& count);
    // Draws the quad onto the device's render target: 0, or E_FAIL without
    // a 3-D device or when the quad cannot be built.
    virtual int Draw();
    virtual void PreGetSurfaceData();
    virtual void PostGetSurfaceData();
    virtual void SetSurfaceDisplayRect(const RECT& source, const RECT& destination);

    void FreeD3DObjectsUnlocked();
    void SetDeviceDirty() const;

    USurfacePixels mPixels;
    int mHandle;
    int mWindowWidth;
    int mWindowHeight;
    std::unique_ptr<UMutexLock> mLock;
    bool mTransparent = false;
    ID3D11Device* mD3DDevice = nullptr;
    ID3D11DeviceContext* mD3DContext = nullptr;
    ID3D11BlendState* mBlendState = nullptr;
    bool mQuadDirty = true;
    RECT mSrcRect;
    RECT mDestRect;
    ID3D11Texture2D* mTexture = nullptr;
    ID3D11ShaderResourceView* mShaderView = nullptr;
    ID3D11Buffer* mVertexBuffer = nullptr;
};
