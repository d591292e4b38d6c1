#include "JpegLsWorkerServe.h"

#include <charls/charls.h>

#include <csignal>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jpegls_worker
{
namespace
{
// A stride of 0 asks CharLS for rows packed one after the other.
constexpr std::uint32_t kPackedRows = 0;

void Say(Reply& reply, std::int32_t error, const char* message)
{
    reply.error = error;
    std::snprintf(reply.message, sizeof(reply.message), "%s", message);
}

// The address space the program may take now, as a reply says it.
std::string AddressSpace()
{
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY)
        return "no bound";
    return std::to_string(space.rlim_cur) + " bytes";
}

// The request's layout fits the memory file and the bounds: the stream
// before the samples, both inside the mapping, neither past its bound.
bool RequestFits(const Request& request, std::uint64_t fileBytes, Reply& reply)
{
    if (request.magic != kRequestMagic)
        Say(reply, kBadRequest, "a request of another kind");
    else if (request.streamBytes == 0 || request.streamBytes > kMaxStreamBytes ||
             request.samplesBytes == 0 || request.samplesBytes > kMaxSampleBytes)
        Say(reply, kBadRequest, "a stream or a frame past the decoder's bounds");
    else if (request.samplesAt < request.streamBytes || request.samplesAt % kSamplesAlignment != 0 ||
             request.samplesAt > request.mapped || request.mapped - request.samplesAt < request.samplesBytes)
        Say(reply, kBadRequest, "a request whose stream and samples do not fit its mapping");
    else if (request.mapped > fileBytes)
        Say(reply, kBadRequest, "a request larger than its memory file");
    else
        return true;
    return false;
}

void Decode(const std::uint8_t* stream, std::size_t length, std::uint8_t* samples, std::size_t size, Reply& reply)
{
    charls_jpegls_decoder* decoder = charls_jpegls_decoder_create();
    charls_jpegls_errc error = decoder == nullptr ? charls::jpegls_errc::not_enough_memory
                                                  : charls_jpegls_decoder_set_source_buffer(decoder, stream, length);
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
    // A frame of another size than the library read is not decoded: the
    // reply tells it what CharLS read.
    if (error == charls::jpegls_errc::success && wanted == size)
        error = charls_jpegls_decoder_decode_to_buffer(decoder, samples, size, kPackedRows);
    charls_jpegls_decoder_destroy(decoder);
    reply.width = info.width;
    reply.height = info.height;
    reply.bits = static_cast<std::uint32_t>(info.bits_per_sample);
    reply.components = static_cast<std::uint32_t>(info.component_count);
    reply.interleave = static_cast<std::int32_t>(interleave);
    if (error == charls::jpegls_errc::not_enough_memory)
        Say(reply, kNoMemory,
            (std::string(charls_get_error_message(error)) + " in the JPEG-LS decoder's address space of " +
             AddressSpace())
                .c_str());
    else
        Say(reply, static_cast<std::int32_t>(error),
            error == charls::jpegls_errc::success ? "" : charls_get_error_message(error));
}

// The program's bounds for one frame: the processor time the request
// allows from now (SIGXCPU, whose default ends the program, past it), and
// an address space of its memory file and kWorkingBytes. Only the soft
// limits move; the hard ones the program set at its start stay above them.
void HoldToRequest(const Request& request)
{
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    // The time spent so far in whole seconds, rounded up (dropping both
    // fractions would take up to two seconds off the request's own).
    const std::uint64_t spentMicroseconds =
        static_cast<std::uint64_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000000 +
        static_cast<std::uint64_t>(used.ru_utime.tv_usec + used.ru_stime.tv_usec);
    const rlim_t seconds = static_cast<rlim_t>((spentMicroseconds + 999999) / 1000000) + request.cpuSeconds + 1;
    rlimit cpu{};
    if (::getrlimit(RLIMIT_CPU, &cpu) == 0)
    {
        cpu.rlim_cur = cpu.rlim_max == RLIM_INFINITY ? seconds : std::min<rlim_t>(seconds, cpu.rlim_max);
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_max != RLIM_INFINITY)
    {
        space.rlim_cur = std::min<rlim_t>(space.rlim_max, request.mapped + kWorkingBytes);
        ::setrlimit(RLIMIT_AS, &space);
    }
}
// The signals a fault of the program's own, an abort or its processor limit
// raise.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};

// Room for the handler when the stack itself is what overflowed.
alignas(16) unsigned char g_SignalStack[64 * 1024];

void NoteFatalSignal(int signal, siginfo_t* info, void*)
{
    // Only async-signal-safe calls: the note is one write, of a record
    // filled here field by field.
    SignalNote note;
    for (char& byte : note.padding)
        byte = 0;
    note.magic = kSignalMagic;
    note.signal = signal;
    note.code = info != nullptr ? info->si_code : 0;
    note.sender = info != nullptr && info->si_code <= 0 ? static_cast<std::int32_t>(info->si_pid) : 0;
    const char* at = reinterpret_cast<const char*>(&note);
    std::size_t put = 0;
    while (put < sizeof(note))
    {
        const ssize_t n = ::write(kReplyFd, at + put, sizeof(note) - put);
        if (n > 0)
            put += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    // The handler was reset as it was entered: the signal, raised again,
    // ends the program as its default does once this returns (a fault's
    // instruction would also raise it again; a signal sent from outside
    // would not).
    ::raise(signal);
}
} // namespace

void ReportFatalSignals()
{
    stack_t alternate{};
    alternate.ss_sp = g_SignalStack;
    alternate.ss_size = sizeof(g_SignalStack);
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action{};
    action.sa_sigaction = &NoteFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
}

bool ReadWhole(int fd, void* into, std::size_t size, bool& ended)
{
    auto* at = static_cast<char*>(into);
    std::size_t got = 0;
    ended = false;
    while (got < size)
    {
        const ssize_t n = ::read(fd, at + got, size - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0)
        {
            ended = got == 0;
            return false;
        }
        else if (errno != EINTR)
            return false;
    }
    return true;
}

bool WriteWhole(int fd, const void* from, std::size_t size)
{
    const auto* at = static_cast<const char*>(from);
    std::size_t put = 0;
    while (put < size)
    {
        const ssize_t n = ::write(fd, at + put, size - put);
        if (n > 0)
            put += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            return false;
    }
    return true;
}

void HandleRequest(const Request& request, int sharedFd, Reply& reply)
{
    reply = Reply{};
    reply.magic = kReplyMagic;
    struct stat file{};
    if (::fstat(sharedFd, &file) != 0)
    {
        Say(reply, kNoMapping, std::strerror(errno));
        return;
    }
    if (!RequestFits(request, static_cast<std::uint64_t>(file.st_size), reply))
        return;
    const std::size_t mapped = static_cast<std::size_t>(request.mapped);
    void* shared = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, sharedFd, 0);
    if (shared == MAP_FAILED)
    {
        const int error = errno;
        if (error == ENOMEM)
            Say(reply, kNoMemory,
                ("the JPEG-LS decoder's address space of " + AddressSpace() + " has no room for the frame's " +
                 std::to_string(request.mapped) + " bytes of stream and samples")
                    .c_str());
        else
            Say(reply, kNoMapping, std::strerror(error));
        return;
    }
    auto* bytes = static_cast<std::uint8_t*>(shared);
    Decode(bytes, static_cast<std::size_t>(request.streamBytes), bytes + request.samplesAt,
           static_cast<std::size_t>(request.samplesBytes), reply);
    ::munmap(shared, mapped);
}

int Serve()
{
    while (true)
    {
        Request request{};
        bool ended = false;
        if (!ReadWhole(kRequestFd, &request, sizeof(request), ended))
            return ended ? 0 : 1;
        HoldToRequest(request);
        Reply reply{};
        HandleRequest(request, kSharedFd, reply);
        if (!WriteWhole(kReplyFd, &reply, sizeof(reply)))
            return 1;
    }
}
} // namespace jpegls_worker
