#include "DcmJpegLsDecoder.h"

#include "DcmJpegLsWorkers.h"
#include "UJpegDecoder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
static_assert(jpegls_worker::kMaxSampleBytes == UJpegDecoder::kMaxDecodedBytes,
              "the decoder program takes every frame the library's bound lets through");

// A frame may take 5 s of the decoder program's processor time, and 1 ms
// more for every 16 KB it decodes (CharLS decodes well over 100 MB a
// second); past that the program is ended.
constexpr std::uint64_t kBaseMilliseconds = 5000;
constexpr std::uint64_t kBytesPerMillisecond = 16 * 1024;
std::atomic<std::uint64_t> g_BaseMilliseconds{kBaseMilliseconds};

const char* const kNoEndOfImage = "the stream holds no end-of-image marker";

// Where the stream ends for CharLS: right after its last end-of-image
// marker, what follows (a fragment's padding, of any value) left out; 0 when
// it holds none. CharLS 2.4 reads coded data that run to the end of their
// buffer with no marker after them for seconds (some 8 s of a core, whatever
// the image's size) before it gives up; a marker after them ends its reading
// at once, and a buffer that ends with one always has one after them.
std::size_t EndOfImageEnd(const std::uint8_t* data, std::size_t length)
{
    for (std::size_t at = length; at >= 2; --at)
        if (data[at - 2] == 0xFF && data[at - 1] == 0xD9)
            return at;
    return 0;
}

// Reads the frame header (SOF55) in this process: the start of the image,
// then every marker segment before it passed over by its length, fill bytes
// before each marker. Gives nullptr, `frame` and, when asked for, where the
// frame header's segment ends (`frameEnd`), or why not and `offset`, where
// the walk stopped. CharLS reads the same bytes again in the decoder
// and must find the same frame header; what follows it (preset parameters,
// scans) only CharLS reads.
const char* ReadJpegLsFrameHeader(const std::uint8_t* data, std::size_t length, DcmJpegStreamWalk::FrameHeader& frame,
                                  std::size_t& offset, std::size_t* frameEnd = nullptr)
{
    constexpr std::uint8_t kSoi = 0xD8;
    constexpr std::uint8_t kSos = 0xDA;
    constexpr std::uint8_t kSof55 = 0xF7;
    std::size_t at = 0;
    bool started = false;
    while (true)
    {
        offset = at;
        if (at >= length || data[at] != 0xFF)
            return started ? "a byte that starts no marker before the frame header"
                           : "the stream does not start with a start-of-image marker";
        while (at + 1 < length && data[at + 1] == 0xFF)
            ++at;
        if (at + 1 >= length)
            return "the stream ends before its frame header";
        const std::uint8_t marker = data[at + 1];
        if (!started)
        {
            if (marker != kSoi)
                return "the stream does not start with a start-of-image marker";
            started = true;
            at += 2;
            continue;
        }
        // Before the frame header only segments with a length may stand
        // (0xDB up): application data, comments, preset parameters, a
        // restart interval. Not a reserved or stand-alone marker (below
        // 0xC0), another process's frame header or tables (0xC0 to 0xCF), a
        // restart marker, a second start of the image, the end or a scan.
        if (marker <= kSos)
            return "a marker that cannot stand before a JPEG-LS frame header";
        if (at + 4 > length)
            return "a marker segment cut off by the end of the stream";
        const std::size_t segment = std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (segment < 2)
            return "a marker segment whose length is below 2";
        if (at + 2 + segment > length)
            return "a marker segment longer than the rest of the stream";
        if (marker != kSof55)
        {
            at += 2 + segment;
            continue;
        }
        // Precision, lines, columns and components, then three bytes for
        // each component.
        const std::uint8_t* body = data + at + 4;
        const std::size_t components = segment >= 8 ? body[5] : 0;
        if (segment < 8 || segment != 8 + 3 * components)
            return "a frame header whose length disagrees with its components";
        frame.nPrecision = body[0];
        frame.nRows = static_cast<std::uint16_t>(body[1] << 8 | body[2]);
        frame.nColumns = static_cast<std::uint16_t>(body[3] << 8 | body[4]);
        frame.nComponents = static_cast<std::uint8_t>(components);
        frame.bLossless = true;
        // T.87's ranges; no count of lines left to a later DNL segment.
        if (frame.nPrecision < 2 || frame.nPrecision > 16 || frame.nRows == 0 || frame.nColumns == 0 || components == 0)
            return "a frame header out of range";
        if (frameEnd != nullptr)
            *frameEnd = at + 2 + segment;
        return nullptr;
    }
}

