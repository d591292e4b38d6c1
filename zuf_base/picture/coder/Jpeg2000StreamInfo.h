#pragma once

#include <cstddef>
#include <cstdint>

#include "ZufBaseExport.h"

// Reading of a JPEG 2000 code-stream's image size (its SIZ segment), shared
// by the JPEG 2000 decoder and the DICOM library's frame reader, which holds
// a stored frame against its image before a buffer of the image's size is
// made. No exported class includes it.
namespace zuf_j2k
{

inline uint32_t Big32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline uint16_t Big16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

// What the SIZ segment right after the start of the code-stream declares.
struct CodeStreamSize
{
    // Of the first component, sub-sampled as it is: what a decoder makes.
    uint64_t columns = 0;
    uint64_t rows = 0;
    uint16_t components = 0;
    // Bits of the first component's samples.
    uint32_t precision = 0;
    // Every component has the first one's precision, signedness and
    // sub-sampling.
    bool uniform = false;
    // Offset of the marker after the SIZ segment: the rest of the main
    // header.
    size_t headerEnd = 0;
};

// Whether the data start as a raw code-stream (SOC, then SIZ) or as a JP2
// file (its signature box).
bool IsCodeStream(const uint8_t* data, size_t length);
bool IsJp2(const uint8_t* data, size_t length);

// The code-stream inside a JP2 file: the contents of its first "jp2c" box.
// Null when the box structure is broken or holds none.
const uint8_t* FindJp2CodeStream(const uint8_t* data, size_t length, size_t& streamLength);

// Reads the SIZ segment of the raw code-stream `data`: false when the
// stream does not start with one, or it is cut, its length does not match
// its components, a component's sub-sampling is 0, or the image offset lies
// outside the image.
ZUF_BASE_EXPORT bool ReadCodeStreamSize(const uint8_t* data, size_t length, CodeStreamSize& size);

// The same for a raw code-stream or a JP2 file.
ZUF_BASE_EXPORT bool ReadImageSize(const uint8_t* data, size_t length, CodeStreamSize& size);

}  // namespace zuf_j2k
