#include "DcmtkPixelDataElement.h"

#include "DcmJpegStreamWalk.h"
#include "DcmRleSegment.h"
#include "DcmDescriptorStream.h"
#include "DcmtkArena.h"
#include "DcmtkBinaryElement.h"
#include "DcmtkLibrary.h"
#include "Dataset.h"
#include "DcmtkValues.h"
#include "Jpeg2000StreamInfo.h"
#include "JpegStreamInfo.h"
#include "UCoder.h"
#include "UJpegDecoder.h"
#include "UResourceFaults.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcpixel.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>
#include <dcmtk/dcmdata/dcxfer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// No frame is decoded into more than this: a header may claim any size.
constexpr uint64_t kMaxFrameBytes = uint64_t(1) << 31;
// The JPEG end-of-image marker is looked for in this many closing bytes of a
// fragment.
constexpr uint32_t kMarkerWindow = 10;
// An RLE frame starts with 16 little-endian 32-bit words: the number of
// segments and the offset of each of at most 15.
constexpr uint32_t kRleHeaderBytes = 64;
constexpr uint32_t kRleMaxSegments = 15;
// An RLE replicate run codes at most this many bytes, in two.
constexpr uint64_t kRleLongestRun = 128;
// A SOP Instance UID is named in a log line only up to this length.
constexpr size_t kLoggedUidLength = 64;
// The refusal of a frame whose stored bytes the machine would not read now,
// after the system's words (first: an error comment keeps 64 characters).
constexpr const char* kSystemRefusal = ": its stored bytes could not be read now";

bool IsYbrFull(const std::string& model)
{
    return model == "YBR_FULL" || model == "YBR_FULL_422";
}

// The decoder wrote `count` samples a byte each at the start of `out`: each
// becomes a 16-bit sample of the same value, from the end so nothing is
// overwritten before it is read.
void WidenBytesToSamples(unsigned char* out, uint64_t count)
{
    for (uint64_t i = count; i-- > 0;)
    {
        const uint16_t sample = out[i];
        std::memcpy(out + 2 * i, &sample, sizeof sample);
    }
}

// The 16-bit sample `i` of `from`, in this machine's byte order; the
// samples may lie at any address.
uint16_t SampleAt(const unsigned char* from, uint64_t i)
{
    uint16_t sample = 0;
    std::memcpy(&sample, from + 2 * i, sizeof sample);
    return sample;
}

void PutSample(unsigned char* to, uint64_t i, uint16_t sample)
{
    std::memcpy(to + 2 * i, &sample, sizeof sample);
}

// Decoded colour samples of 16 bits at `from` (plane after plane when
// `byPlane`) as interleaved RGB into `out`, which does not overlap them.
// YBR_FULL is converted as at 8 bits with the chromas centred on half of
// the `bits`-bit range, each result rounded and held inside that range.
void DeepColourToRgb(const unsigned char* from, unsigned char* out, uint64_t pixels, bool byPlane, bool ybr,
                     uint64_t bits)
{
    const uint64_t step = byPlane ? 1 : 3;
    const uint64_t second = byPlane ? pixels : 1;
    const uint64_t third = byPlane ? 2 * pixels : 2;
    const double middle = static_cast<double>(uint64_t(1) << (bits - 1));
    const double top = static_cast<double>((uint64_t(1) << bits) - 1);
    const auto held = [top](double value) {
        return static_cast<uint16_t>(std::clamp(std::floor(value + 0.5), 0.0, top));
    };
    for (uint64_t i = 0; i < pixels; ++i)
    {
        const uint64_t at = i * step;
        const uint16_t a = SampleAt(from, at);
        const uint16_t b = SampleAt(from, at + second);
        const uint16_t c = SampleAt(from, at + third);
        if (!ybr)
        {
            PutSample(out, 3 * i, a);
            PutSample(out, 3 * i + 1, b);
            PutSample(out, 3 * i + 2, c);
            continue;
        }
        const double y = a;
        const double cb = b - middle;
        const double cr = c - middle;
        PutSample(out, 3 * i, held(y + 1.402 * cr));
        PutSample(out, 3 * i + 1, held(y - 0.114 * 1.772 / 0.587 * cb - 0.299 * 1.402 / 0.587 * cr));
        PutSample(out, 3 * i + 2, held(y + 1.772 * cb));
    }
}

// Native YBR_FULL_422 samples, Y0 Y1 Cb Cr for each pair of pixels, as
// full YBR: Y0 Cb Cr Y1 Cb Cr, each sample `SampleBytes` wide.
template <size_t SampleBytes>
void WidenPairsToFullYbr(const unsigned char* raw, unsigned char* full, uint64_t pairs)
{
    for (uint64_t pair = 0; pair < pairs; ++pair)
    {
        const unsigned char* from = raw + 4 * SampleBytes * pair;
        unsigned char* to = full + 6 * SampleBytes * pair;
        std::memcpy(to, from, SampleBytes);
        std::memcpy(to + 3 * SampleBytes, from + SampleBytes, SampleBytes);
        for (size_t chroma : {size_t(1), size_t(2)})
        {
            std::memcpy(to + chroma * SampleBytes, from + (1 + chroma) * SampleBytes, SampleBytes);
            std::memcpy(to + (3 + chroma) * SampleBytes, from + (1 + chroma) * SampleBytes, SampleBytes);
        }
    }
}

std::string Trimmed(const char* text)
{
    std::string value = text == nullptr ? std::string() : std::string(text);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\0'))
        value.pop_back();
    return value;
}
} // namespace

DcmtkPixelDataElement::DcmtkPixelDataElement(DcmtkArena& arena, DcmPixelData* pixelData)
    : DcmtkElementCore(arena, pixelData, DcmFrmDataStruct::kValueBinary, false), m_pPixelData(pixelData)
{
}

uint32_t DcmtkPixelDataElement::GetLength() const
{
    const Uint32 length = m_pPixelData->getLengthField();
    if (length == DCM_UndefinedLength)
        return 0;
    E_TransferSyntax original = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    m_pPixelData->getOriginalRepresentationKey(original, parameter);
    if (DcmXfer(original).isEncapsulated())
        return 0;
    return m_pPixelData->getLength();
}

