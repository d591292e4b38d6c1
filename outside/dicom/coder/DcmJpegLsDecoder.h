#pragma once

#include "DcmJpegStreamWalk.h"
#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One JPEG-LS frame (ITU T.87) decoded through CharLS 2, which reads the
// stream as stored: it passes over application segments, comments and fill
// bytes before a marker, undoes the colour transform an APP8 segment names,
// and answers most bad data (a preset segment out of range, a marker where
// none may stand) with an error.
//
// Most, not all: Debian's CharLS is built with its assertions, and a preset
// segment inside T.87's ranges (a small MAXVAL and RESET) with coded data
// that do not fit them still stops it on one, as it stops the copy bundled
// with DCMTK. So CharLS never reads a stream in this process: each decode
// runs in a child forked for it, which writes what it decoded into memory
// shared with this process and ends. A child that stops on a signal, or runs
// past its time, is a refused frame like any other, and the process lives
// on.
//
// ReadHeader reads, in this process and without CharLS, the stream's markers
// up to its frame header, so that it can be held against the image before a
// buffer of its size is made (CharLS must find the same one); Decode then
// writes the samples of each pixel together (interleaved by pixel, whatever
// the scans' interleave mode), a sample of up to 8 bits in one byte and a
// wider one in two of this machine's order. The stream must stay where it
// is from ReadHeader to Decode.
class DICOM_EXPORT DcmJpegLsDecoder
{
public:
    // False, with Error() saying why, when the stream's headers do not read.
    bool ReadHeader(const std::uint8_t* data, std::size_t length);
    // What the frame header says, once ReadHeader succeeded (bLossless is
    // always set: every JPEG-LS sample is coded on its own).
    const DcmJpegStreamWalk::FrameHeader& Frame() const { return m_Frame; }
    // Bytes Decode writes: rows x columns x components x bytes a sample.
    std::uint64_t DecodedBytes() const;
    // Decodes the frame whose header was read into `out` of `size` bytes
    // (at least DecodedBytes()); false, with Error(), on bad data. A frame
    // is decoded once: ReadHeader again before another Decode.
    bool Decode(std::uint8_t* out, std::size_t size);
    // Why the last call failed, for a log line.
    const std::string& Error() const { return m_strError; }

private:
    struct Reply;

    // Runs CharLS over the stream in a child, which decodes into `out` of
    // `size` bytes; false, with m_strError, when it refused the stream, read
    // another frame header, stopped or ran past its time.
    bool RunChild(std::uint8_t* out, std::size_t size);
    bool Fail(const std::string& reason);

    const std::uint8_t* m_pStream = nullptr;
    std::size_t m_nStream = 0;
    bool m_bHeaderRead = false;
    DcmJpegStreamWalk::FrameHeader m_Frame;
    std::string m_strError;
};
