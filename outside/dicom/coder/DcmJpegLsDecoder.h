#pragma once

#include "DcmJpegStreamWalk.h"
#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One JPEG-LS frame (ITU T.87) decoded through CharLS 2, which reads the
// stream as stored: it passes over application segments, comments and fill
// bytes before a marker, undoes the colour transform an APP8 segment names,
// and answers most bad data (a preset segment out of range, a marker where
// none may stand) with an error.
//
// Most, not all: Debian's CharLS is built with its assertions, and a preset
// segment inside T.87's ranges (a small MAXVAL and RESET) with coded data
// that do not fit them still stops it on one, as it stops the copy bundled
// with DCMTK. So CharLS never reads a stream in this process: the library's
// JPEG-LS decoder program (dicom-jpegls-decoder, beside the library) decodes
// each frame into memory shared with this process, in a process that holds
// nothing else (DcmJpegLsWorkers.h). A frame on which the program stops on
// a signal of its own fault twice (the second time in a process started for
// it), or takes more than its budget of processor time, is a refused frame
// like any other, and this process lives on. A frame that could not be
// handed to a running program at all is no refused one: no process could be
// started (the account at its process limit, the program missing, not
// executable or being written over), or no thread or memory could be had
// for it; nor is one whose programs were ended from outside (killed by the
// system's out-of-memory killer, say), exited, stayed stopped or gave no
// sound answer. ShortOfResources says so, and a later Decode may decode it.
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
    // The NEAR the stream's scans were coded with, the largest of them when
    // they differ (0: every scan coded without loss), read in this process
    // from the scan headers after the frame header, the coded data between
    // them passed over; false, with Error(), when a scan header does not
    // read or no scan follows the frame header. Independent of ReadHeader
    // and Decode.
    bool ReadNear(const std::uint8_t* data, std::size_t length, int& nearLossless);
    // Bytes Decode writes: rows x columns x components x bytes a sample.
    std::uint64_t DecodedBytes() const;
    // Decodes the frame whose header was read into `out` of `size` bytes
    // (at least DecodedBytes()); false, with Error(), on bad data. A frame
    // is decoded once: ReadHeader again before another Decode.
    bool Decode(std::uint8_t* out, std::size_t size);
    // Why the last call failed, for a log line.
    const std::string& Error() const { return m_strError; }
    // Whether the last Decode failed for what this machine lacked rather
    // than for the stream: no decoder program could be started (whatever
    // the system answered), or a thread or the memory of the frame could
    // not be had here or in the program. Only a frame that a running program
    // refused, or on which it stopped, is a broken one; a later Decode may
    // decode this one.
    bool ShortOfResources() const { return m_bShortOfResources; }

    // The decoder program's path, as the library found it.
    static std::string ProgramPath();
    // Empty while the decoder program is there to be started (a regular
    // file this process may execute at ProgramPath(), looked at anew on each
    // call, so that a program installed there later counts); else why not,
    // naming its path and ending in the system's words: JPEG-LS is then not
    // taken (at negotiation, at an import), and a received JPEG-LS object
    // waits for the program.
    static std::string ProgramMissing();
    // The decoder program's path for a library in `libraryFolder`.
    static std::string ProgramFor(const std::string& libraryFolder);
    // For tests: decodes through the program at `path` (empty: the one
    // beside the library again), ending the processes kept of another.
    static void SetProgramForTests(const std::string& path);
    // For tests: a frame's processor time before the 1 ms per 16 KB it
    // decodes, 5 s unless set (0 sets it back).
    static void SetBaseBudgetForTests(std::uint64_t milliseconds);
    // For tests: the ids of the decoder processes kept for the next frame.
    static std::vector<int> KeptProcessesForTests();

private:
    // Has the decoder program decode the stream into `out` of `size`
    // bytes; false, with m_strError, when CharLS refused the stream or read
    // another frame header, or the program stopped, ran past its budget or
    // could not be started.
    bool RunProgram(std::uint8_t* out, std::size_t size);
    // The program's samples into `out`, pixel by pixel.
    void TakeSamples(const std::uint8_t* samples, std::size_t size, bool interleaved, std::uint8_t* out) const;
    bool Fail(const std::string& reason);

    const std::uint8_t* m_pStream = nullptr;
    std::size_t m_nStream = 0;
    bool m_bHeaderRead = false;
    DcmJpegStreamWalk::FrameHeader m_Frame;
    std::string m_strError;
    bool m_bShortOfResources = false;
};
