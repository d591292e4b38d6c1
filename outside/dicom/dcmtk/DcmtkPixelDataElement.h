#pragma once

#include "DcmJpegLsDecoder.h"
#include "DcmJpegStreamWalk.h"
#include "DcmtkElementCore.h"
#include "PixelDataElement.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class DcmPixelData;
class DcmPixelItem;

// The pixel data of a dataset: frames decoded one at a time through DCMTK's
// decoders (JPEG-LS through CharLS, in the decoder program; RLE by the
// segments' own decoder, which refuses a segment that does not code its
// plane where DCMTK's would fill the rest with zeros), or copied as stored.
class DcmtkPixelDataElement : public DcmtkElementCore<DcmFrmDataStruct::PixelDataElement>
{
public:
    DcmtkPixelDataElement(DcmtkArena& arena, DcmPixelData* pixelData);

    uint32_t GetLength() const override;
    bool ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset) override;

    bool Bind(DcmFrmDataStruct::Dataset* dataset, const char* transferSyntaxUID) override;
    bool GetFrame24(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetFrame8(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetFrame16(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetFrame48(int index, unsigned char* buffer, int capacity, int& length) override;
    bool GetStoredFrame(int index, unsigned char* buffer, int capacity, int& length, IDcmFile* file,
                        DcmFileHandle handle, std::vector<unsigned char>& scratch) override;
    int GetFrameCount() const override;
    int GetStoredFrameCount() override;
    bool CheckFrame(int index) override;
    bool GetNearLossless(int index, int& nearLossless) override;
    std::string FrameRefusal() const override;
    bool FrameShortOfResources() const override { return m_bShortOfResources || !m_strSystemWords.empty(); }

    // The place (UResourceFaults) where a frame's stream is copied into
    // memory of its own before its checks and its decoder read it.
    static constexpr const char* kFrameStreamPlace = "DICOM frame stream";

private:
    // The fragments of a frame of encapsulated pixel data: first and count.
    using FragmentRange = std::pair<size_t, size_t>;

    bool ReadImageDescription();
    void ListFragments();
    // The fragments of each frame, worked out once (as independent readers
    // do: offset table, one per frame, all for one frame, or split at the
    // JPEG end-of-image markers).
    const std::vector<FragmentRange>& FrameFragments();
    bool FragmentEndsImage(size_t fragment);

    // Decodes frame `index`, which passed CheckFrame right before, into
    // `out` of `size` bytes (the frame's decoded size, rounded up to even);
    // `colourModel` receives the photometric interpretation of the decoded
    // samples.
    bool DecodeFrame(int index, unsigned char* out, size_t size, std::string& colourModel);
    // Where each segment of an RLE frame lies in the frame's bytes.
    struct RleSpan
    {
        uint64_t start = 0;
        uint64_t bytes = 0;
    };
    // The fragments of an RLE frame start with a header the decoder can
    // trust: 1 to 15 segments, one per byte of each sample, whose offsets
    // ascend inside the frame's bytes. Empty when it does, else why not;
    // `segments` receives where each segment lies.
    std::string RleHeaderDisagreement(size_t firstFragment, size_t fragmentCount, std::vector<RleSpan>& segments);
    // Empty when every RLE segment is long enough to code its samples (a
    // replicate run codes at most 128 bytes in 2); else why not.
    std::string RleSegmentsTooShort(const std::vector<RleSpan>& segments) const;
    // Empty when the runs of every RLE segment code exactly its plane (a
    // byte of every sample) within the segment's own bytes, read from the
    // frame's bytes in m_Stream; else why not. The decoder fills no plane
    // a segment does not code.
    std::string RleSegmentsDisagreement(size_t firstFragment, size_t fragmentCount,
                                        const std::vector<RleSpan>& segments);
    // Decodes the RLE frame whose segments RleSegmentsDisagreement found
    // whole (m_Stream, m_RleSegments) into `out` of `size` bytes: samples
    // interleaved, or plane after plane where the planar configuration says
    // so, each in this machine's byte order.
    bool DecodeRleFrame(int index, unsigned char* out, size_t size);
    // Empty when the SIZ segment of a JPEG 2000 frame's code-stream
    // declares the image's columns, rows and samples, each sample as wide
    // as the image allocates; else why not.
    std::string Jpeg2000Disagreement(size_t firstFragment, size_t fragmentCount);
    // Empty when the image's decoded frame stays within the one bound every
    // decoder keeps to; else why not.
    std::string DecodedBoundExceeded() const;
    // The kind of compressed frame, as a log line names it.
    const char* FrameKind() const;
    // The checks of frame `index`'s stored stream before its decoder gets
    // it, or a caller a buffer of the frame's size; `range` receives the
    // frame's fragments. A refusal is logged.
    bool StoredFrameFits(int index, FragmentRange& range);
    // A JPEG frame is handed to DCMTK's decoder only when the marker walk
    // finds a stream the decoder gets through (a TEM marker before the frame
    // header would keep it searching for ever) in fewer scans than would
    // keep it busy, and the frame header agrees with the image, which the
    // stream can fill; a refusal is logged.
    bool JpegStreamFits(int index, size_t firstFragment, size_t fragmentCount);
    // A JPEG-LS frame's headers are read by m_JpegLs from m_Stream, as
    // stored; one whose headers do not read, or whose frame header
    // disagrees with the image, is refused with a log line.
    bool JpegLsFrameFits(int index, size_t firstFragment, size_t fragmentCount);
    // The frame's fragments one after the other in m_Stream: empty when
    // they are there, else why not, with m_bShortOfResources set where that
    // was for want of memory.
    std::string CopyFrameStream(size_t firstFragment, size_t fragmentCount);
    // Empty when a frame header of these values decodes into exactly the
    // image's frame (its rows, columns and samples, each sample as wide as
    // the image allocates, or with `narrowInWide` samples of up to 8 bits in
    // a grey image of 16 bits allocated); else why not, for a log line.
    std::string FrameDisagreement(const DcmJpegStreamWalk::FrameHeader& header, bool narrowInWide = false) const;
    // A grey frame of up to 8 bits a sample in an image of 16 bits
    // allocated, which the decoder writes a byte a sample.
    bool NarrowInWide(const DcmJpegStreamWalk::FrameHeader& header) const;
    // "DcmtkPixelDataElement, JPEG frame 3 of 1.2.3", for a log line.
    std::string RefusedFrameName(const char* kind, int index) const;
    // Logs that what `name` names was refused for `reason`, which
    // FrameRefusal then gives; where m_bShortOfResources is set, that it was
    // not read for want of resources. Where a read of the file's bytes met
    // the machine's refusal meanwhile (m_strSystemWords), whatever it made
    // the check refuse is the machine's too, and said as such.
    void Refuse(const std::string& name, const std::string& reason);
    // Reads part of a value as getPartialValue does; a failure the machine
    // caused (the file's stream not opened: "Too many open files") is kept
    // in m_strSystemWords.
    OFCondition ReadPart(DcmElement* element, void* to, Uint32 offset, Uint32 count, E_ByteOrder order);
    // How many reads of the parsed file the machine refused so far, and,
    // after a toolkit call that `failed`, its words in m_strSystemWords
    // where a read refused since `failedBefore` (or the call's own
    // condition) says the machine failed it.
    std::uint64_t FileReadFailures() const;
    void TakeFileReadFailure(std::uint64_t failedBefore, const OFCondition& failed);
    // Forgets the refusal of the last check or read as the next begins.
    void ForgetRefusal();
    // The object's SOP Instance UID when it is one, for a log line.
    std::string ObjectName() const;
    // Decodes frame `index`, whose headers JpegLsFrameFits read; bad coded
    // data are refused with a log line.
    bool DecodeJpegLsFrame(int index, unsigned char* out, size_t size, std::string& colourModel);
    // Copies the fragments one after the other into `buffer`, which holds
    // their whole length.
    bool CopyFragments(size_t firstFragment, size_t fragmentCount, unsigned char* buffer);
    uint64_t FragmentsLength(size_t firstFragment, size_t fragmentCount) const;
    // Native YBR_FULL_422 frame `index` read into m_Scratch and widened
    // after its stored bytes to full YBR, three samples a pixel (as wide as
    // the image allocates): the widened samples, or null when the read
    // fails.
    const unsigned char* ReadSubsampledAsFullYbr(int index);
    // Decodes colour frame `index`, not subsampled, for its interleaved RGB
    // of `result` bytes in `out`, which holds `capacity`: where the decoded
    // samples are interleaved and `out` takes their length rounded up to
    // even they are decoded there, else into m_Scratch. False when the
    // decode fails; else `samples` is null when `out` holds the RGB already,
    // or the decoded samples to convert, of colour model `model`.
    bool DecodeColourSamples(int index, unsigned char* out, uint64_t result, uint64_t capacity,
                             const unsigned char*& samples, std::string& model);
    // Frame `index` of a colour image of 8 bits a sample as interleaved RGB,
    // pixels x 3 bytes into `out`.
    bool DecodeColourFrame(int index, unsigned char* out, uint64_t capacity);
    // Frame `index` of a colour image of 16 bits a sample as interleaved RGB
    // of the same depth, pixels x 6 bytes into `out`.
    bool DecodeDeepColourFrame(int index, unsigned char* out);
    // Native YBR_FULL_422 frames store two lumas and one pair of chromas per
    // two pixels.
    bool NativeSubsampled() const;
    // Bytes of one frame as native pixel data stores it.
    uint64_t NativeFrameBytes() const;
    // The decoded samples of a colour frame lie plane after plane.
    bool DecodedByPlane() const;

    DcmPixelData* m_pPixelData;
    bool m_bBound = false;
    bool m_bEncapsulated = false;
    uint64_t m_nRows = 0;
    uint64_t m_nColumns = 0;
    uint64_t m_nSamples = 0;
    uint64_t m_nBitsAllocated = 0;
    // Bits Stored, 1 to m_nBitsAllocated (the latter when the file gives no
    // usable value).
    uint64_t m_nBitsStored = 0;
    uint64_t m_nPlanar = 0;
    std::string m_strPhotometric;
    int m_nFrames = 0;
    bool m_bRle = false;
    // Decoded by DCMTK's JPEG decoder (the processes of ITU T.81).
    bool m_bJpeg = false;
    // Decoded by CharLS (ITU T.87), never by DCMTK's bundled copy.
    bool m_bJpegLs = false;
    // JPEG 2000 (ITU T.800): stored bytes only, decoded by the players'
    // coders.
    bool m_bJpeg2000 = false;
    // The JPEG frame last held against the image codes samples of up to 8
    // bits in an image of 16 bits allocated: its decoded bytes are widened
    // into the image's samples, as DCMTK's dcmdjpeg gives them.
    bool m_bWidenSamples = false;
    std::vector<DcmPixelItem*> m_Fragments;
    std::vector<uint32_t> m_OffsetTable;
    bool m_bFramesMapped = false;
    std::vector<FragmentRange> m_FrameFragments;
    std::vector<unsigned char> m_Scratch;
    // A JPEG, JPEG-LS or RLE frame's stream, walked before it is decoded.
    std::vector<unsigned char> m_Stream;
    // The segments of the RLE frame in m_Stream.
    std::vector<RleSpan> m_RleSegments;
    DcmJpegLsDecoder m_JpegLs;
    // Why the last check or read refused its frame (FrameRefusal), and
    // whether for want of resources (FrameShortOfResources).
    std::string m_strRefusal;
    bool m_bShortOfResources = false;
    // The system's words of a read of the file's bytes that the machine
    // refused during the last check or read; empty when none was.
    std::string m_strSystemWords;
};