// The scan headers (SOS) after the frame header at `at` (the SOF55 marker):
// the largest NEAR among them in `nearLossless`. In JPEG-LS coded data a
// 0xFF is followed by a byte below 0x80 (a zero bit is stuffed), so a marker
// is a 0xFF with a byte of 0x80 or more after it; restart markers stand
// inside the data, every other marker segment is passed over by its length.
const char* ReadJpegLsScanNear(const std::uint8_t* data, std::size_t length, std::size_t at, int& nearLossless,
                               std::size_t& offset)
{
    constexpr std::uint8_t kEoi = 0xD9;
    constexpr std::uint8_t kSos = 0xDA;
    constexpr std::uint8_t kRst0 = 0xD0;
    constexpr std::uint8_t kRst7 = 0xD7;
    int scans = 0;
    int largest = 0;
    bool inScan = false;
    while (true)
    {
        offset = at;
        if (inScan)
        {
            // Coded data up to the next marker.
            while (at + 1 < length && !(data[at] == 0xFF && data[at + 1] >= 0x80))
                ++at;
            offset = at;
            if (at + 1 >= length)
                return "the coded data run to the end of the stream";
        }
        else if (at >= length || data[at] != 0xFF)
        {
            return "a byte that starts no marker between segments";
        }
        while (at + 1 < length && data[at + 1] == 0xFF)
            ++at;
        if (at + 1 >= length)
            return "the stream ends inside a marker";
        const std::uint8_t marker = data[at + 1];
        if (marker >= kRst0 && marker <= kRst7)
        {
            if (!inScan)
                return "a restart marker outside a scan";
            at += 2;
            continue;
        }
        if (marker == kEoi)
        {
            if (scans == 0)
                return "the stream ends before any scan";
            nearLossless = largest;
            return nullptr;
        }
        if (marker < 0xC0)
            return "a marker that cannot stand in a JPEG-LS stream";
        if (at + 4 > length)
            return "a marker segment cut off by the end of the stream";
        const std::size_t segment = std::size_t{data[at + 2]} << 8 | data[at + 3];
        if (segment < 2 || at + 2 + segment > length)
            return "a marker segment longer than the rest of the stream";
        if (marker == kSos)
        {
            // Components, then two bytes for each, then NEAR, ILV and the
            // point transform.
            const std::uint8_t* body = data + at + 4;
            const std::size_t components = segment >= 3 ? body[0] : 0;
            if (components == 0 || segment != 6 + 2 * components)
                return "a scan header whose length disagrees with its components";
            largest = std::max(largest, int{body[1 + 2 * components]});
            ++scans;
            inScan = true;
        }
        else
        {
            inScan = false;
        }
        at += 2 + segment;
    }
}

} // namespace

bool DcmJpegLsDecoder::Fail(const std::string& reason)
{
    m_strError = reason;
    return false;
}

bool DcmJpegLsDecoder::RunProgram(std::uint8_t* out, std::size_t size)
{
    const std::uint64_t budget = g_BaseMilliseconds.load() + size / kBytesPerMillisecond;
    bool sound = false;
    // The program's address space had no room for this frame now.
    bool programShort = false;
    bool starterShort = false;
    const std::string failure = dcm_jpegls_workers::Decode(
        m_pStream, m_nStream, size, budget,
        [&](const jpegls_worker::Reply& reply, const std::uint8_t* samples) {
            programShort = reply.error == jpegls_worker::kNoMemory;
            if (reply.error != 0)
                Fail(reply.message);
            else if (reply.height != m_Frame.nRows || reply.width != m_Frame.nColumns ||
                     reply.components != m_Frame.nComponents || reply.bits != m_Frame.nPrecision)
                Fail("CharLS read another frame header: rows " + std::to_string(reply.height) + ", columns " +
                     std::to_string(reply.width) + ", components " + std::to_string(reply.components) +
                     ", precision " + std::to_string(reply.bits));
            else
            {
                sound = true;
                TakeSamples(samples, size, reply.interleave != 0, out);
            }
        },
        starterShort);
    m_bShortOfResources = programShort || starterShort;
    if (!failure.empty())
        return Fail(failure);
    return sound;
}

