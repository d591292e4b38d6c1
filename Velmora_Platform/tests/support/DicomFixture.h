#pragma once

// DICOM test files made at test time by the project's fixture generator
// (outside/dicom/tests/data/make_dicom.py, over pydicom and DCMTK's tools),
// the DICOM library started for a test, and pydicom as the independent
// reader that results are compared with.

#include "DicomTestSupport.h"
#include "IDcmPALFactory.h"
#include "UDcmLibraryGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace dicom_fixture
{
inline std::string Generator()
{
    // Every module's test data folder lies two levels below the source root
    // (and need not exist).
    const std::filesystem::path root = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();
    return (root / "outside/dicom/tests/data/make_dicom.py").string();
}

// One file to make: where, and the generator's options.
struct Spec
{
    std::string path;
    std::vector<std::string> options;
};

// A shell word for the generator's list of files.
inline std::string Quoted(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
    {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Makes every file in one run of the generator (an interpreter start costs
// far more than a file). False when the run fails.
inline bool MakeAll(const std::vector<Spec>& specs)
{
    if (specs.empty())
        return true;
    std::string listing;
    for (const Spec& spec : specs)
    {
        listing += "--out " + Quoted(spec.path);
        for (const std::string& option : spec.options)
            listing += " " + Quoted(option);
        listing += "\n";
    }
    const std::string list = std::filesystem::path(specs.front().path).parent_path() / "make_dicom_list.txt";
    {
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        out << listing;
        if (!out.good())
            return false;
    }
    const bool made = RunProgram({dicom_test::kPython, Generator(), "--batch", list}) == 0;
    std::filesystem::remove(list);
    return made;
}

// A file named after its case: "<folder>/<name>.dcm".
struct Named
{
    std::string name;
    std::vector<std::string> options;
};

// Makes the file of every case (anything with a name and options).
template <typename Case>
bool MakeNamed(const std::string& folder, const std::vector<Case>& cases)
{
    std::vector<Spec> specs;
    for (const Case& c : cases)
        specs.push_back({folder + "/" + std::string(c.name) + ".dcm", c.options});
    return MakeAll(specs);
}

inline bool Make(const std::string& path, const std::vector<std::string>& options)
{
    return MakeAll({{path, options}});
}

inline std::string ReadBytes(const std::string& path)
{
    return dicom_test::ReadAll(path);
}

using dicom_test::RunPython;

// One frame that pydicom writes out as bytes: its decoded pixels
// (pixel_array, samples interleaved; with `rgb`, YBR_FULL and YBR_FULL_422
// converted by convert_color_space, as pydicom leaves native and RLE YBR as
// stored), or the bytes it is stored as (generate_pixel_data_frame of
// encapsulated pixel data, the raw frame of native data).
struct PeerFrame
{
    std::string dicomPath;
    int index;
    bool stored;
    std::string rawPath;
    bool rgb = false;
};

// Writes every frame in one Python run (an interpreter start costs far more
// than a frame).
inline bool PydicomFrames(const std::vector<PeerFrame>& frames)
{
    static const char* kProgram = R"(
import sys, numpy, pydicom
from pydicom.encaps import generate_pixel_data_frame
from pydicom.pixel_data_handlers.util import convert_color_space
args = sys.argv[1:]
for at in range(0, len(args), 4):
    path, index, stored, out = args[at], int(args[at + 1]), args[at + 2] == "1", args[at + 3]
    ds = pydicom.dcmread(path)
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    if stored and ds.file_meta.TransferSyntaxUID.is_compressed:
        data = list(generate_pixel_data_frame(ds.PixelData, count))[index]
    elif stored:
        size = len(ds.PixelData) // count
        data = ds.PixelData[index * size:(index + 1) * size]
    else:
        pixels = ds.pixel_array
        if count > 1:
            pixels = pixels[index]
        photometric = str(ds.get("PhotometricInterpretation", ""))
        if args[at + 2] == "rgb" and photometric in ("YBR_FULL", "YBR_FULL_422"):
            pixels = convert_color_space(pixels, photometric, "RGB")
        data = numpy.ascontiguousarray(pixels).tobytes()
    open(out, "wb").write(data)
)";
    std::vector<std::string> args;
    for (const PeerFrame& f : frames)
    {
        args.push_back(f.dicomPath);
        args.push_back(std::to_string(f.index));
        args.push_back(f.stored ? "1" : f.rgb ? "rgb" : "0");
        args.push_back(f.rawPath);
    }
    std::string out;
    return RunPython(kProgram, args, out);
}

// Empty when the bytes are equal; otherwise where and how they first differ
// (a readable failure instead of megabytes of bytes).
inline std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return std::string();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    size_t differing = 0;
    for (size_t i = 0; i < actual.size() && i < expected.size(); ++i)
        differing += actual[i] != expected[i] ? 1 : 0;
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           ", first difference at byte " + std::to_string(at) + ", " + std::to_string(differing) + " bytes differ";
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