bool DcmtkPixelDataElement::ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset)
{
    return DcmtkBinaryElement::ReadValueChunk(m_pPixelData, m_Arena, GetLength(), buffer, size, count, offset);
}

bool DcmtkPixelDataElement::Bind(DcmFrmDataStruct::Dataset* dataset, const char* transferSyntaxUID)
{
    m_bBound = false;
    m_bFramesMapped = false;
    m_FrameFragments.clear();
    m_Fragments.clear();
    m_OffsetTable.clear();
    if (dataset == nullptr || dataset != m_Arena.GetDataset() || dataset->FindElement(0x7FE00010u) != this)
        return false;
    const std::string wanted = Trimmed(transferSyntaxUID);
    if (!wanted.empty())
    {
        std::string own;
        DcmFrmDataStruct::DataElement* syntax = dataset->FindElement(0x00020010u);
        if (syntax == nullptr || !syntax->GetStringValue(0, own) || own != wanted)
            return false;
    }
    if (!ReadImageDescription())
        return false;

    E_TransferSyntax original = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    m_pPixelData->getOriginalRepresentationKey(original, parameter);
    const DcmXfer xfer(original);
    m_bEncapsulated = xfer.isEncapsulated();
    m_bRle = original == EXS_RLELossless;
    m_bJpeg = original >= EXS_JPEGProcess1 && original <= EXS_JPEGProcess14SV1;
    m_bJpegLs = original == EXS_JPEGLSLossless || original == EXS_JPEGLSLossy;
    m_bJpeg2000 = original == EXS_JPEG2000LosslessOnly || original == EXS_JPEG2000 ||
                  original == EXS_JPEG2000MulticomponentLosslessOnly || original == EXS_JPEG2000Multicomponent;
    if (m_bEncapsulated)
    {
        ListFragments();
        if (m_Fragments.empty())
            return false;
    }
    else if (NativeSubsampled() && m_nColumns % 2 != 0)
        // Pairs of pixels share their chromas: an odd row cannot be stored.
        return false;
    else if (NativeFrameBytes() * static_cast<uint64_t>(m_nFrames) > m_pPixelData->getLength())
    {
        // Native pixel data shorter than the frames it is said to hold.
        Refuse("DcmtkPixelDataElement, native pixel data of " + ObjectName(),
               "it holds " + std::to_string(m_pPixelData->getLength()) + " bytes, less than the " +
                   std::to_string(NativeFrameBytes() * static_cast<uint64_t>(m_nFrames)) + " its frames take");
        return false;
    }
    m_bBound = true;
    return true;
}

bool DcmtkPixelDataElement::ReadImageDescription()
{
    DcmDataset* dataset = m_Arena.GetDcmDataset();
    Uint16 rows = 0;
    Uint16 columns = 0;
    Uint16 samples = 0;
    Uint16 bits = 0;
    if (dataset->findAndGetUint16(DCM_Rows, rows).bad() || dataset->findAndGetUint16(DCM_Columns, columns).bad() ||
        dataset->findAndGetUint16(DCM_SamplesPerPixel, samples).bad() ||
        dataset->findAndGetUint16(DCM_BitsAllocated, bits).bad())
        return false;
    if (rows == 0 || columns == 0 || samples == 0 || bits == 0 || bits % 8 != 0 || bits > 64)
        return false;
    m_nRows = rows;
    m_nColumns = columns;
    m_nSamples = samples;
    m_nBitsAllocated = bits;
    Uint16 stored = 0;
    m_nBitsStored = dataset->findAndGetUint16(DCM_BitsStored, stored).good() && stored > 0 && stored <= bits
                        ? stored
                        : bits;
    Uint16 planar = 0;
    m_nPlanar = dataset->findAndGetUint16(DCM_PlanarConfiguration, planar).good() ? planar : 0;
    OFString photometric;
    m_strPhotometric = dataset->findAndGetOFString(DCM_PhotometricInterpretation, photometric).good()
                           ? Trimmed(photometric.c_str())
                           : std::string();
    m_nFrames = 1;
    OFString frames;
    if (dataset->findAndGetOFString(DCM_NumberOfFrames, frames).good() && !frames.empty())
    {
        char* end = nullptr;
        const long value = std::strtol(frames.c_str(), &end, 10);
        if (end != frames.c_str() && value > 1 && value <= INT32_MAX)
            m_nFrames = static_cast<int>(value);
    }
    return m_nRows * m_nColumns * m_nSamples * (m_nBitsAllocated / 8) <= kMaxFrameBytes;
}

void DcmtkPixelDataElement::ListFragments()
{
    E_TransferSyntax original = EXS_Unknown;
    const DcmRepresentationParameter* parameter = nullptr;
    m_pPixelData->getOriginalRepresentationKey(original, parameter);
    DcmPixelSequence* sequence = nullptr;
    if (m_pPixelData->getEncapsulatedRepresentation(original, parameter, sequence).bad() || sequence == nullptr)
        return;
    const unsigned long count = sequence->card();
    for (unsigned long i = 0; i < count; ++i)
    {
        DcmPixelItem* item = nullptr;
        if (sequence->getItem(item, i).bad() || item == nullptr)
            return;
        if (i == 0)
        {
            // The basic offset table: 32-bit little-endian offsets.
            const Uint32 length = item->getLength();
            if (length % 4 == 0 && length > 0)
            {
                std::vector<Uint8> table(length);
                if (ReadPart(item, table.data(), 0, length, EBO_LittleEndian).good())
                    for (Uint32 at = 0; at < length; at += 4)
                        m_OffsetTable.push_back(static_cast<uint32_t>(table[at] | (table[at + 1] << 8) |
                                                                      (table[at + 2] << 16) |
                                                                      (static_cast<uint32_t>(table[at + 3]) << 24)));
            }
            continue;
        }
        m_Fragments.push_back(item);
    }
}

