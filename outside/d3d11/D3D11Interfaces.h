#pragma once

// The 3-D interface the display surfaces draw through: a device that makes
// textures, shader views, vertex buffers and blend states, and a context that
// uploads into them and draws a textured triangle list onto a render target.
// Only what the surfaces use is here; the memory implementation
// (D3D11MemoryDevice.h) composes into a pixel buffer.
//
// Objects are reference counted: every object a Create call hands out holds
// one reference for the caller, who gives it back with Release.

#include <cstdint>

#define D3D11_EXPORT __attribute__((visibility("default")))

using HRESULT = int32_t;
using UINT = uint32_t;
using ULONG = uint32_t;

// Result codes: negative means failure.
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

inline bool FAILED(HRESULT hr)
{
    return hr < 0;
}
inline bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}

// Pixel formats. Only 32-bit blue-green-red-alpha words (blue in the lowest
// byte) are supported for textures and render targets.
enum DXGI_FORMAT : UINT
{
    DXGI_FORMAT_UNKNOWN = 0,
    DXGI_FORMAT_B8G8R8A8_UNORM = 87
};

struct DXGI_SAMPLE_DESC
{
    UINT Count;
    UINT Quality;
};

enum D3D11_USAGE : UINT
{
    D3D11_USAGE_DEFAULT = 0
};

enum D3D11_BIND_FLAG : UINT
{
    D3D11_BIND_VERTEX_BUFFER = 0x1,
    D3D11_BIND_SHADER_RESOURCE = 0x8
};

struct D3D11_TEXTURE2D_DESC
{
    UINT Width;
    UINT Height;
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};

struct D3D11_BUFFER_DESC
{
    UINT ByteWidth;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
    UINT StructureByteStride;
};

struct D3D11_SUBRESOURCE_DATA
{
    const void* pSysMem;
    UINT SysMemPitch;
    UINT SysMemSlicePitch;
};

enum D3D11_SRV_DIMENSION : UINT
{
    D3D11_SRV_DIMENSION_TEXTURE2D = 4
};

struct D3D11_TEX2D_SRV
{
    UINT MostDetailedMip;
    UINT MipLevels;
};

struct D3D11_SHADER_RESOURCE_VIEW_DESC
{
    DXGI_FORMAT Format;
    D3D11_SRV_DIMENSION ViewDimension;
    D3D11_TEX2D_SRV Texture2D;
};

enum D3D11_BLEND : UINT
{
    D3D11_BLEND_ZERO = 1,
    D3D11_BLEND_ONE = 2,
    D3D11_BLEND_SRC_ALPHA = 5,
    D3D11_BLEND_INV_SRC_ALPHA = 6
};

enum D3D11_BLEND_OP : UINT
{
    D3D11_BLEND_OP_ADD = 1
};

enum D3D11_COLOR_WRITE_ENABLE : uint8_t
{
    D3D11_COLOR_WRITE_ENABLE_ALL = 0xF
};

struct D3D11_RENDER_TARGET_BLEND_DESC
{
    bool BlendEnable;
    D3D11_BLEND SrcBlend;
    D3D11_BLEND DestBlend;
    D3D11_BLEND_OP BlendOp;
    D3D11_BLEND SrcBlendAlpha;
    D3D11_BLEND DestBlendAlpha;
    D3D11_BLEND_OP BlendOpAlpha;
    uint8_t RenderTargetWriteMask; // bit 0 red, 1 green, 2 blue, 3 alpha
};

struct D3D11_BLEND_DESC
{
    bool AlphaToCoverageEnable;
    bool IndependentBlendEnable;
    D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

// A region of a resource: x from left to right, y from top to bottom, z from
// front to back, the far edges exclusive. For buffers left and right count
// bytes.
struct D3D11_BOX
{
    UINT left;
    UINT top;
    UINT front;
    UINT right;
    UINT bottom;
    UINT back;
};

enum D3D11_PRIMITIVE_TOPOLOGY : UINT
{
    D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED = 0,
    D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST = 4
};

class D3D11_EXPORT ID3D11Unknown
{
public:
    virtual ULONG AddRef() = 0;
    // Gives back one reference; the object goes with the last one.
    virtual ULONG Release() = 0;

protected:
    virtual ~ID3D11Unknown() = default;
};

class D3D11_EXPORT ID3D11Resource : public ID3D11Unknown
{
};

class D3D11_EXPORT ID3D11Texture2D : public ID3D11Resource
{
public:
    virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) = 0;
};

class D3D11_EXPORT ID3D11Buffer : public ID3D11Resource
{
public:
    virtual void GetDesc(D3D11_BUFFER_DESC* desc) = 0;
};

class D3D11_EXPORT ID3D11ShaderResourceView : public ID3D11Unknown
{
public:
    // The viewed resource, with a reference for the caller.
    virtual void GetResource(ID3D11Resource** resource) = 0;
};

class D3D11_EXPORT ID3D11BlendState : public ID3D11Unknown
{
public:
    virtual void GetDesc(D3D11_BLEND_DESC* desc) = 0;
};

class D3D11_EXPORT ID3D11Device : public ID3D11Unknown
{
public:
    // initial may be null (the texture then starts zero).
    virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                    ID3D11Texture2D** texture) = 0;
    // desc may be null: a view of the whole resource in its own format.
    virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                             ID3D11ShaderResourceView** view) = 0;
    virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                 ID3D11Buffer** buffer) = 0;
    virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;
};

// Everything the context binds it holds a reference to until it is replaced
// or ClearState unbinds it.
class D3D11_EXPORT ID3D11DeviceContext : public ID3D11Unknown
{
public:
    // Copies rows of source (rowPitch bytes apart) into box of the resource
    // (null: the whole resource). A box outside the resource is dropped.
    virtual void UpdateSubresource(ID3D11Resource* resource, UINT subresource, const D3D11_BOX* box,
                                   const void* source, UINT rowPitch, UINT depthPitch) = 0;
    virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D11Buffer* const* buffers, const UINT* strides,
                                    const UINT* offsets) = 0;
    virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;
    virtual void PSSetShaderResources(UINT startSlot, UINT count, ID3D11ShaderResourceView* const* views) = 0;
    // A null state draws without blending.
    virtual void OMSetBlendState(ID3D11BlendState* state, const float factor[4], UINT sampleMask) = 0;
    virtual void Draw(UINT vertexCount, UINT startVertex) = 0;
    virtual void ClearState() = 0;
};
