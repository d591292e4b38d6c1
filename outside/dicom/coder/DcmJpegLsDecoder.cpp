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

// The child's whole work: CharLS reads the stream, and decodes it into
// `samples` of `size` bytes when they are given. Whatever the program set up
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
    if (error == charls::jpegls_errc::success && samples != nullptr)
        error = charls_jpegls_decoder_get_destination_size(decoder, kPackedRows, &wanted);
    // The headers read again must say what the parent read before.
    if (error == charls::jpegls_errc::success && samples != nullptr && wanted != size)
        error = charls::jpegls_errc::invalid_encoded_data;
    if (error == charls::jpegls_errc::success && samples != nullptr)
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

bool DcmJpegLsDecoder::RunChild(std::uint8_t* out, std::size_t size, Reply& reply)
{
    static_assert(sizeof(Reply) <= kSamplesAt && kSamplesAt % 16 == 0, "the samples start aligned after the reply");
    const std::size_t mapped = kSamplesAt + (out != nullptr ? size : 0);
    void* shared = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return Fail(std::string("no memory for the decoded frame: ") + std::strerror(errno));
    auto* answer = static_cast<Reply*>(shared);
    std::uint8_t* samples = out != nullptr ? static_cast<std::uint8_t*>(shared) + kSamplesAt : nullptr;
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
    reply = *answer;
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
    else
        sound = true;
    if (sound && out != nullptr)
    {
        const std::size_t sampleBytes = m_Frame.nPrecision > 8 ? 2 : 1;
        const std::size_t components = m_Frame.nComponents;
        if (!m_bPlanes)
            std::memcpy(out, samples, size);
        else
        {
            // Plane after plane to pixel after pixel, each sample of 1 or 2
            // bytes moved whole.
            const std::size_t pixels = size / sampleBytes / components;
            for (std::size_t c = 0; c < components; ++c)
            {
                const std::uint8_t* plane = samples + c * pixels * sampleBytes;
                std::uint8_t* to = out + c * sampleBytes;
                for (std::size_t p = 0; p < pixels; ++p, to += components * sampleBytes)
                    std::memcpy(to, plane + p * sampleBytes, sampleBytes);
            }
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
    Reply reply{};
    if (!RunChild(nullptr, 0, reply))
        return false;
    // CharLS holds each field to T.87's range: 1 to 65535 lines and
    // columns, 1 to 255 components, 2 to 16 bits.
    m_Frame.nPrecision = static_cast<std::uint8_t>(reply.bits);
    m_Frame.nRows = static_cast<std::uint16_t>(reply.height);
    m_Frame.nColumns = static_cast<std::uint16_t>(reply.width);
    m_Frame.nComponents = static_cast<std::uint8_t>(reply.components);
    m_Frame.bLossless = true;
    m_bPlanes = reply.interleave == static_cast<std::int32_t>(charls::interleave_mode::none) && reply.components > 1;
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
    Reply reply{};
    if (!RunChild(out, static_cast<std::size_t>(bytes), reply))
        return false;
    if (reply.height != m_Frame.nRows || reply.width != m_Frame.nColumns || reply.components != m_Frame.nComponents ||
        reply.bits != m_Frame.nPrecision)
        return Fail("the stream's headers read otherwise the second time");
    return true;
}
