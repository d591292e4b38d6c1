#pragma once

#include "DXDirtyRect.h"
#include "ZufBaseExport.h"

#include <cstdint>

class ID3D11Device;
class ID3D11DeviceContext;
class ID3D11Texture2D;
class ID3D11ShaderResourceView;
class ID3D11Buffer;
class ID3D11BlendState;
class ID3D11Unknown;
class USurfacePixels;

// The 3-D work both kinds of surface share: the texture that mirrors the
// pixel buffer, the quad that maps part of it into the window, uploads of
// the dirty area and the draw. Failures of the 3-D layer go to the display
// error log; the caller goes on without the object that failed.
class ZUF_BASE_EXPORT USurfaceD3D
{
public:
    USurfaceD3D() = delete;

    // A texture of the buffer's size filled from it, and its shader view.
    static void CreateTexture(ID3D11Device* device, ID3D11DeviceContext* context, const USurfacePixels& pixels,
                              ID3D11Texture2D*& texture, ID3D11ShaderResourceView*& view);
    // The source-over blend state, blending on only when transparent; null
    // when it cannot be made.
    static ID3D11BlendState* CreateAlphaBlendState(ID3D11Device* device, bool transparent);
    // Makes the vertex buffer when there is none and writes the two
    // triangles of the quad into it; false without a buffer.
    static bool BuildQuad(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Buffer*& vertices,
                          int windowWidth, int windowHeight, int texWidth, int texHeight, const RECT& source,
                          const RECT& destination);
    // Uploads the dirty rectangle of the buffer into the texture.
    static void UploadDirty(ID3D11DeviceContext* context, ID3D11Texture2D* texture, const USurfacePixels& pixels);
    static bool DestinationInWindow(const RECT& destination, int windowWidth, int windowHeight);
    static void DrawQuad(ID3D11DeviceContext* context, ID3D11Buffer* vertices, ID3D11ShaderResourceView* view,
                         ID3D11BlendState* blend);
    // Releases the object and nulls the pointer.
    template <class T>
    static void Release(T*& object)
    {
        if (object != nullptr)
            ReleaseObject(object);
        object = nullptr;
    }

private:
    static void ReleaseObject(ID3D11Unknown* object);
};
