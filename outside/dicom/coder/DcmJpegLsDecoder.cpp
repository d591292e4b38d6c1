#include "DcmJpegLsDecoder.h"

#include <charls/charls.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// What a child writes into the shared page before it ends.
struct DcmJpegLsDecoder::Reply
{
    // Set last, once the child got through: a child that stopped on the way
    // leaves it 0.
    std::int32_t done;
    std::int32_t error;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bits;
    std::uint32_t components;
    std::int32_t interleave;
};

namespace
{
// A stride of 0 asks CharLS for rows packed one after the other.
constexpr std::uint32_t kPackedRows = 0;
// The decoded samples start this far into the shared memory, past the reply.
constexpr std::size_t kSamplesAt = 64;
// A child gets 5 s, and 1 ms more for every 16 KB it decodes (CharLS decodes
// well over 100 MB a second); past that it is ended.
constexpr int kBaseMilliseconds = 5000;
constexpr std::size_t kBytesPerMillisecond = 16 * 1024;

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
// before each marker. Gives nullptr and `frame`, or why not and `offset`,
// where the walk stopped. CharLS reads the same bytes again in its child
// and must find the same frame header; what follows it (preset parameters,
// scans) only CharLS reads.
const char* ReadJpegLsFrameHeader(const std::uint8_t* data, std::size_t length, DcmJpegStreamWalk::FrameHeader& frame,
                                  std::size_t& offset)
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
        return nullptr;
    }
}

// The child's whole work: CharLS reads the stream and decodes it into
// `samples` of `size` bytes. Whatever the program set up
// for a crash (a report, a backtrace) is not the child's: a signal ends it
// plainly, and CharLS's assertion text goes nowhere.
template <typename Reply>
void DecodeInChild(const std::uint8_t* data, std::size_t length, std::uint8_t* samples, std::size_t size, Reply* reply)
{
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, SIG_DFL);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0)
        ::dup2(quiet, STDERR_FILENO);

    charls_jpegls_decoder* decoder = charls_jpegls_decoder_create();
    charls_jpegls_errc error = decoder == nullptr ? charls::jpegls_errc::not_enough_memory
                                                  : charls_jpegls_decoder_set_source_buffer(decoder, data, length);
    if (error == charls::jpegls_errc::success)
        error = charls_jpegls_decoder_read_header(decoder);
    charls_frame_info info{};
    if (error == charls::jpegls_errc::success)
        error = charls_jpegls_decoder_get_frame_info(decoder, &info);
    charls_interleave_mode interleave = charls::interleave_mode::none;
    if (error == charls::jpegls_errc::success)
        error = charls_jpegls_decoder_get_interleave_mode(decoder, &interleave);
    std::size_t wanted = 0;
    if (error == charls::jpegls_errc::success)
        error = charls_jpegls_decoder_get_destination_size(decoder, kPackedRows, &wanted);
    // A frame of another size than the parent read is not decoded; the
    // reply tells the parent what CharLS read.
    if (error == charls::jpegls_errc::success && wanted == size)
        error = charls_jpegls_decoder_decode_to_buffer(decoder, samples, size, kPackedRows);
    reply->error = static_cast<std::int32_t>(error);
    reply->width = info.width;
    reply->height = info.height;
    reply->bits = static_cast<std::uint32_t>(info.bits_per_sample);
    reply->components = static_cast<std::uint32_t>(info.component_count);
    reply->interleave = static_cast<std::int32_t>(interleave);
    __atomic_store_n(&reply->done, 1, __ATOMIC_RELEASE);
    _exit(0);
}

// Waits for the child until `milliseconds` have passed, then ends it;
// true when it ended by itself, `status` its wait status.
bool WaitForChild(pid_t child, int milliseconds, int& status)
{
    bool inTime = true;
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (handle >= 0)
    {
        pollfd ready{handle, POLLIN, 0};
        int polled = 0;
        do
            polled = ::poll(&ready, 1, milliseconds);
        while (polled < 0 && errno == EINTR);
        ::close(handle);
        if (polled == 0)
        {
            inTime = false;
            ::kill(child, SIGKILL);
        }
    }
    status = 0;
    pid_t waited = 0;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    // A program that leaves its children to the system (SIGCHLD ignored)
    // has no status to give: the reply tells.
    if (waited < 0)
        status = 0;
    return inTime;
}
} // namespace

