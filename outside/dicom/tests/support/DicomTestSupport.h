#pragma once

// What the DICOM library's tests share: the fixture generator and the
// independent readers (pydicom through Debian's python3, DCMTK's tools), each
// run from an argument vector, and a parser opened on a file.

#include "DataElement.h"
#include "Dataset.h"
#include "DcmInterfaceFactory.h"
#include "FileTestSupport.h"
#include "IDcmFileParse.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dicom_test
{
// Debian's interpreter, the one with python3-pydicom and numpy.
inline const char* const kPython = "/usr/bin/python3";

inline std::string Generator()
{
    return std::string(TEST_DATA_DIR) + "/make_dicom.py";
}

// Writes a fixture with make_dicom.py; false when the tool failed.
inline bool MakeDicom(const std::string& path, const std::vector<std::string>& options)
{
    std::vector<std::string> args = {kPython, Generator(), "--out", path};
    args.insert(args.end(), options.begin(), options.end());
    return RunProgram(args) == 0;
}

// Shell quoting for one line of a --batch list.
inline std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted.push_back(c);
    }
    return quoted + "'";
}

struct Fixture
{
    std::string path;
    std::vector<std::string> options;
};

// Writes several fixtures in one run of make_dicom.py.
inline bool MakeDicoms(const std::string& listFile, const std::vector<Fixture>& fixtures)
{
    std::string list;
    for (const Fixture& fixture : fixtures)
    {
        list += "--out " + Quoted(fixture.path);
        for (const std::string& option : fixture.options)
            list += " " + Quoted(option);
        list += "\n";
    }
    {
        std::ofstream out(listFile, std::ios::binary | std::ios::trunc);
        out << list;
    }
    return RunProgram({kPython, Generator(), "--batch", listFile}) == 0;
}

// Runs a Python program with arguments; its standard output, or a failure.
inline bool RunPython(const std::string& program, const std::vector<std::string>& arguments, std::string& output)
{
    std::vector<std::string> args = {kPython, "-c", program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return RunProgram(args, output) == 0;
}

inline std::string Dcmdump(const std::string& path)
{
    std::string output;
    EXPECT_EQ(RunProgram({"dcmdump", "-q", "+L", "+U8", path}, output), 0) << path;
    return output;
}

inline std::string HexOf(const std::string& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
    {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A parser of `path` and, when the file parses, its dataset.
struct Parsed
{
    std::unique_ptr<IDcmFileParse> parse;
    DcmFrmDataStruct::Dataset* dataset = nullptr;
    bool ok = false;
};

inline Parsed Parse(const std::string& path)
{
    Parsed parsed;
    parsed.parse.reset(DcmInterfaceFactory::GetInstance()->CreateFileParse(path.c_str(), 1));
    if (parsed.parse)
        parsed.ok = parsed.parse->ReadDataset(&parsed.dataset, 0);
    return parsed;
}

// The first text value of an element, or "<none>".
inline std::string Text(DcmFrmDataStruct::DataItem* item, uint32_t tag)
{
    std::string value;
    DcmFrmDataStruct::DataElement* element = item ? item->FindElement(tag) : nullptr;
    if (element == nullptr || !element->GetStringValue(0, value))
        return "<none>";
    return value;
}

// Puts the write hook back however the test ends.
class ScopedWriteHook
{
public:
    explicit ScopedWriteHook(DcmInterfaceFactory::WriteHook hook)
        : m_Previous(DcmInterfaceFactory::SetWriteHook(std::move(hook)))
    {
    }
    ~ScopedWriteHook() { DcmInterfaceFactory::SetWriteHook(std::move(m_Previous)); }
    ScopedWriteHook(const ScopedWriteHook&) = delete;
    ScopedWriteHook& operator=(const ScopedWriteHook&) = delete;

private:
    DcmInterfaceFactory::WriteHook m_Previous;
};

// Runs `write` in a forked child whose library writer, once it is about to
// write past its first `bytes` bytes, says so and waits; the parent then
// kills it with SIGKILL. True when the child was killed at that point (it
// gets a minute to reach it).
inline bool KillWriterAfter(uint64_t bytes, const std::function<void()>& write)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        ::close(ready[0]);
        DcmInterfaceFactory::SetWriteHook([&](const char*, uint64_t offset, size_t) {
            if (offset >= bytes)
            {
                const char byte = 1;
                if (::write(ready[1], &byte, 1) != 1)
                    ::_exit(3);
                for (;;)
                    ::pause();
            }
            return true;
        });
        write();
        ::_exit(2);
    }
    ::close(ready[1]);
    struct pollfd wait = {ready[0], POLLIN, 0};
    const int signalled = ::poll(&wait, 1, 60000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    return signalled == 1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The names of a folder's entries, sorted.
inline std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace dicom_test
