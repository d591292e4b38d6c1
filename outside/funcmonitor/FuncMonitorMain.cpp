// The function monitor: started as
//   funcmonitor noui <ready semaphore> <done semaphore> <shared block>
// it waits for a request in the block, answers it and posts "done".
// A stack-dump request gets a report file at the path it names, listing the
// requesting process and the context address it gave. A start request opens
// a watch: the file named by its text gets a line per watched function, and
// the monitor stays for the stop request, which adds a last line and ends it.
// Malformed arguments or requests end the program with a message and code 1.

#include "FuncMonitorRequest.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
// A silent caller is given up after this long.
constexpr int kRequestWaitSeconds = 120;

int Fail(const char* what)
{
    std::fprintf(stderr, "funcmonitor: %s\n", what);
    return 1;
}

bool WaitForRequest(sem_t* ready)
{
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += kRequestWaitSeconds;
    while (sem_clockwait(ready, CLOCK_MONOTONIC, &deadline) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// A text field of the block, which need not be terminated.
std::string Field(const unsigned char* block, size_t offset)
{
    const char* text = reinterpret_cast<const char*>(block + offset);
    return std::string(text, strnlen(text, FuncMonitor::kTextSize));
}

uint32_t Word(const unsigned char* block, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, block + offset, sizeof(value));
    return value;
}

bool AppendLines(const std::string& path, const std::string& lines)
{
    if (path.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
    return std::fclose(file) == 0 && ok;
}

// Handles one request. Returns 0 when the conversation is over, -1 to wait
// for another request, or a failure code.
int Answer(const unsigned char* block, std::string& watchFile)
{
    const uint32_t command = Word(block, offsetof(FuncMonitor::RequestHeader, command));
    const uint32_t size = Word(block, offsetof(FuncMonitor::RequestHeader, recordSize));
    const uint32_t pid = Word(block, offsetof(FuncMonitor::RequestHeader, processId));
    char line[128];
    switch (command)
    {
    case FuncMonitor::DumpStack:
    case FuncMonitor::DumpStackWithContext:
    {
        const bool withContext = command == FuncMonitor::DumpStackWithContext;
        if (size != (withContext ? sizeof(FuncMonitor::DumpStackWithContextRequest)
                                 : sizeof(FuncMonitor::DumpStackRequest)))
            return Fail("stack dump request of the wrong size");
        std::string text = "call stack report\n";
        std::snprintf(line, sizeof(line), "process %" PRIu32 "\n", pid);
        text += line;
        if (withContext)
        {
            uint64_t context = 0;
            std::memcpy(&context, block + offsetof(FuncMonitor::DumpStackWithContextRequest, contextAddress),
                        sizeof(context));
            std::snprintf(line, sizeof(line), "context %" PRIx64 "\n", context);
            text += line;
        }
        const size_t pathAt = withContext ? offsetof(FuncMonitor::DumpStackWithContextRequest, reportPath)
                                          : offsetof(FuncMonitor::DumpStackRequest, reportPath);
        if (!AppendLines(Field(block, pathAt), text))
            return Fail("cannot write the report file");
        return 0;
    }
    case FuncMonitor::StartPerf:
    {
        const uint32_t count = Word(block, offsetof(FuncMonitor::StartPerfRequest, functionCount));
        if (count == 0 || count > FuncMonitor::kMaxPerfFunctions || size != FuncMonitor::StartPerfRecordSize(count))
            return Fail("start request of the wrong size");
        watchFile = Field(block, offsetof(FuncMonitor::StartPerfRequest, text));
        std::snprintf(line, sizeof(line), "start %" PRIu32 "\n", pid);
        std::string text = line;
        for (uint32_t i = 0; i < count; ++i)
            text += "function " + Field(block, FuncMonitor::kStartPerfNamesOffset + i * FuncMonitor::kTextSize) + "\n";
        if (!AppendLines(watchFile, text))
            return Fail("cannot write the watch file");
        return -1;
    }
    case FuncMonitor::StopPerf:
        if (size != sizeof(FuncMonitor::StopPerfRequest))
            return Fail("stop request of the wrong size");
        std::snprintf(line, sizeof(line), "stop %" PRIu32 "\n", pid);
        AppendLines(watchFile, line);
        return 0;
    default:
        return Fail("unknown request");
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::strcmp(argv[1], "noui") != 0)
        return Fail("usage: funcmonitor noui <ready> <done> <shared block>");
    sem_t* ready = sem_open(argv[2], 0);
    sem_t* done = sem_open(argv[3], 0);
    const int fd = shm_open(argv[4], O_RDWR, 0);
    if (ready == SEM_FAILED || done == SEM_FAILED || fd < 0)
        return Fail("cannot open the conversation's objects");
    void* view = mmap(nullptr, FuncMonitor::kBlockSize, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (view == MAP_FAILED)
        return Fail("cannot map the shared block");
    const auto* block = static_cast<const unsigned char*>(view);

    std::string watchFile;
    int result = -1;
    while (result < 0)
    {
        if (!WaitForRequest(ready))
            return Fail("no request came");
        result = Answer(block, watchFile);
        sem_post(done);
    }
    munmap(view, FuncMonitor::kBlockSize);
    sem_close(ready);
    sem_close(done);
    return result;
}
