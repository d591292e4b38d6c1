// The four colour kernels and their launchers. The per-sample arithmetic is
// in ColourMath.h, shared with the host tests; this file is built without
// floating-point contraction so only the explicit fma steps are fused.

#include "ColourKernels.h"
#include "ColourMath.h"
#include "CudaCheck.h"

namespace jpegaccel
{
namespace
{
__global__ void krnl_rgb2yuv(const uint32_t* src, unsigned char* y, unsigned char* u, unsigned char* v, int width,
                             int height, size_t yPitch)
{
    const int x = blockIdx.x * blockDim.x + threadIdx.x;
    const int row = blockIdx.y * blockDim.y + threadIdx.y;
    if (x >= width || row >= height)
        return;
    const size_t at = static_cast<size_t>(row) * width + x;
    const Yuv yuv = PixelWordToYuv(src[at]);
    y[row * yPitch + x] = yuv.y;
    u[at] = yuv.u;
    v[at] = yuv.v;
}

__global__ void krnl_resize_uv(const unsigned char* src, unsigned char* dst, int srcWidth, int srcHeight,
                               int dstWidth, int dstHeight, size_t dstPitch)
{
    const int x = blockIdx.x * blockDim.x + threadIdx.x;
    const int y = blockIdx.y * blockDim.y + threadIdx.y;
    if (x >= dstWidth || y >= dstHeight)
        return;
    dst[y * dstPitch + x] = ResizeSample(src, srcWidth, srcHeight, dstWidth, dstHeight, x, y);
}

__global__ void krnl_YCrCb2RGB(const unsigned char* yPlane, const unsigned char* cbPlane,
                               const unsigned char* crPlane, unsigned char* rgb, int width, int height, int yPitch,
                               int cbPitch, int crPitch, uint64_t /*unused*/, int hDivisor, int vDivisor)
{
    const int x = blockIdx.x * blockDim.x + threadIdx.x;
    const int y = blockIdx.y * blockDim.y + threadIdx.y;
    if (x >= width || y >= height)
        return;
    const int cx = x / hDivisor;
    const int cy = y / vDivisor;
    const Rgb out = YCbCrToRgb(yPlane[static_cast<size_t>(y) * yPitch + x],
                               cbPlane[static_cast<size_t>(cy) * cbPitch + cx],
                               crPlane[static_cast<size_t>(cy) * crPitch + cx]);
    unsigned char* p = rgb + 3 * (static_cast<size_t>(y) * width + x);
    p[0] = out.r;
    p[1] = out.g;
    p[2] = out.b;
}

__global__ void krnl_rgb2rgba(const unsigned char* rgb, int width, int height, uint32_t* dst)
{
    const int x = blockIdx.x * blockDim.x + threadIdx.x;
    const int y = blockIdx.y * blockDim.y + threadIdx.y;
    if (x >= width || y >= height)
        return;
    const size_t at = static_cast<size_t>(y) * width + x;
    dst[at] = RgbToPixelWord(rgb + 3 * at);
}

unsigned Blocks(int extent, int per)
{
    return static_cast<unsigned>((extent + per - 1) / per);
}
} // namespace

int RGB2YUV(const unsigned char* hostPixels, int width, int height, unsigned char* y, size_t yPitch,
            unsigned char* cb, size_t cbPitch, unsigned char* cr, size_t crPitch)
{
    const size_t samples = static_cast<size_t>(width) * height;
    unsigned char* fullU = nullptr;
    unsigned char* fullV = nullptr;
    uint32_t* words = nullptr;
    JPEGACCEL_CHECK_CUDA(cudaMalloc(&fullU, samples));
    JPEGACCEL_CHECK_CUDA(cudaMalloc(&fullV, samples));
    JPEGACCEL_CHECK_CUDA(cudaMalloc(&words, 4 * samples));
    JPEGACCEL_CHECK_CUDA(cudaMemcpy(words, hostPixels, 4 * samples, cudaMemcpyHostToDevice));

    const dim3 block(32, 16);
    krnl_rgb2yuv<<<dim3(Blocks(width, 32), Blocks(height, 16)), block>>>(words, y, fullU, fullV, width, height,
                                                                        yPitch);
    JPEGACCEL_CHECK_CUDA(cudaGetLastError());
    JPEGACCEL_CHECK_CUDA(cudaDeviceSynchronize());
    cudaFree(words);

    const int cw = (width + 1) / 2;
    const int ch = (height + 1) / 2;
    const dim3 grid(Blocks(cw, 32), Blocks(ch, 16));
    krnl_resize_uv<<<grid, block>>>(fullU, cb, width, height, cw, ch, cbPitch);
    krnl_resize_uv<<<grid, block>>>(fullV, cr, width, height, cw, ch, crPitch);
    JPEGACCEL_CHECK_CUDA(cudaGetLastError());
    JPEGACCEL_CHECK_CUDA(cudaDeviceSynchronize());
    cudaFree(fullU);
    cudaFree(fullV);
    return 0;
}

int YCrCb2RGB(const unsigned char* y, const unsigned char* cb, const unsigned char* cr, int width, int height,
              int yPitch, int cbPitch, int crPitch, uint64_t unused, unsigned char* rgb, int hMax, int vMax)
{
    krnl_YCrCb2RGB<<<dim3(Blocks(width, 16), Blocks(height, 16)), dim3(16, 16)>>>(
        y, cb, cr, rgb, width, height, yPitch, cbPitch, crPitch, unused, hMax, vMax);
    JPEGACCEL_CHECK_CUDA(cudaGetLastError());
    JPEGACCEL_CHECK_CUDA(cudaDeviceSynchronize());
    return 0;
}

void RGB2RGBA(const unsigned char* rgb, int width, int height, unsigned char* hostPixels)
{
    const size_t bytes = 4 * static_cast<size_t>(width) * height;
    uint32_t* words = nullptr;
    JPEGACCEL_CHECK_CUDA(cudaMalloc(&words, bytes));
    krnl_rgb2rgba<<<dim3(Blocks(width, 32), Blocks(height, 16)), dim3(32, 16)>>>(rgb, width, height, words);
    JPEGACCEL_CHECK_CUDA(cudaGetLastError());
    JPEGACCEL_CHECK_CUDA(cudaDeviceSynchronize());
    JPEGACCEL_CHECK_CUDA(cudaMemcpy(hostPixels, words, bytes, cudaMemcpyDeviceToHost));
    cudaFree(words);
}
} // namespace jpegaccel
