#pragma once

// Host launchers of the GPU colour kernels (device memory unless said
// otherwise). Each waits for its kernels before it returns; CUDA failures go
// through the failure report and the launcher carries on.

#include <cstddef>
#include <cstdint>

namespace jpegaccel
{
// Host pixel words to a full-size Y plane and half-size Cb and Cr planes.
int RGB2YUV(const unsigned char* hostPixels, int width, int height, unsigned char* y, size_t yPitch,
            unsigned char* cb, size_t cbPitch, unsigned char* cr, size_t crPitch);
// Planes to packed RGB; the chroma divisors are the frame's largest factors.
int YCrCb2RGB(const unsigned char* y, const unsigned char* cb, const unsigned char* cr, int width, int height,
              int yPitch, int cbPitch, int crPitch, uint64_t unused, unsigned char* rgb, int hMax, int vMax);
// Packed RGB on the device to host pixel words.
void RGB2RGBA(const unsigned char* rgb, int width, int height, unsigned char* hostPixels);
} // namespace jpegaccel