bool DcmtkPixelDataElement::FragmentEndsImage(size_t fragment)
{
    DcmPixelItem* item = m_Fragments[fragment];
    const Uint32 length = item->getLength();
    const Uint32 take = std::min(length, kMarkerWindow);
    if (take < 2)
        return false;
    unsigned char tail[kMarkerWindow];
    if (ReadPart(item, tail, length - take, take, EBO_LittleEndian).bad())
        return false;
    for (Uint32 i = 0; i + 1 < take; ++i)
        if (tail[i] == 0xFF && tail[i + 1] == 0xD9)
            return true;
    return false;
}

const std::vector<DcmtkPixelDataElement::FragmentRange>& DcmtkPixelDataElement::FrameFragments()
{
    if (m_bFramesMapped)
        return m_FrameFragments;
    m_bFramesMapped = true;
    m_FrameFragments.clear();
    const size_t fragments = m_Fragments.size();
    const size_t frames = static_cast<size_t>(m_nFrames);

    bool tableUsable = !m_OffsetTable.empty() && m_OffsetTable[0] == 0;
    for (size_t i = 1; tableUsable && i < m_OffsetTable.size(); ++i)
        tableUsable = m_OffsetTable[i] > m_OffsetTable[i - 1];
    if (tableUsable)
    {
        // Fragment k starts at the sum of the items before it (8 bytes of tag
        // and length each); frame i holds those starting in its offsets.
        uint64_t start = 0;
        size_t frame = 0;
        for (size_t k = 0; k < fragments; ++k)
        {
            while (frame + 1 < m_OffsetTable.size() && start >= m_OffsetTable[frame + 1])
                ++frame;
            if (m_FrameFragments.size() <= frame)
            {
                if (m_FrameFragments.size() < frame)
                    break; // an offset pointing inside a fragment: no frame starts there
                m_FrameFragments.emplace_back(k, 0);
            }
            ++m_FrameFragments.back().second;
            start += 8 + static_cast<uint64_t>(m_Fragments[k]->getLength());
        }
        return m_FrameFragments;
    }
    if (fragments == 1 || fragments == frames || frames <= 1)
    {
        if (fragments == frames || fragments == 1)
            for (size_t k = 0; k < fragments; ++k)
                m_FrameFragments.emplace_back(k, 1);
        else
            m_FrameFragments.emplace_back(0, fragments);
        return m_FrameFragments;
    }
    if (fragments > frames)
    {
        size_t first = 0;
        for (size_t k = 0; k < fragments; ++k)
            if (FragmentEndsImage(k))
            {
                m_FrameFragments.emplace_back(first, k + 1 - first);
                first = k + 1;
            }
        return m_FrameFragments;
    }
    // Fewer fragments than frames: each fragment is taken for one frame.
    for (size_t k = 0; k < fragments; ++k)
        m_FrameFragments.emplace_back(k, 1);
    return m_FrameFragments;
}

bool DcmtkPixelDataElement::NativeSubsampled() const
{
    return !m_bEncapsulated && m_nSamples == 3 && m_strPhotometric == "YBR_FULL_422";
}

uint64_t DcmtkPixelDataElement::NativeFrameBytes() const
{
    const uint64_t full = m_nRows * m_nColumns * m_nSamples * (m_nBitsAllocated / 8);
    return NativeSubsampled() ? full / 3 * 2 : full;
}

bool DcmtkPixelDataElement::DecodedByPlane() const
{
    if (m_nSamples < 2)
        return false;
    if (!m_bEncapsulated)
        return m_nPlanar == 1;
    // RLE decodes into the planar configuration the dataset names; the JPEG
    // and JPEG-LS decoders were set up to interleave.
    return m_bRle && m_nPlanar == 1;
}

std::string DcmtkPixelDataElement::RleHeaderDisagreement(size_t firstFragment, size_t fragmentCount,
                                                         std::vector<RleSpan>& segments)
{
    segments.clear();
    const uint64_t total = FragmentsLength(firstFragment, fragmentCount);
    DcmPixelItem* first = m_Fragments[firstFragment];
    unsigned char header[kRleHeaderBytes];
    if (first->getLength() < kRleHeaderBytes ||
        ReadPart(first, header, 0, kRleHeaderBytes, EBO_LittleEndian).bad())
        return "its first fragment holds no RLE header of " + std::to_string(kRleHeaderBytes) + " bytes";
    auto word = [&header](uint32_t at) {
        return static_cast<uint32_t>(header[4 * at] | (header[4 * at + 1] << 8) | (header[4 * at + 2] << 16) |
                                     (static_cast<uint32_t>(header[4 * at + 3]) << 24));
    };
    const uint32_t count = word(0);
    const uint64_t wanted = m_nSamples * (m_nBitsAllocated / 8);
    if (count < 1 || count > kRleMaxSegments || count != wanted)
        return "its RLE header names " + std::to_string(count) + " segments, where the image's samples take " +
               std::to_string(wanted);
    uint64_t previous = kRleHeaderBytes - 1;
    for (uint32_t i = 1; i <= count; ++i)
    {
        const uint64_t offset = word(i);
        if (offset <= previous || offset >= total)
            return "its RLE segment " + std::to_string(i - 1) + " starts at byte " + std::to_string(offset) +
                   ", not after the one before it inside its " + std::to_string(total) + " bytes";
        if (i > 1)
            segments.back().bytes = offset - previous;
        segments.push_back(RleSpan{offset, 0});
        previous = offset;
    }
    segments.back().bytes = total - previous;
    return std::string();
}

std::string DcmtkPixelDataElement::RleSegmentsTooShort(const std::vector<RleSpan>& segments) const
{
    // Each segment codes one byte of every sample of the frame.
    const uint64_t samples = m_nRows * m_nColumns;
    const uint64_t least = 2 * ((samples + kRleLongestRun - 1) / kRleLongestRun);
    for (size_t i = 0; i < segments.size(); ++i)
        if (segments[i].bytes < least)
            return "its RLE segment " + std::to_string(i) + " holds " + std::to_string(segments[i].bytes) +
                   " bytes, fewer than the " + std::to_string(least) + " that code its " + std::to_string(samples) +
                   " samples at the least";
    return std::string();
}

