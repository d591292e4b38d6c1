// The fixture generator on long colour loops, as the benchmarks make them:
// it stays within a small memory budget, so that two runs at once on one
// machine both finish, and every frame of the gradient holds its values.

#include "DicomTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace dicom_test;

namespace
{
constexpr int kFrames = 40;
constexpr int kRows = 600;
constexpr int kColumns = 800;
constexpr int kSamples = 3;

// The generator run with its address space capped at `megabytes`.
bool MakeCapped(const std::string& path, int megabytes)
{
    const std::string program = "import resource, runpy, sys\n"
                                "cap = int(sys.argv[1]) << 20\n"
                                "resource.setrlimit(resource.RLIMIT_AS, (cap, cap))\n"
                                "sys.argv = [sys.argv[2]] + sys.argv[3:]\n"
                                "runpy.run_path(sys.argv[0], run_name='__main__')\n";
    std::string ignored;
    return RunPython(program,
                     {std::to_string(megabytes), Generator(), "--out", path, "--photometric", "RGB", "--rows",
                      std::to_string(kRows), "--columns", std::to_string(kColumns), "--frames",
                      std::to_string(kFrames)},
                     ignored);
}

TEST(FixtureGenerator, LongColourLoopIsMadeWithinASmallMemoryBudget)
{
    ScopedTempDir dir;
    const std::string path = dir / "loop.dcm";
    // The pixels take 58 MB; grids of eight-byte indices over the whole
    // loop would take gigabytes.
    ASSERT_TRUE(MakeCapped(path, 768));

    std::error_code ec;
    const size_t size = std::filesystem::file_size(path, ec);
    ASSERT_FALSE(ec) << ec.message();
    const size_t pixels = size_t(kFrames) * kRows * kColumns * kSamples;
    ASSERT_GT(size, pixels);
    // Native pixel data is the last element: the samples end the file.
    const size_t start = size - pixels;
    std::ifstream in(path, std::ios::binary);
    struct Sample
    {
        int frame, row, column, sample;
    };
    const Sample cases[] = {
        {0, 0, 0, 0},
        {0, 0, 0, 2},
        {0, 1, 0, 0},
        {0, 0, 1, 1},
        {1, 0, 0, 0},
        {7, 123, 456, 1},
        {kFrames / 2, kRows - 1, kColumns - 1, 2},
        {kFrames - 1, 0, 0, 0},
        {kFrames - 1, kRows - 1, kColumns - 1, 2},
    };
    for (const Sample& c : cases)
    {
        const size_t at = ((size_t(c.frame) * kRows + c.row) * kColumns + c.column) * kSamples + c.sample;
        const int expected = (c.frame * 37 + c.row * 3 + c.column * 5 + c.sample * 71) % 256;
        in.seekg(static_cast<std::streamoff>(start + at));
        char value = 0;
        ASSERT_TRUE(in.get(value));
        EXPECT_EQ(static_cast<unsigned char>(value), expected)
            << "frame " << c.frame << " row " << c.row << " column " << c.column << " sample " << c.sample;
    }
}
} // namespace
