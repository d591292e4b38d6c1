#pragma once

// DICOM test files made at test time by the project's fixture generator
// (outside/dicom/tests/data/make_dicom.py, over pydicom and DCMTK's tools),
// the DICOM library started for a test, and pydicom as the independent
// reader that results are compared with.

#include "IDcmPALFactory.h"
#include "UDcmLibraryGuard.h"

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dicom_fixture
{
inline const char* Python()
{
    return "/usr/bin/python3";
}

inline std::string Generator()
{
    // Every module's test data lies two levels below the source root.
    return std::string(TEST_DATA_DIR) + "/../../../outside/dicom/tests/data/make_dicom.py";
}

// One file to make: where, and the generator's options.
struct Spec
{
    std::string path;
    std::vector<std::string> options;
};

// Makes every file, several generator runs at a time (each run starts a
// Python interpreter). False when a run fails.
inline bool MakeAll(const std::vector<Spec>& specs)
{
    constexpr size_t kAtOnce = 4;
    bool ok = true;
    for (size_t first = 0; first < specs.size(); first += kAtOnce)
    {
        std::vector<pid_t> running;
        for (size_t i = first; i < specs.size() && i < first + kAtOnce; ++i)
        {
            std::vector<std::string> args = {Python(), Generator(), "--out", specs[i].path};
            args.insert(args.end(), specs[i].options.begin(), specs[i].options.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            {
                ok = false;
                continue;
            }
            running.push_back(pid);
        }
        for (pid_t pid : running)
        {
            int status = 0;
            if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                ok = false;
        }
    }
    return ok;
}

inline bool Make(const std::string& path, const std::vector<std::string>& options)
{
    return MakeAll({{path, options}});
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a Python program with pydicom and numpy at hand; its standard output
// comes back in `out`.
inline bool RunPython(const std::string& program, const std::vector<std::string>& args, std::string& out)
{
    std::vector<std::string> all = {Python(), "-c", program};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all, out) == 0;
}

// pydicom's decoded pixels of frame `index` of a file (pixel_array, samples
// interleaved), written to `rawPath` as bytes.
inline bool PydicomFrame(const std::string& dicomPath, int index, const std::string& rawPath)
{
    static const char* kProgram = R"(
import sys, numpy, pydicom
ds = pydicom.dcmread(sys.argv[1])
pixels = ds.pixel_array
frames = int(getattr(ds, "NumberOfFrames", 1) or 1)
if frames > 1:
    pixels = pixels[int(sys.argv[2])]
open(sys.argv[3], "wb").write(numpy.ascontiguousarray(pixels).tobytes())
)";
    std::string out;
    return RunPython(kProgram, {dicomPath, std::to_string(index), rawPath}, out);
}

// pydicom's stored bytes of frame `index` (generate_pixel_data_frame of
// encapsulated pixel data; the raw frame of native data).
inline bool PydicomStoredFrame(const std::string& dicomPath, int index, const std::string& rawPath)
{
    static const char* kProgram = R"(
import sys, pydicom
from pydicom.encaps import generate_pixel_data_frame
ds = pydicom.dcmread(sys.argv[1])
index = int(sys.argv[2])
frames = int(getattr(ds, "NumberOfFrames", 1) or 1)
if ds.file_meta.TransferSyntaxUID.is_compressed:
    data = list(generate_pixel_data_frame(ds.PixelData, frames))[index]
else:
    size = len(ds.PixelData) // frames
    data = ds.PixelData[index * size:(index + 1) * size]
open(sys.argv[3], "wb").write(data)
)";
    std::string out;
    return RunPython(kProgram, {dicomPath, std::to_string(index), rawPath}, out);
}

// DCMTK's dcmdjpeg: a decompressed copy.
inline bool Decompressed(const std::string& from, const std::string& to)
{
    return RunProgram({"dcmdjpeg", from, to}) == 0;
}
} // namespace dicom_fixture

// The DICOM library started as a program starts it, and stopped after the
// test: the platform factory is process-wide.
class ScopedDicomLibrary
{
public:
    ScopedDicomLibrary() { m_Guard.Startup(); }
    ~ScopedDicomLibrary() { m_Guard.Shutdown(); }
    ScopedDicomLibrary(const ScopedDicomLibrary&) = delete;
    ScopedDicomLibrary& operator=(const ScopedDicomLibrary&) = delete;

private:
    UDcmLibraryGuard m_Guard;
};
