#pragma once

// The GPU decoder's reading of a stream: marker search, frame and scan
// headers, tables, thumbnails passed over, and every bound checked, so that
// nothing reads outside the input or a record. Plain host code; the decoder
// hands the result to NPP.

#include "JpegStreamRecords.h"

#include <string>

namespace jpegaccel
{
inline constexpr const char* kInvalidJpegText = "Invalid Jpeg Image";
inline constexpr const char* kNotBaselineText = "The sample does only support baseline JPEG images";
inline constexpr const char* kNotColourText = "The sample does only support color JPEG images";

struct ParsedStream
{
    QuantTableRecord quant[4];
    // Slot = identifier + 2 x class; as they stood when the scan was read.
    HuffTableRecord huff[4];
    bool huffDefined[4];
    SofRecord sof;
    SosRecord sos;
    bool hasFrame;
    bool hasScan;
    int restartInterval; // -1 until a DRI segment sets it
    int hMax;
    int vMax;
    size_t scanOffset;
    size_t scanLength;
};

// From pos: passes over bytes up to a 0xFF, then over fill bytes and stuffed
// zeros; returns the marker code and leaves pos just after it, or -1 when
// the input ends first.
int FindNextMarker(const uint8_t* data, size_t length, size_t& pos);

// Reads a frame header whose length field starts at segment; false when it
// does not fit the segment or the input.
bool ParseSof(const uint8_t* data, size_t length, size_t segment, SofRecord& sof);

// Reads the whole stream. On failure returns false with the text to report
// (one of the three texts above, or a description of the malformed part).
bool ParseJpegStream(const uint8_t* data, size_t length, ParsedStream& out, std::string& error);
} // namespace jpegaccel
