#include "UDcmTurboJpegCoder.h"

#include <turbojpeg.h>

#include <cstdint>

namespace
{
bool IsMonochrome(COLOR_TYPE color)
{
    return color == COLOR_MONOCHROME1 || color == COLOR_MONOCHROME2;
}
} // namespace

UDcmTurboJpegCoder::UDcmTurboJpegCoder() : m_hDecompressor(tjInitDecompress()), m_Option()
{
}

UDcmTurboJpegCoder::~UDcmTurboJpegCoder()
{
    if (m_hDecompressor != nullptr)
        tjDestroy(m_hDecompressor);
}

void UDcmTurboJpegCoder::SetOption(const UCODER_OPTION* option)
{
    m_Option = option != nullptr ? *option : UCODER_OPTION();
}

int UDcmTurboJpegCoder::Decode(const unsigned char* data, int length, unsigned char* out, int capacity,
                               int& outLength)
{
    if (m_hDecompressor == nullptr || data == nullptr || length <= 0 || out == nullptr || capacity <= 0)
        return 0;
    // Only 8-bit samples: a 12-bit stream is refused by the library itself.
    if (m_Option.nBitsAllocated != 0 && m_Option.nBitsAllocated != 8 && m_Option.nBitsAllocated != 24)
        return 0;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(m_hDecompressor, data, static_cast<unsigned long>(length), &width, &height,
                            &subsampling, &colorspace) != 0)
        return 0;
    if (width <= 0 || height <= 0)
        return 0;
    if ((m_Option.nColumns > 0 && width != m_Option.nColumns) || (m_Option.nRows > 0 && height != m_Option.nRows))
        return 0;
    // Four-component streams have no place in a DICOM frame.
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK)
        return 0;
    const bool grey = colorspace == TJCS_GRAY;
    if (m_Option.eCodedColor != COLOR_UNKNOWN && IsMonochrome(m_Option.eCodedColor) != grey)
        return 0;
    const int samples = grey ? 1 : 3;
    const uint64_t needed = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * samples;
    if (needed > static_cast<uint64_t>(capacity))
        return 0;
    // Accurate integer transform: the decoded samples then match the
    // reference decoders of the DICOM world within one step.
    const int flags = TJFLAG_ACCURATEDCT;
    if (tjDecompress2(m_hDecompressor, data, static_cast<unsigned long>(length), out, width, 0, height,
                      grey ? TJPF_GRAY : TJPF_RGB, flags) != 0)
        return 0;
    outLength = static_cast<int>(needed);
    return 1;
}
