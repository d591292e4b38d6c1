#include "UDcmTurboJpegCoder.h"

#include "DcmJpegStreamWalk.h"

#include <turbojpeg.h>

#include <cstdint>

namespace
{
bool IsMonochrome(COLOR_TYPE color)
{
    return color == COLOR_MONOCHROME1 || color == COLOR_MONOCHROME2;
}

// The frame marker of a stream (0xC0 to 0xCF less the table and extension
// markers) and the sample precision it gives; false when the markers before
// it do not read.
bool FindFrameMarker(const unsigned char* data, int length, int& marker, int& precision)
{
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    // Wide enough that a segment's length never wraps the position.
    int64_t at = 2;
    while (at + 4 <= length)
    {
        if (data[at] != 0xFF)
            return false;
        const int code = data[at + 1];
        // Fill bytes before a marker.
        if (code == 0xFF)
        {
            ++at;
            continue;
        }
        // Markers without a length.
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD8))
        {
            at += 2;
            continue;
        }
        const int size = (data[at + 2] << 8) | data[at + 3];
        if (size < 2)
            return false;
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC)
        {
            if (at + 4 >= length)
                return false;
            marker = code;
            precision = data[at + 4];
            return true;
        }
        // The scan starts (or the image ends) before any frame marker.
        if (code == 0xDA || code == 0xD9)
            return false;
        at += 2 + size;
    }
    return false;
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
    // The frames the file's reader takes, and no other: a frame of more
    // progressive block passes than about a second of decoding is refused
    // here as there, before the library spends them.
    if (!DcmJpegStreamWalk::Walk(data, static_cast<std::size_t>(length)).Sound())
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
    // reference decoders of the DICOM world within one step. A frame of
    // more scans than an encoder writes (each costs a pass over the frame,
    // even one that codes nothing) is refused at its 501st scan, as the
    // DICOM library's marker walk refuses it.
    const int flags = TJFLAG_ACCURATEDCT | TJFLAG_LIMITSCANS;
    if (tjDecompress2(m_hDecompressor, data, static_cast<unsigned long>(length), out, width, 0, height,
                      grey ? TJPF_GRAY : TJPF_RGB, flags) != 0)
        return 0;
    outLength = static_cast<int>(needed);
    return 1;
}

bool UDcmTurboJpegCoder::ReadLayout(const unsigned char* data, int length, Layout& layout)
{
    if (m_hDecompressor == nullptr || data == nullptr || length <= 0)
        return false;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(m_hDecompressor, data, static_cast<unsigned long>(length), &width, &height,
                            &subsampling, &colorspace) != 0)
        return false;
    // A stream of tables only reads as a frame of no size.
    if (width <= 0 || height <= 0)
        return false;
    int marker = 0;
    int precision = 0;
    const bool framed = FindFrameMarker(data, length, marker, precision);
    Layout read;
    read.nColumns = width;
    read.nRows = height;
    switch (colorspace)
    {
    case TJCS_GRAY:
        read.eColour = Layout::kGrey;
        break;
    case TJCS_YCbCr:
        read.eColour = Layout::kYcbcr;
        break;
    case TJCS_RGB:
        read.eColour = Layout::kRgb;
        break;
    default:
        read.eColour = Layout::kOtherColour;
        break;
    }
    switch (subsampling)
    {
    case TJSAMP_444:
    case TJSAMP_GRAY:
        read.eChroma = Layout::kFull;
        break;
    case TJSAMP_422:
        read.eChroma = Layout::kHalfAcross;
        break;
    case TJSAMP_420:
        read.eChroma = Layout::kHalfBoth;
        break;
    default:
        read.eChroma = Layout::kOtherChroma;
        break;
    }
    read.bSequential8 = framed && (marker == 0xC0 || marker == 0xC1) && precision == 8;
    layout = read;
    return true;
}