std::string DcmtkPixelDataElement::RleSegmentsDisagreement(size_t firstFragment, size_t fragmentCount,
                                                           const std::vector<RleSpan>& segments)
{
    m_RleSegments.clear();
    if (std::string why = CopyFrameStream(firstFragment, fragmentCount); !why.empty())
        return why;
    const uint64_t plane = m_nRows * m_nColumns;
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const DcmRleSegment::Walk walk =
            DcmRleSegment::Check(m_Stream.data() + segments[i].start, static_cast<size_t>(segments[i].bytes), plane);
        const std::string segment = "its RLE segment " + std::to_string(i) + " codes ";
        switch (walk.verdict)
        {
        case DcmRleSegment::kWhole:
            continue;
        case DcmRleSegment::kFewer:
            return segment + std::to_string(walk.coded) + " of its " + std::to_string(plane) + " bytes";
        case DcmRleSegment::kEndsInARun:
            return segment + std::to_string(walk.coded) + " of its " + std::to_string(plane) +
                   " bytes, its last run cut short";
        }
    }
    m_RleSegments = segments;
    return std::string();
}

bool DcmtkPixelDataElement::DecodeRleFrame(int index, unsigned char* out, size_t size)
{
    const uint64_t plane = m_nRows * m_nColumns;
    const uint64_t sampleBytes = m_nBitsAllocated / 8;
    if (m_RleSegments.size() != m_nSamples * sampleBytes || size < plane * m_nSamples * sampleBytes)
    {
        Refuse(RefusedFrameName(FrameKind(), index), "its segments were not checked before its decode");
        return false;
    }
    // Segment k holds byte k % sampleBytes, most significant first, of
    // sample k / sampleBytes of every pixel.
    const bool byPlane = DecodedByPlane();
    const bool little = gLocalByteOrder == EBO_LittleEndian;
    for (size_t k = 0; k < m_RleSegments.size(); ++k)
    {
        const uint64_t sample = k / sampleBytes;
        const uint64_t significance = sampleBytes - 1 - k % sampleBytes;
        const uint64_t byte = little ? significance : sampleBytes - 1 - significance;
        const uint64_t first = byPlane ? sample * plane * sampleBytes + byte : sample * sampleBytes + byte;
        const uint64_t stride = byPlane ? sampleBytes : m_nSamples * sampleBytes;
        const RleSpan& span = m_RleSegments[k];
        if (!DcmRleSegment::Decode(m_Stream.data() + span.start, static_cast<size_t>(span.bytes), plane, out + first,
                                   static_cast<size_t>(stride)))
        {
            Refuse(RefusedFrameName(FrameKind(), index), "its RLE segment " + std::to_string(k) + " did not decode");
            return false;
        }
    }
    return true;
}

std::string DcmtkPixelDataElement::Jpeg2000Disagreement(size_t firstFragment, size_t fragmentCount)
{
    if (std::string why = CopyFrameStream(firstFragment, fragmentCount); !why.empty())
        return why;
    zuf_j2k::CodeStreamSize size;
    if (!zuf_j2k::ReadImageSize(m_Stream.data(), m_Stream.size(), size))
        return "its fragments start with no JPEG 2000 code-stream whose image size (SIZ) reads";
    // The players' coder writes a sample of up to 8 bits in one byte, up to
    // 16 in two and a wider one in four.
    const uint64_t sampleBytes = size.precision <= 8 ? 1 : size.precision <= 16 ? 2 : 4;
    if (size.uniform && size.columns == m_nColumns && size.rows == m_nRows && size.components == m_nSamples &&
        sampleBytes * 8 == m_nBitsAllocated)
        return std::string();
    return "its code-stream says columns " + std::to_string(size.columns) + ", rows " + std::to_string(size.rows) +
           ", components " + std::to_string(size.components) + ", precision " + std::to_string(size.precision) +
           (size.uniform ? "" : " (not alike in every component)") + "; the image rows " + std::to_string(m_nRows) +
           ", columns " + std::to_string(m_nColumns) + ", samples " + std::to_string(m_nSamples) +
           ", bits allocated " + std::to_string(m_nBitsAllocated);
}

std::string DcmtkPixelDataElement::DecodedBoundExceeded() const
{
    const uint64_t decoded = m_nRows * m_nColumns * m_nSamples * (m_nBitsAllocated / 8);
    if (decoded <= UJpegDecoder::kMaxDecodedBytes)
        return std::string();
    return "its frame decodes to " + std::to_string(decoded) + " bytes, more than the " +
           std::to_string(UJpegDecoder::kMaxDecodedBytes) + " a decoded frame may take";
}

const char* DcmtkPixelDataElement::FrameKind() const
{
    if (m_bJpeg)
        return "JPEG";
    if (m_bJpegLs)
        return "JPEG-LS";
    if (m_bRle)
        return "RLE";
    if (m_bJpeg2000)
        return "JPEG 2000";
    return "compressed";
}

bool DcmtkPixelDataElement::StoredFrameFits(int index, FragmentRange& range)
{
    const std::vector<FragmentRange>& ranges = FrameFragments();
    if (static_cast<size_t>(index) >= ranges.size())
        return false;
    range = ranges[static_cast<size_t>(index)];
    m_RleSegments.clear();
    // First what the stream says of itself against the image, then the one
    // bound every decoded frame keeps to, then whether the stream can code
    // that much: each answers before a buffer of the frame's size exists.
    std::string reason;
    std::vector<RleSpan> segments;
    if (m_bRle)
        reason = RleHeaderDisagreement(range.first, range.second, segments);
    else if (m_bJpeg && !JpegStreamFits(index, range.first, range.second))
        return false;
    else if (m_bJpegLs && !JpegLsFrameFits(index, range.first, range.second))
        return false;
    else if (m_bJpeg2000)
        reason = Jpeg2000Disagreement(range.first, range.second);
    if (reason.empty())
        reason = DecodedBoundExceeded();
    // A few kilobytes of runs can claim gigabytes: the decoder would build
    // and fill the whole frame before it found the runs too few.
    if (reason.empty() && m_bRle)
        reason = RleSegmentsTooShort(segments);
    // Then what the runs code, read without writing a byte: a segment cut
    // short would otherwise leave the rest of its plane as the buffer held
    // it.
    if (reason.empty() && m_bRle)
        reason = RleSegmentsDisagreement(range.first, range.second, segments);
    if (reason.empty())
        return true;
    Refuse(RefusedFrameName(FrameKind(), index), reason);
    return false;
}