bool DcmJpegLsDecoder::Fail(const std::string& reason)
{
    m_strError = reason;
    return false;
}

bool DcmJpegLsDecoder::RunChild(std::uint8_t* out, std::size_t size)
{
    static_assert(sizeof(Reply) <= kSamplesAt && kSamplesAt % 16 == 0, "the samples start aligned after the reply");
    const std::size_t mapped = kSamplesAt + size;
    void* shared = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return Fail(std::string("no memory for the decoded frame: ") + std::strerror(errno));
    auto* answer = static_cast<Reply*>(shared);
    std::uint8_t* samples = static_cast<std::uint8_t*>(shared) + kSamplesAt;
    const pid_t child = ::fork();
    if (child == 0)
        DecodeInChild(m_pStream, m_nStream, samples, size, answer);
    if (child < 0)
    {
        const int error = errno;
        ::munmap(shared, mapped);
        return Fail(std::string("no child could be started for the JPEG-LS decoder: ") + std::strerror(error));
    }
    const int milliseconds = kBaseMilliseconds + static_cast<int>(size / kBytesPerMillisecond);
    int status = 0;
    const bool inTime = WaitForChild(child, milliseconds, status);
    const Reply reply = *answer;
    bool sound = false;
    if (!inTime)
        Fail("the JPEG-LS decoder took more than " + std::to_string(milliseconds) + " ms");
    else if (WIFSIGNALED(status))
        Fail("the JPEG-LS decoder stopped on signal " + std::to_string(WTERMSIG(status)) + " (" +
             ::strsignal(WTERMSIG(status)) + ")");
    else if (__atomic_load_n(&answer->done, __ATOMIC_ACQUIRE) != 1)
        Fail("the JPEG-LS decoder ended before it answered");
    else if (reply.error != 0)
        Fail(charls_get_error_message(static_cast<charls_jpegls_errc>(reply.error)));
    else if (reply.height != m_Frame.nRows || reply.width != m_Frame.nColumns ||
             reply.components != m_Frame.nComponents || reply.bits != m_Frame.nPrecision)
        Fail("CharLS read another frame header: rows " + std::to_string(reply.height) + ", columns " +
             std::to_string(reply.width) + ", components " + std::to_string(reply.components) + ", precision " +
             std::to_string(reply.bits));
    else
        sound = true;
    // Scans of one component each: CharLS wrote the components plane after
    // plane.
    const std::size_t components = m_Frame.nComponents;
    if (sound && (components == 1 || reply.interleave != static_cast<std::int32_t>(charls::interleave_mode::none)))
        std::memcpy(out, samples, size);
    else if (sound)
    {
        // Plane after plane to pixel after pixel, each sample of 1 or 2
        // bytes moved whole.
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
    ::munmap(shared, mapped);
    return sound;
}

bool DcmJpegLsDecoder::ReadHeader(const std::uint8_t* data, std::size_t length)
{
    m_bHeaderRead = false;
    m_Frame = DcmJpegStreamWalk::FrameHeader();
    m_strError.clear();
    m_pStream = data;
    m_nStream = 0;
    if (data == nullptr || length == 0)
        return Fail(charls_get_error_message(charls::jpegls_errc::source_buffer_too_small));
    m_nStream = EndOfImageEnd(data, length);
    if (m_nStream == 0)
        return Fail(kNoEndOfImage);
    std::size_t offset = 0;
    if (const char* reason = ReadJpegLsFrameHeader(data, m_nStream, m_Frame, offset))
        return Fail(std::string(reason) + " (at byte " + std::to_string(offset) + ")");
    m_bHeaderRead = true;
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
    if (!m_bHeaderRead)
        return Fail(charls_get_error_message(charls::jpegls_errc::invalid_operation));
    const std::uint64_t bytes = DecodedBytes();
    m_bHeaderRead = false;
    if (out == nullptr || size < bytes)
        return Fail(charls_get_error_message(charls::jpegls_errc::destination_buffer_too_small));
    return RunChild(out, static_cast<std::size_t>(bytes));
}
