#pragma once

/* The JPEG codec library: 32-bit pixel words (0xAARRGGBB, byte 0 blue) to a
   JPEG stream in memory and back, on the CPU or on an NVIDIA GPU. No function
   returns a status: success shows only in the out-parameters. Every buffer
   handed out goes back through release(). */

#include <stdint.h>

#include "JpegAccelExport.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CodecErrorInfo
{
    /* NUL-terminated, at most 1023 characters; valid during the call only. */
    const char* message;
} CodecErrorInfo;

typedef void (*CodecErrorHandler)(const CodecErrorInfo* info);

/* Pass a null *jpeg and a zero *jpegSize to have the library allocate. A
   caller buffer that turns out too small is left in place and the stream
   moves on into a library buffer, which the pointer then designates. */
JPEGACCEL_EXPORT void rgb2jpeg(const unsigned char* pixels, uint32_t width, uint32_t height,
                               unsigned char** jpeg, uint32_t* jpegSize);
JPEGACCEL_EXPORT void jpeg2rgb(const unsigned char* jpeg, uint32_t jpegSize, unsigned char** pixels,
                               uint32_t* width, uint32_t* height);
JPEGACCEL_EXPORT void rgb2jpeg_cu(const unsigned char* pixels, int32_t width, int32_t height,
                                  unsigned char** jpeg, int32_t* jpegSize);
JPEGACCEL_EXPORT void jpeg2rgb_cu(const unsigned char* jpeg, int32_t jpegSize, unsigned char** pixels,
                                  int32_t* width, int32_t* height);
JPEGACCEL_EXPORT void release(void* buffer);
JPEGACCEL_EXPORT CodecErrorHandler set_error_handler(CodecErrorHandler handler);

#ifdef __cplusplus
}
#endif