bool DcmtkPixelDataElement::CheckFrame(int index)
{
    ForgetRefusal();
    if (!m_bBound || index < 0 || index >= m_nFrames)
        return false;
    FragmentRange range;
    return !m_bEncapsulated || StoredFrameFits(index, range);
}

bool DcmtkPixelDataElement::GetNearLossless(int index, int& nearLossless)
{
    if (!m_bBound || !m_bEncapsulated || !m_bJpegLs || index < 0 || index >= m_nFrames)
        return false;
    const std::vector<FragmentRange>& ranges = FrameFragments();
    if (static_cast<size_t>(index) >= ranges.size())
        return false;
    const FragmentRange range = ranges[static_cast<size_t>(index)];
    if (!CopyFrameStream(range.first, range.second).empty())
        return false;
    DcmJpegLsDecoder scans;
    if (scans.ReadNear(m_Stream.data(), m_Stream.size(), nearLossless))
        return true;
    USysLog::Instance()->Error("zuvavir.dicom", UStrLogItem("the scan headers of %s do not read: %s",
                                                            RefusedFrameName("JPEG-LS", index).c_str(),
                                                            scans.Error().c_str()));
    return false;
}

bool DcmtkPixelDataElement::DecodeFrame(int index, unsigned char* out, size_t size, std::string& colourModel)
{
    colourModel.clear();
    Uint32 startFragment = 0;
    if (m_bEncapsulated)
    {
        // The frame passed CheckFrame just before: its fragments are mapped,
        // and a JPEG-LS or RLE frame's stream was read.
        if (m_bJpegLs)
            return DecodeJpegLsFrame(index, out, size, colourModel);
        if (m_bRle)
        {
            colourModel = m_strPhotometric;
            return DecodeRleFrame(index, out, size);
        }
        startFragment = static_cast<Uint32>(FrameFragments()[static_cast<size_t>(index)].first + 1);
    }
    // The toolkit has no JPEG 2000 decoder: the players decode those
    // frames from their stored bytes with coders of their own.
    if (m_bJpeg2000)
    {
        Refuse(RefusedFrameName(FrameKind(), index), "JPEG 2000 frames are not decoded by this reader");
        return false;
    }
    OFString model;
    const std::uint64_t failedBefore = FileReadFailures();
    const OFCondition decoded =
        m_pPixelData->getUncompressedFrame(m_Arena.GetDcmDataset(), static_cast<Uint32>(index), startFragment, out,
                                           static_cast<Uint32>(size), model, m_Arena.FileCache());
    if (decoded.bad())
    {
        m_bShortOfResources = decoded == EC_MemoryExhausted;
        TakeFileReadFailure(failedBefore, decoded);
        Refuse(RefusedFrameName(m_bEncapsulated ? FrameKind() : "native", index),
               std::string("the toolkit's decoder failed: ") + decoded.text());
        return false;
    }
    colourModel = model.empty() ? m_strPhotometric : Trimmed(model.c_str());
    if (m_bJpeg && m_bWidenSamples)
        WidenBytesToSamples(out, m_nRows * m_nColumns);
    return true;
}

const unsigned char* DcmtkPixelDataElement::ReadSubsampledAsFullYbr(int index)
{
    const uint64_t sampleBytes = m_nBitsAllocated / 8;
    const uint64_t pixels = m_nRows * m_nColumns;
    const uint64_t stored = NativeFrameBytes();
    m_Scratch.resize(static_cast<size_t>(stored + pixels * 3 * sampleBytes));
    unsigned char* raw = m_Scratch.data();
    unsigned char* full = raw + stored;
    // Bytes as the file holds them; wider samples in this machine's order,
    // as the conversion reads them.
    const E_ByteOrder order = sampleBytes == 1 ? m_Arena.FileByteOrder() : gLocalByteOrder;
    if (ReadPart(m_pPixelData, raw, static_cast<Uint32>(stored * static_cast<uint64_t>(index)),
                 static_cast<Uint32>(stored), order)
            .bad())
        return nullptr;
    if (sampleBytes == 1)
        WidenPairsToFullYbr<1>(raw, full, pixels / 2);
    else
        WidenPairsToFullYbr<2>(raw, full, pixels / 2);
    return full;
}

bool DcmtkPixelDataElement::DecodeColourSamples(int index, unsigned char* out, uint64_t result, uint64_t capacity,
                                                const unsigned char*& samples, std::string& model)
{
    samples = nullptr;
    const uint64_t even = result + (result & 1);
    // Interleaved RGB needs no second pass: decoded where it belongs when
    // the buffer takes the even length.
    const bool inPlace = !DecodedByPlane() && even <= capacity;
    if (inPlace)
    {
        if (!DecodeFrame(index, out, static_cast<size_t>(even), model))
            return false;
        if (!IsYbrFull(model))
            return true;
    }
    m_Scratch.resize(static_cast<size_t>(even));
    if (inPlace)
        std::memcpy(m_Scratch.data(), out, static_cast<size_t>(result));
    else if (!DecodeFrame(index, m_Scratch.data(), m_Scratch.size(), model))
        return false;
    samples = m_Scratch.data();
    return true;
}

