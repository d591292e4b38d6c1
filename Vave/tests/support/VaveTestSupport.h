#pragma once

// Contrast loops for the engine's tests: made at test time by
// tests/data/make_contrast_loop.py (over the DICOM library's fixture
// generator), several in one run of the interpreter.

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vave_test
{
inline std::string LoopScript()
{
    return std::string(TEST_DATA_DIR) + "/make_contrast_loop.py";
}

struct Loop
{
    std::string path;
    std::vector<std::string> options;
};

// False when the script failed.
inline bool MakeLoops(const std::vector<Loop>& loops)
{
    if (loops.empty())
        return true;
    std::string listing;
    for (const Loop& loop : loops)
    {
        listing += "--out " + dicom_fixture::Quoted(loop.path);
        for (const std::string& option : loop.options)
            listing += " " + dicom_fixture::Quoted(option);
        listing += "\n";
    }
    const std::string list = loops.front().path + ".list";
    {
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        out << listing;
    }
    const bool made = RunProgram({dicom_test::kPython, LoopScript(), "--batch", list}) == 0;
    std::remove(list.c_str());
    return made;
}

// The RGB frames a loop must give, all in one file, made by pydicom and
// numpy: each region (x0,y0,x1,y1 texts, where the frames are read) cut to
// the narrowest width, side by side from its own top, black below its end.
inline std::string ExpectedRgbFrames(const std::string& loop, const std::string& out,
                                     const std::vector<std::string>& sources)
{
    static const char* const kProgram = R"(
import sys, numpy, pydicom
path, out = sys.argv[1], sys.argv[2]
regions = [tuple(int(v) for v in r.split(",")) for r in sys.argv[3:]]
px = pydicom.dcmread(path).pixel_array
if px.ndim == 3:
    px = px[None]
width = min(x1 - x0 for (x0, y0, x1, y1) in regions)
height = max(r[3] for r in regions) - min(r[1] for r in regions)
frames = numpy.zeros((px.shape[0], height, width * len(regions), 3), dtype=numpy.uint8)
for k, (x0, y0, x1, y1) in enumerate(regions):
    rows = min(height, y1 - y0)
    frames[:, :rows, k * width:(k + 1) * width] = px[:, y0:y0 + rows, x0:x0 + width]
open(out, "wb").write(frames.tobytes())
)";
    std::vector<std::string> args = {loop, out};
    args.insert(args.end(), sources.begin(), sources.end());
    std::string ignored;
    EXPECT_TRUE(dicom_fixture::RunPython(kProgram, args, ignored));
    return ReadWholeFile(out);
}

// Numbers printed by a Python program, one per whitespace-separated word.
inline std::vector<double> PythonNumbers(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string output;
    std::vector<double> numbers;
    if (!dicom_fixture::RunPython(program, arguments, output))
        return numbers;
    size_t at = 0;
    while (at < output.size())
    {
        const size_t start = output.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos)
            break;
        size_t end = output.find_first_of(" \t\r\n", start);
        if (end == std::string::npos)
            end = output.size();
        numbers.push_back(std::stod(output.substr(start, end - start)));
        at = end;
    }
    return numbers;
}
} // namespace vave_test
