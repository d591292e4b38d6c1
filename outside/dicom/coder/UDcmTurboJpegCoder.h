#pragma once

#include "DicomExport.h"
#include "UCoderOption.h"

#include <cstdint>

// Decoder of 8-bit baseline JPEG frames of DICOM files over libjpeg-turbo.
// One frame comes out as rows x columns samples for a grey image, or as
// rows x columns R, G, B triples for a colour image (a YCbCr stream is turned
// into RGB), rows top-down. One coder belongs to one thread at a time and
// keeps its decompressor from frame to frame.
class DICOM_EXPORT UDcmTurboJpegCoder
{
public:
    UDcmTurboJpegCoder();
    ~UDcmTurboJpegCoder();

    UDcmTurboJpegCoder(const UDcmTurboJpegCoder&) = delete;
    UDcmTurboJpegCoder& operator=(const UDcmTurboJpegCoder&) = delete;

    // The frame the stream must hold: its source half (colour, columns,
    // rows, bits). Columns and rows of 0 take the stream's own size; a colour
    // type of COLOR_UNKNOWN takes the stream's own components.
    void SetOption(const UCODER_OPTION* option);

    // Decodes `length` stored bytes into `out`, which holds `capacity`
    // bytes. `outLength` receives the decoded byte count and is left alone
    // on failure (callers set it to -1 beforehand). Non-zero on success; 0
    // for a null or empty input, a damaged stream (warnings included), a
    // stream of another size, component count or precision than the option
    // says, or an output too small.
    int Decode(const unsigned char* data, int length, unsigned char* out, int capacity, int& outLength);

    // What a stream's header says of its frame: its size, the colour of its
    // components, how its chroma is sampled and whether it is coded
    // sequentially with Huffman tables over 8-bit samples (baseline or
    // extended), rather than progressively, losslessly or arithmetically.
    // Callers that must show what the reference decoders show tell from it
    // whether this decoder gives the same samples.
    struct Layout
    {
        enum Colour
        {
            kGrey,
            kYcbcr,
            kRgb,
            kOtherColour
        };
        enum Chroma
        {
            // Every component at full size (and grey streams).
            kFull,
            // Chroma at half the width (4:2:2).
            kHalfAcross,
            // Chroma at half the width and half the height (4:2:0).
            kHalfBoth,
            kOtherChroma
        };
        int nColumns = 0;
        int nRows = 0;
        Colour eColour = kOtherColour;
        Chroma eChroma = kOtherChroma;
        bool bSequential8 = false;
    };
    // False, the layout unchanged, for a null or empty input and a stream
    // whose header does not read or gives no frame size (tables only).
    bool ReadLayout(const unsigned char* data, int length, Layout& layout);

private:
    void* m_hDecompressor;
    UCODER_OPTION m_Option;
};