void DcmJpegLsDecoder::TakeSamples(const std::uint8_t* samples, std::size_t size, bool interleaved,
                                   std::uint8_t* out) const
{
    // Scans of one component each: CharLS wrote the components plane after
    // plane.
    const std::size_t components = m_Frame.nComponents;
    if (components == 1 || interleaved)
    {
        std::memcpy(out, samples, size);
        return;
    }
    // Plane after plane to pixel after pixel, each sample of 1 or 2 bytes
    // moved whole.
    const std::size_t sampleBytes = m_Frame.nPrecision > 8 ? 2 : 1;
    const std::size_t pixels = size / sampleBytes / components;
    for (std::size_t c = 0; c < components; ++c)
    {
        const std::uint8_t* plane = samples + c * pixels * sampleBytes;
        std::uint8_t* to = out + c * sampleBytes;
        for (std::size_t p = 0; p < pixels; ++p, to += components * sampleBytes)
            std::memcpy(to, plane + p * sampleBytes, sampleBytes);
    }
}

bool DcmJpegLsDecoder::ReadHeader(const std::uint8_t* data, std::size_t length)
{
    m_bHeaderRead = false;
    m_Frame = DcmJpegStreamWalk::FrameHeader();
    m_strError.clear();
    m_pStream = data;
    m_nStream = 0;
    if (data == nullptr || length == 0)
        return Fail("the stream is empty");
    m_nStream = EndOfImageEnd(data, length);
    if (m_nStream == 0)
        return Fail(kNoEndOfImage);
    std::size_t offset = 0;
    if (const char* reason = ReadJpegLsFrameHeader(data, m_nStream, m_Frame, offset))
        return Fail(std::string(reason) + " (at byte " + std::to_string(offset) + ")");
    m_bHeaderRead = true;
    return true;
}

bool DcmJpegLsDecoder::ReadNear(const std::uint8_t* data, std::size_t length, int& nearLossless)
{
    m_strError.clear();
    if (data == nullptr || length == 0)
        return Fail("the stream is empty");
    DcmJpegStreamWalk::FrameHeader frame;
    std::size_t offset = 0;
    std::size_t afterFrame = 0;
    if (const char* reason = ReadJpegLsFrameHeader(data, length, frame, offset, &afterFrame))
        return Fail(std::string(reason) + " (at byte " + std::to_string(offset) + ")");
    if (const char* reason = ReadJpegLsScanNear(data, length, afterFrame, nearLossless, offset))
        return Fail(std::string(reason) + " (at byte " + std::to_string(offset) + ")");
    return true;
}

std::uint64_t DcmJpegLsDecoder::DecodedBytes() const
{
    if (!m_bHeaderRead)
        return 0;
    const std::uint64_t sampleBytes = m_Frame.nPrecision > 8 ? 2 : 1;
    return std::uint64_t{m_Frame.nRows} * m_Frame.nColumns * m_Frame.nComponents * sampleBytes;
}

bool DcmJpegLsDecoder::Decode(std::uint8_t* out, std::size_t size)
{
    m_bShortOfResources = false;
    if (!m_bHeaderRead)
        return Fail("no frame header was read before the decode");
    const std::uint64_t bytes = DecodedBytes();
    m_bHeaderRead = false;
    if (out == nullptr || size < bytes)
        return Fail("the buffer is smaller than the decoded frame");
    return RunProgram(out, static_cast<std::size_t>(bytes));
}

std::string DcmJpegLsDecoder::ProgramPath()
{
    return dcm_jpegls_workers::ProgramPath();
}

std::string DcmJpegLsDecoder::ProgramMissing()
{
    const std::string path = ProgramPath();
    struct stat file{};
    if (::stat(path.c_str(), &file) != 0)
        return "the JPEG-LS decoder program " + path + " is missing: " + std::strerror(errno);
    if (!S_ISREG(file.st_mode))
        return "the JPEG-LS decoder program " + path + " is missing: it is no regular file";
    if (::access(path.c_str(), X_OK) != 0)
        return "the JPEG-LS decoder program " + path + " is not executable: " + std::strerror(errno);
    return std::string();
}

std::string DcmJpegLsDecoder::ProgramFor(const std::string& libraryFolder)
{
    return dcm_jpegls_workers::ProgramFor(libraryFolder);
}

void DcmJpegLsDecoder::SetProgramForTests(const std::string& path)
{
    dcm_jpegls_workers::SetProgramForTests(path);
}

void DcmJpegLsDecoder::SetBaseBudgetForTests(std::uint64_t milliseconds)
{
    g_BaseMilliseconds = milliseconds == 0 ? kBaseMilliseconds : milliseconds;
}

std::vector<int> DcmJpegLsDecoder::KeptProcessesForTests()
{
    return dcm_jpegls_workers::KeptForTests();
}
