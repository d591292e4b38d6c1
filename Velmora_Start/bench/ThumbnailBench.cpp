// The thumbnail step of the launcher's archive tool over 100 fixtures
// (native, RLE and JPEG loops): each file loaded and its first frame written
// as the JPEG thumbnail, beside DCMTK's dcmj2pnm +oj writing the same
// frame of the same file, in the same iterations. "ratio" is the peer's
// time over ours (goal: at least 1.0).
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "PairedBench.h"
#include "RunProgram.h"
#include "UArchiveToolForDcm.h"
#include "UDicomFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kFixtures = 100;

struct ThumbnailFixtures
{
    std::string folder = dicom_bench::MakeFolder("velmora_thumbnail_bench");
    std::vector<std::string> files;

    ThumbnailFixtures()
    {
        const char* const kinds[] = {"", " --compress rle", " --compress jpeg-baseline"};
        std::vector<std::string> lines;
        for (int i = 0; i < kFixtures; ++i)
        {
            files.push_back(folder + "/f" + std::to_string(i) + ".dcm");
            lines.push_back("--out " + files.back() + " --photometric RGB --rows 480 --columns 640 --frames 4" +
                            kinds[i % 3]);
        }
        dicom_bench::Generate(folder, lines);
        std::filesystem::create_directories(folder + "/ours");
        std::filesystem::create_directories(folder + "/peer");
    }
    ~ThumbnailFixtures()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const ThumbnailFixtures& TheFixtures()
{
    static const ThumbnailFixtures s_Fixtures;
    return s_Fixtures;
}

void WriteThumbnails(benchmark::State& state)
{
    const ThumbnailFixtures& fixtures = TheFixtures();
    dicom_bench::SetUpProcess(fixtures.folder);
    const std::string ours = fixtures.folder + "/ours";
    const std::string peer = fixtures.folder + "/peer/0.jpg";
    paired_bench::Compare(
        state, "archive_tool",
        [&] {
            int64_t written = 0;
            for (const std::string& path : fixtures.files)
            {
                UDicomFile file;
                if (!file.LoadFile(path.c_str()) || !UArchiveToolForDcm::SaveDcmThumbnail(file, ours.c_str()))
                    std::abort();
                ++written;
            }
            return written;
        },
        "dcmj2pnm",
        [&] {
            int64_t written = 0;
            for (const std::string& path : fixtures.files)
            {
                if (RunProgram({"/usr/bin/dcmj2pnm", "+oj", "+F", "1", path, peer}) != 0)
                    std::abort();
                ++written;
            }
            return written;
        },
        1.0);
}
} // namespace

BENCHMARK(WriteThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond);