bool DcmtkPixelDataElement::DecodeColourFrame(int index, unsigned char* out, uint64_t capacity)
{
    const uint64_t result = m_nRows * m_nColumns * 3;
    if (NativeSubsampled())
    {
        const unsigned char* full = ReadSubsampledAsFullYbr(index);
        return full != nullptr && UCoder::ConvertColorSpaceInto(full, out, static_cast<int32_t>(result),
                                                                COLOR_YBR_FULL, false, 3, 8, COLOR_RGB, false);
    }
    const unsigned char* samples = nullptr;
    std::string model;
    if (!DecodeColourSamples(index, out, result, capacity, samples, model))
        return false;
    if (samples == nullptr)
        return true;
    return UCoder::ConvertColorSpaceInto(samples, out, static_cast<int32_t>(result),
                                         IsYbrFull(model) ? COLOR_YBR_FULL : COLOR_RGB, DecodedByPlane(), 3, 8,
                                         COLOR_RGB, false);
}

bool DcmtkPixelDataElement::DecodeDeepColourFrame(int index, unsigned char* out)
{
    const uint64_t pixels = m_nRows * m_nColumns;
    const uint64_t result = pixels * 6;
    if (NativeSubsampled())
    {
        const unsigned char* full = ReadSubsampledAsFullYbr(index);
        if (full == nullptr)
            return false;
        DeepColourToRgb(full, out, pixels, false, true, m_nBitsStored);
        return true;
    }
    // The frame's whole length is even: out takes it.
    const unsigned char* samples = nullptr;
    std::string model;
    if (!DecodeColourSamples(index, out, result, result, samples, model))
        return false;
    if (samples != nullptr)
        DeepColourToRgb(samples, out, pixels, DecodedByPlane(), IsYbrFull(model), m_nBitsStored);
    return true;
}

bool DcmtkPixelDataElement::GetFrame48(int index, unsigned char* buffer, int capacity, int& length)
{
    length = 0;
    ForgetRefusal();
    if (!m_bBound || buffer == nullptr || index < 0 || index >= m_nFrames || m_nBitsAllocated != 16 ||
        m_nSamples != 3)
        return false;
    const uint64_t result = m_nRows * m_nColumns * 6;
    if (capacity < 0 || static_cast<uint64_t>(capacity) < result || result > INT32_MAX)
        return false;
    // Before any working buffer of the frame's size.
    if (!CheckFrame(index) || !DecodeDeepColourFrame(index, buffer))
        return false;
    length = static_cast<int>(result);
    return true;
}

bool DcmtkPixelDataElement::GetFrame24(int index, unsigned char* buffer, int capacity, int& length)
{
    length = 0;
    ForgetRefusal();
    if (!m_bBound || buffer == nullptr || index < 0 || index >= m_nFrames || m_nBitsAllocated != 8 ||
        (m_nSamples != 1 && m_nSamples != 3))
        return false;
    const uint64_t pixels = m_nRows * m_nColumns;
    const uint64_t result = pixels * 3;
    if (capacity < 0 || static_cast<uint64_t>(capacity) < result || result > INT32_MAX)
        return false;
    // Before any working buffer of the frame's size.
    if (!CheckFrame(index))
        return false;
    if (m_nSamples == 3)
    {
        if (!DecodeColourFrame(index, buffer, static_cast<uint64_t>(capacity)))
            return false;
        length = static_cast<int>(result);
        return true;
    }
    const uint64_t even = pixels + (pixels & 1);
    std::string model;
    const bool inPlace = even <= static_cast<uint64_t>(capacity);
    if (!inPlace)
        m_Scratch.resize(static_cast<size_t>(even));
    const unsigned char* grey = inPlace ? buffer : m_Scratch.data();
    if (!DecodeFrame(index, inPlace ? buffer : m_Scratch.data(), static_cast<size_t>(even), model))
        return false;
    // Each grey sample becomes three, from the end so nothing is overwritten
    // before it is read.
    for (uint64_t i = pixels; i-- > 0;)
    {
        const unsigned char sample = grey[i];
        buffer[3 * i] = sample;
        buffer[3 * i + 1] = sample;
        buffer[3 * i + 2] = sample;
    }
    length = static_cast<int>(result);
    return true;
}

bool DcmtkPixelDataElement::GetFrame8(int index, unsigned char* buffer, int capacity, int& length)
{
    length = 0;
    ForgetRefusal();
    if (!m_bBound || buffer == nullptr || index < 0 || index >= m_nFrames || m_nBitsAllocated != 8 ||
        m_nSamples != 1)
        return false;
    const uint64_t pixels = m_nRows * m_nColumns;
    if (capacity < 0 || static_cast<uint64_t>(capacity) < pixels || pixels > INT32_MAX || !CheckFrame(index))
        return false;
    const uint64_t even = pixels + (pixels & 1);
    std::string model;
    if (even <= static_cast<uint64_t>(capacity))
    {
        if (!DecodeFrame(index, buffer, static_cast<size_t>(even), model))
            return false;
    }
    else
    {
        m_Scratch.resize(static_cast<size_t>(even));
        if (!DecodeFrame(index, m_Scratch.data(), m_Scratch.size(), model))
            return false;
        std::memcpy(buffer, m_Scratch.data(), static_cast<size_t>(pixels));
    }
    length = static_cast<int>(pixels);
    return true;
}

bool DcmtkPixelDataElement::GetFrame16(int index, unsigned char* buffer, int capacity, int& length)
{
    length = 0;
    ForgetRefusal();
    if (!m_bBound || buffer == nullptr || index < 0 || index >= m_nFrames || m_nBitsAllocated != 16 ||
        m_nSamples != 1)
        return false;
    const uint64_t bytes = m_nRows * m_nColumns * 2;
    if (capacity < 0 || static_cast<uint64_t>(capacity) < bytes || bytes > INT32_MAX || !CheckFrame(index))
        return false;
    std::string model;
    if (!DecodeFrame(index, buffer, static_cast<size_t>(bytes), model))
        return false;
    length = static_cast<int>(bytes);
    return true;
}

