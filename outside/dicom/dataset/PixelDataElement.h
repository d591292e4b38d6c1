#pragma once

#include "BinaryElement.h"
#include "DicomExport.h"
#include "IDcmFile.h"

#include <string>
#include <vector>

namespace DcmFrmDataStruct
{
class Dataset;

// The pixel data (7FE0,0010) of a dataset. Before frames are read it is bound
// to its dataset and the file's transfer syntax; the binding takes the image
// description (rows, columns, samples, bits, frames, photometric
// interpretation, planar configuration) and starts the frame reads afresh.
//
// Decoded frames: the transfer syntaxes of DcmTransferSyntax::DecodableUIDs
// (native, deflated, RLE, JPEG baseline, extended and lossless, JPEG-LS) are
// decompressed one frame at a time; other compressions (JPEG 2000 among
// them) only give their stored bytes. YBR_FULL and YBR_FULL_422 colour comes
// back as RGB. A frame read answers false for an
// index outside the frames, a buffer too small for the whole frame, an
// element that is not bound, or pixel data it cannot decode; `length` is then
// 0.
//
// As binary data: native pixel data reads as its bytes; encapsulated pixel
// data has length 0 (its frames go through GetStoredFrame).
class DICOM_EXPORT PixelDataElement : public BinaryElement
{
public:
    ~PixelDataElement() override;

    // Binds to `dataset` (the one this element belongs to) and the transfer
    // syntax `transferSyntaxUID` (DcmTransferSyntax::GetUID; empty or null:
    // the syntax the file was read in). False for another dataset, a syntax
    // that is not the file's, or an image description that does not fit the
    // pixel data.
    virtual bool Bind(Dataset* dataset, const char* transferSyntaxUID) = 0;

    // Frame `index` as 3 bytes per pixel, rows top-down, samples interleaved
    // whatever the stored planar configuration: images of 3 samples of 8 bits
    // as RGB (YBR_FULL and YBR_FULL_422 converted by the coders' colour
    // conversion, JPEG lossy colour as the decoder's RGB), images of 1 sample
    // of 8 bits with each sample written 3 times. `length`
    // receives rows x columns x 3.
    virtual bool GetFrame24(int index, unsigned char* buffer, int capacity, int& length) = 0;
    // Frame `index` of an image of 1 sample of 8 bits, rows top-down.
    virtual bool GetFrame8(int index, unsigned char* buffer, int capacity, int& length) = 0;
    // Frame `index` of an image of 1 sample of 16 bits, rows top-down, each
    // sample 2 bytes in this machine's byte order; `length` receives rows x
    // columns x 2.
    virtual bool GetFrame16(int index, unsigned char* buffer, int capacity, int& length) = 0;
    // Frame `index` of an image of 3 samples of 16 bits as RGB, 6 bytes per
    // pixel, rows top-down, samples interleaved whatever the stored planar
    // configuration, each sample 2 bytes in this machine's byte order and
    // as deep as the image's Bits Stored (YBR_FULL and YBR_FULL_422 colour
    // converted at that depth, JPEG lossy colour as the decoder's RGB);
    // `length` receives rows x columns x 6.
    virtual bool GetFrame48(int index, unsigned char* buffer, int capacity, int& length) = 0;
    // The bytes frame `index` is stored as: the raw frame of native pixel
    // data, or the frame's fragments one after the other (compressed, as in
    // the file). A `capacity` below the frame's stored size is refused
    // (false): a cut frame would read as a whole one. `length` receives the count. `file` and `handle` are the
    // caller's open file on the same path, accepted for callers that keep
    // one; this library reads through the parsed stream. `scratch` is working
    // memory the caller keeps between reads.
    virtual bool GetStoredFrame(int index, unsigned char* buffer, int capacity, int& length, IDcmFile* file,
                                DcmFileHandle handle, std::vector<unsigned char>& scratch) = 0;

    // Frames of the bound image (Number of Frames, 1 without it); 0 unbound.
    virtual int GetFrameCount() const = 0;
    // Frames of the bound image that its pixel data actually holds: all of
    // them for native pixel data (binding checked its length), for
    // encapsulated pixel data those that fragments are found for; never more
    // than GetFrameCount. 0 unbound.
    virtual int GetStoredFrameCount() = 0;
    // Whether frame `index` passes the checks a frame read makes of its
    // stored bytes before a decoder is given them (for JPEG frames the
    // marker walk, the frame header against the image and the image against
    // what the stream can code; for JPEG-LS the frame header against the
    // image; for RLE the segment header, segments long enough to code the
    // image and runs that code each segment's plane exactly, within its
    // own bytes; for JPEG 2000 the code-stream's image size against the
    // image; for every compressed kind the one bound of a decoded frame,
    // 512 MB), without decoding it; a refusal is logged. A caller that makes a buffer of the image's frame size asks
    // first, so that a stream that cannot fill the image takes no memory of
    // the size it claims. Native frames always pass (binding checked their
    // length). False for an index outside the frames or unbound.
    virtual bool CheckFrame(int index) = 0;
    // Why the last CheckFrame or frame read of this element refused its
    // frame, in the words its log line gives after "refused: " (what a
    // check found, or what the decoder said); empty after one that passed,
    // or that failed only for its arguments (an index or a buffer).
    virtual std::string FrameRefusal() const = 0;
    // Whether that refusal was for want of memory, a process or a thread on
    // this side (the frame's stream could not be copied, the decoder program
    // not started, its memory not had), not for anything of the frame's:
    // nothing is wrong with the frame, and a later read may decode it. Only
    // a frame that a check or a running decoder refused is broken.
    virtual bool FrameShortOfResources() const = 0;

    // For a frame of JPEG-LS pixel data: the NEAR its scans were coded with
    // (the largest when they differ; 0 for a frame coded without loss), read
    // from its scan headers without decoding it. False for pixel data of
    // another kind, an index outside the frames, an unbound element or a
    // stream whose headers do not read (logged).
    virtual bool GetNearLossless(int index, int& nearLossless) = 0;

    PixelDataElement* ToPixelData() override { return this; }
};
} // namespace DcmFrmDataStruct
