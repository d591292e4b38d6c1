#pragma once

#include <cstddef>
#include <cstdint>

#include "ZufBaseExport.h"

// Reading of the JPEG marker structure, shared by the coders and the codec
// adapters (and FrameFitsStream with the DICOM library's frame reader). No
// exported class includes it.
namespace zuf_jpeg
{

// The first frame header (SOFn) of a JPEG stream.
struct JpegFrameHeader
{
    uint8_t marker = 0;     // second byte of the SOF marker (0xC0..0xCF)
    uint8_t precision = 0;  // sample precision in bits
    uint16_t rows = 0;
    uint16_t columns = 0;
    uint8_t components = 0;
    bool lossless = false;  // SOF3, SOF7, SOF11, SOF15
};

// Walks the marker segments from the start of the stream up to the first
// frame header. Returns the offset of that header's marker, or -1 when the
// walk ends (end of data, fill byte, stray 0xFF00/0xFF02/0xFFFF or a byte
// that does not start a marker) before one is found.
long FindFrameHeaderOffset(const uint8_t* data, size_t length);

// Reads the complete first frame header. False when none is found or the
// header is cut short.
bool ReadFrameHeader(const uint8_t* data, size_t length, JpegFrameHeader& header);

// Whether a stream of `length` bytes can possibly hold the frame its
// header claims. Huffman codes are at least one bit long, so a lossless
// stream spends at least one bit per sample and a DCT stream at least one
// bit per 8x8 block of the full-resolution component. A header claiming
// more than that is damaged or hostile.
ZUF_BASE_EXPORT bool FrameFitsStream(const JpegFrameHeader& header, size_t length);

// Walks every marker segment of the stream, stepping over entropy-coded
// data, and checks the values the IJG decoders index tables with or size
// buffers by without checking them all themselves: one frame header with
// a precision its process allows, one to four components with sampling
// factors 1 to 4 and table ids 0 to 3; Huffman tables of class 0 or 1,
// id 0 to 3; quantisation tables of id 0 to 3; scans that name frame
// components and defined tables whose codes fit their lengths and whose
// difference categories a decoder can extend (at most 16 for lossless, 15
// for DCT DC values), with a predictor (lossless) or spectral band
// (progressive) in range. What the decoders ignore or check only when a
// scan uses it (the band bytes of a sequential scan, a table no scan uses)
// refuses nothing. Every segment must fit the stream. False at the first value out
// of range; reaching the end of the data after a scan is left to the
// decoder.
bool StreamIsWellFormed(const uint8_t* data, size_t length);

// Offset of the marker that ends the entropy-coded data starting at `at`:
// the first 0xFF not followed by a stuffed zero, a restart marker or a
// fill byte; `length` when the data run to the end. Exported for its tests.
ZUF_BASE_EXPORT size_t SkipEntropyCodedData(const uint8_t* data, size_t length, size_t at);

}  // namespace zuf_jpeg