bool DcmtkPixelDataElement::GetStoredFrame(int index, unsigned char* buffer, int capacity, int& length, IDcmFile*,
                                           DcmFileHandle, std::vector<unsigned char>&)
{
    length = 0;
    ForgetRefusal();
    if (!m_bBound || buffer == nullptr || capacity < 0 || index < 0 || index >= m_nFrames)
        return false;
    if (!m_bEncapsulated)
    {
        const uint64_t frameBytes = NativeFrameBytes();
        const uint64_t offset = frameBytes * static_cast<uint64_t>(index);
        if (frameBytes > static_cast<uint64_t>(capacity) || frameBytes > INT32_MAX)
            return false;
        // The bytes as the file holds them: no swapping to this machine's order.
        if (frameBytes > 0 && ReadPart(m_pPixelData, buffer, static_cast<Uint32>(offset),
                                       static_cast<Uint32>(frameBytes), m_Arena.FileByteOrder())
                                  .bad())
            return false;
        length = static_cast<int>(frameBytes);
        return true;
    }
    const std::vector<FragmentRange>& ranges = FrameFragments();
    if (static_cast<size_t>(index) >= ranges.size())
        return false;
    const FragmentRange range = ranges[static_cast<size_t>(index)];
    const uint64_t whole = FragmentsLength(range.first, range.second);
    if (whole > static_cast<uint64_t>(capacity) || !CopyFragments(range.first, range.second, buffer))
        return false;
    length = static_cast<int>(whole);
    return true;
}

uint64_t DcmtkPixelDataElement::FragmentsLength(size_t firstFragment, size_t fragmentCount) const
{
    uint64_t whole = 0;
    for (size_t k = firstFragment; k < firstFragment + fragmentCount; ++k)
        whole += m_Fragments[k]->getLength();
    return whole;
}

bool DcmtkPixelDataElement::CopyFragments(size_t firstFragment, size_t fragmentCount, unsigned char* buffer)
{
    uint64_t copied = 0;
    for (size_t k = firstFragment; k < firstFragment + fragmentCount; ++k)
    {
        DcmPixelItem* item = m_Fragments[k];
        const uint64_t take = item->getLength();
        if (take > 0 &&
            ReadPart(item, buffer + copied, 0, static_cast<Uint32>(take), EBO_LittleEndian).bad())
            return false;
        copied += take;
    }
    return true;
}

std::string DcmtkPixelDataElement::CopyFrameStream(size_t firstFragment, size_t fragmentCount)
{
    const uint64_t whole = FragmentsLength(firstFragment, fragmentCount);
    if (whole > kMaxFrameBytes)
        return "its fragments hold " + std::to_string(whole) + " bytes, more than the " +
               std::to_string(kMaxFrameBytes) + " a frame's stream may";
    // Memory this process lacks now says nothing of the frame: it is read
    // again later.
    try
    {
        if (UResourceFaults::Fails(kFrameStreamPlace))
            throw std::bad_alloc();
        m_Stream.resize(static_cast<size_t>(whole));
    }
    catch (const std::bad_alloc&)
    {
        m_bShortOfResources = true;
        return "no memory for its stream of " + std::to_string(whole) + " bytes";
    }
    if (!CopyFragments(firstFragment, fragmentCount, m_Stream.data()))
        return "its fragments could not be read";
    return std::string();
}

