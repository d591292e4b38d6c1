#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>

// A walk over the marker structure of one JPEG frame (the processes DCMTK's
// JPEG decoder takes: baseline, extended, spectral selection, progressive
// and lossless), made before the frame's bytes reach that decoder. It says
// whether the decoder can get through the stream, and where and why not.
//
// The decoder first looks for the sample precision in the frame's first
// fragment, stepping from marker to marker up to the frame header; a
// stand-alone TEM marker (FF01) on that way stops its steps for good, so it
// would never return. A frame header past the first fragment, a byte that
// starts no marker there, or a reserved marker make it give up. After the
// frame header the decoder passes over stray bytes between segments and over
// TEM and restart markers; it needs every segment whole, a frame header
// before the first scan, one start-of-image marker and an end-of-image
// marker after a scan. The walk reads every segment by its length, checks
// the frame and scan headers and the tables against what a decoder indexes
// with them, and steps over entropy-coded data (stuffed zero bytes and
// restart markers included) to the marker that ends it. What comes after the
// end-of-image marker (a fragment's padding) is not read.
class DICOM_EXPORT DcmJpegStreamWalk
{
public:
    enum Verdict
    {
        kSound,
        kNoStartOfImage,
        kStartOfImageAgain,
        // TEM before the frame header: the decoder's first look would never end.
        kStandAloneBeforeFrameHeader,
        kReservedMarker,
        // A byte that starts no marker where one must stand.
        kNotAMarker,
        kSegmentCut,
        kLengthBelowTwo,
        kSegmentPastEnd,
        kFrameHeaderPastFirstFragment,
        kFrameHeaderOutOfRange,
        kFrameHeaderAgain,
        kScanBeforeFrameHeader,
        kScanHeaderOutOfRange,
        kTableOutOfRange,
        kEndsBeforeAnyScan,
        kNoEndOfImage,
        kTooManyScans,
        // Progressive scans that together pass over more blocks than
        // kMaxProgressiveBlockPasses.
        kTooMuchScanWork,
    };

    // The most scans a frame may hold. Encoders write one scan per component
    // at most for sequential and lossless frames, and about ten for a
    // progressive one; the players' TurboJPEG decoder keeps the same limit.
    static constexpr std::size_t kMaxScans = 500;
    // The most blocks a progressive frame's scans may pass over, each scan
    // counting the blocks of its components. An AC scan can code a run of
    // 32,767 empty blocks in two bytes, yet the decoder still visits every
    // block of it: 500 such scans over a frame of 512 MB (8.4 million blocks)
    // took DCMTK's decoder 70 s of processor time, about 16 ns a block pass.
    // This many take about a second; encoders' own progressions (6 scans for
    // grey, 10 for colour) stay below it up to the largest frame allowed,
    // while a frame of 2048 x 2048 samples may still hold the 500 scans.
    static constexpr std::uint64_t kMaxProgressiveBlockPasses = std::uint64_t{1} << 26;

    // The frame header, as far as the walk read it (zeros before it).
    struct FrameHeader
    {
        std::uint8_t nPrecision = 0;
        std::uint16_t nRows = 0;
        std::uint16_t nColumns = 0;
        std::uint8_t nComponents = 0;
        // Lossless process (SOF3, SOF7, SOF11, SOF15): one sample a code
        // at least, where the DCT processes code 8 x 8 blocks.
        bool bLossless = false;
    };

    struct Result
    {
        Verdict eVerdict = kSound;
        // Where the marker (or byte) the walk stopped at starts.
        std::size_t nOffset = 0;
        FrameHeader frame;
        // Scans passed (their headers read) before the walk stopped, and the
        // bytes of their entropy-coded data (restart markers included).
        std::size_t nScans = 0;
        std::size_t nCodedBytes = 0;
        // Blocks the progressive scans passed over so far (0 for the other
        // processes).
        std::uint64_t nBlockPasses = 0;

        bool Sound() const { return eVerdict == kSound; }
    };

    // Walks the frame `data` of `length` bytes (its fragments one after the
    // other), whose first fragment holds `firstFragment` of them.
    static Result Walk(const std::uint8_t* data, std::size_t length, std::size_t firstFragment);
    // A frame stored in one fragment.
    static Result Walk(const std::uint8_t* data, std::size_t length) { return Walk(data, length, length); }

    // A short English text of the verdict, for log lines.
    static const char* Describe(Verdict verdict);

    // Logs why a frame was refused (logger "zuvavir.dicom"), with `frame`
    // naming it ("reader, JPEG frame 3 of 1.2.3").
    static void LogRefusal(const Result& walk, const char* frame);
    // The same with the reason in words, for a refusal the walk's verdict
    // does not name (a frame that disagrees with its image).
    static void LogRefusal(const char* frame, const char* reason);
};