std::string DcmtkPixelDataElement::ObjectName() const
{
    // The line names the object only by a UID of digits and dots: the text
    // comes from the file.
    OFString found;
    const std::string uid = m_Arena.GetDcmDataset()->findAndGetOFString(DCM_SOPInstanceUID, found).good()
                                ? Trimmed(found.c_str())
                                : std::string();
    const bool named = !uid.empty() && uid.size() <= kLoggedUidLength &&
                       std::all_of(uid.begin(), uid.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    return named ? uid : std::string("an object without a usable UID");
}

std::string DcmtkPixelDataElement::RefusedFrameName(const char* kind, int index) const
{
    return std::string("DcmtkPixelDataElement, ") + kind + " frame " + std::to_string(index) + " of " + ObjectName();
}

OFCondition DcmtkPixelDataElement::ReadPart(DcmElement* element, void* to, Uint32 offset, Uint32 count,
                                            E_ByteOrder order)
{
    // A value the parse left in the file is read through a stream over the
    // parse's own descriptor: no descriptor is opened for it.
    const std::uint64_t failedBefore = FileReadFailures();
    const OFCondition read = element->getPartialValue(to, offset, count, m_Arena.FileCache(), order);
    if (read.bad())
        TakeFileReadFailure(failedBefore, read);
    return read;
}

std::uint64_t DcmtkPixelDataElement::FileReadFailures() const
{
    return m_Arena.File() != nullptr ? m_Arena.File()->FailureCount() : 0;
}

void DcmtkPixelDataElement::TakeFileReadFailure(std::uint64_t failedBefore, const OFCondition& failed)
{
    if (m_Arena.File() != nullptr && m_Arena.File()->FailureCount() != failedBefore)
    {
        // A read of the file the machine refused ended the toolkit's stream
        // as the file's end would: that is what failed, whatever the toolkit
        // made of it. The stream it keeps for the next read goes too, so
        // that the next read reads the file again.
        if (m_strSystemWords.empty())
            m_strSystemWords = m_Arena.File()->LastFailure().Words();
        m_Arena.FileCache()->clear();
        // A value the toolkit was loading whole into memory (a fragment its
        // decoder reads) keeps what it got before the failure, and would be
        // handed out as the value from then on: every value still backed by
        // the file lets go of what it holds, and is read again next time.
        m_pPixelData->compact();
        for (DcmPixelItem* fragment : m_Fragments)
            fragment->compact();
        return;
    }
    if (m_strSystemWords.empty())
        m_strSystemWords = DcmtkLibrary::SystemWords(failed);
}

void DcmtkPixelDataElement::ForgetRefusal()
{
    m_strRefusal.clear();
    m_bShortOfResources = false;
    m_strSystemWords.clear();
}

std::string DcmtkPixelDataElement::FrameRefusal() const
{
    return m_strRefusal.empty() && !m_strSystemWords.empty() ? m_strSystemWords + kSystemRefusal : m_strRefusal;
}

void DcmtkPixelDataElement::Refuse(const std::string& name, const std::string& reason)
{
    m_strRefusal = reason;
    if (!m_strSystemWords.empty())
    {
        // What the check or read made of bytes it could not read says
        // nothing of the frame.
        m_bShortOfResources = true;
        m_strRefusal = m_strSystemWords + kSystemRefusal;
    }
    if (!m_bShortOfResources)
    {
        DcmJpegStreamWalk::LogRefusal(name.c_str(), reason.c_str());
        return;
    }
    USysLog::Instance()->Warn("zuvavir.dicom", UStrLogItem("%s is not read now, for want of resources: %s",
                                                           name.c_str(), reason.c_str()));
}

bool DcmtkPixelDataElement::NarrowInWide(const DcmJpegStreamWalk::FrameHeader& header) const
{
    return header.nPrecision <= 8 && m_nBitsAllocated == 16 && m_nSamples == 1;
}

std::string DcmtkPixelDataElement::FrameDisagreement(const DcmJpegStreamWalk::FrameHeader& header,
                                                     bool narrowInWide) const
{
    // The decoders write a sample of up to 8 bits in one byte and a wider
    // one in two.
    const uint64_t sampleBytes = header.nPrecision > 8 ? 2 : 1;
    const bool widthFits = sampleBytes * 8 == m_nBitsAllocated || (narrowInWide && NarrowInWide(header));
    if (header.nRows == m_nRows && header.nColumns == m_nColumns && header.nComponents == m_nSamples &&
        header.nPrecision <= m_nBitsAllocated && widthFits)
        return std::string();
    return "its frame header says rows " + std::to_string(header.nRows) + ", columns " +
           std::to_string(header.nColumns) + ", components " + std::to_string(header.nComponents) + ", precision " +
           std::to_string(header.nPrecision) + "; the image rows " + std::to_string(m_nRows) + ", columns " +
           std::to_string(m_nColumns) + ", samples " + std::to_string(m_nSamples) + ", bits allocated " +
           std::to_string(m_nBitsAllocated);
}

bool DcmtkPixelDataElement::JpegStreamFits(int index, size_t firstFragment, size_t fragmentCount)
{
    if (const std::string why = CopyFrameStream(firstFragment, fragmentCount); !why.empty())
    {
        Refuse(RefusedFrameName("JPEG", index), why);
        return false;
    }
    const DcmJpegStreamWalk::Result walk =
        DcmJpegStreamWalk::Walk(m_Stream.data(), m_Stream.size(), m_Fragments[firstFragment]->getLength());
    if (!walk.Sound())
    {
        // The walk stops at the scan that passes over too many blocks of the
        // frame its header declares: a header that disagrees with the image
        // is the first thing wrong with it.
        const std::string disagreement = walk.eVerdict == DcmJpegStreamWalk::kTooMuchScanWork
                                             ? FrameDisagreement(walk.frame)
                                             : std::string();
        Refuse(RefusedFrameName("JPEG", index),
               !disagreement.empty() ? disagreement
                                     : std::string(DcmJpegStreamWalk::Describe(walk.eVerdict)) + " (at byte " +
                                           std::to_string(walk.nOffset) + ")");
        return false;
    }
    // The decoder builds what the frame header says before it writes a row:
    // a header that disagrees with the image would have it build a frame
    // of another size (or leave part of the image unwritten).
    // An 8-bit lossless stream in an image of 16 bits allocated decodes as
    // DCMTK's dcmdjpeg decodes it: each sample widened into the image's.
    const bool widen = walk.frame.bLossless && NarrowInWide(walk.frame);
    std::string reason = FrameDisagreement(walk.frame, widen);
    // The DCT processes code samples of 8 bits (baseline and extended) or
    // 12 (extended): the decoder has no other precision for them, whatever
    // the image's Bits Stored. Some encoders write 16 for a 12-bit image.
    if (reason.empty() && !walk.frame.bLossless && walk.frame.nPrecision != 8 && walk.frame.nPrecision != 12)
        reason = "precision " + std::to_string(walk.frame.nPrecision) + " is no lossy JPEG precision (8 or 12)";
    m_bWidenSamples = reason.empty() && widen;
    zuf_jpeg::JpegFrameHeader fit;
    fit.rows = walk.frame.nRows;
    fit.columns = walk.frame.nColumns;
    fit.components = walk.frame.nComponents;
    fit.lossless = walk.frame.bLossless;
    // Only the entropy-coded data code samples: tables, comments and
    // application segments around them hold none.
    if (reason.empty() && !zuf_jpeg::FrameFitsStream(fit, walk.nCodedBytes))
        reason = "its frame header says rows " + std::to_string(m_nRows) + ", columns " + std::to_string(m_nColumns) +
                 ", more than its " + std::to_string(walk.nCodedBytes) + " bytes of coded data can code";
    if (reason.empty())
        return true;
    Refuse(RefusedFrameName("JPEG", index), reason);
    return false;
}

bool DcmtkPixelDataElement::JpegLsFrameFits(int index, size_t firstFragment, size_t fragmentCount)
{
    if (const std::string why = CopyFrameStream(firstFragment, fragmentCount); !why.empty())
    {
        Refuse(RefusedFrameName("JPEG-LS", index), why);
        return false;
    }
    if (!m_JpegLs.ReadHeader(m_Stream.data(), m_Stream.size()))
    {
        Refuse(RefusedFrameName("JPEG-LS", index), m_JpegLs.Error());
        return false;
    }
    const std::string reason = FrameDisagreement(m_JpegLs.Frame());
    if (reason.empty())
        return true;
    Refuse(RefusedFrameName("JPEG-LS", index), reason);
    return false;
}

int DcmtkPixelDataElement::GetFrameCount() const
{
    return m_bBound ? m_nFrames : 0;
}

int DcmtkPixelDataElement::GetStoredFrameCount()
{
    if (!m_bBound)
        return 0;
    if (!m_bEncapsulated)
        return m_nFrames;
    return static_cast<int>(std::min<size_t>(FrameFragments().size(), static_cast<size_t>(m_nFrames)));
}
