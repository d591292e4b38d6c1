// Converting 300-frame contrast loops of two 512 x 600 regions into RGB chunk
// files, native RGB and JPEG baseline, beside the platform's frame conversion
// with a plain output thread that cuts the same region rows out of every
// frame and writes them with fwrite, in the same iterations. "ratio" is the
// peer's time over ours; the goal is 0.9.

#include <benchmark/benchmark.h>

#include "LargeBufPool.h"
#include "PairedBench.h"
#include "RunProgram.h"
#include "UDcm2RgbUtil.h"
#include "UDcmFrames2DIBList.h"
#include "UDcmLibraryGuard.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UUDcmFrames2DIBList_OutputThread.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kFrames = 300;
constexpr int kRows = 640;
constexpr int kColumns = 1100;
// Two regions of 512 x 600.
constexpr int kRegionX[2] = {20, 560};
// Both regions start at this row. The corners passed to the generator in TheFiles repeat these
// numbers as text with exclusive ends (20 + 512 = 532, 560 + 512 = 1072, 20 + 600 = 620), so a
// change here must be made there too.
constexpr int kRegionY = 20;
constexpr int kRegionWidth = 512;
constexpr int kRegionHeight = 600;

struct BenchFiles
{
    std::string folder;
    std::string native;
    std::string jpeg;
};

// The function-local static runs the whole setup once, on the first call: both loops, then the
// pool, then the library guard. Later calls return the same record. A failed setup aborts the
// program, so callers need no check.
const BenchFiles& TheFiles()
{
    static const BenchFiles files = [] {
        BenchFiles f;
        // mkdtemp writes the final name over the X's in place, which is why this string is not
        // const.
        std::string pattern = "/tmp/vave_convert_bench_XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        f.folder = pattern;
        f.native = f.folder + "/native.dcm";
        f.jpeg = f.folder + "/jpeg.dcm";
        const std::string script = std::string(TEST_DATA_DIR) + "/make_contrast_loop.py";
        const std::vector<std::string> image = {"--rows", std::to_string(kRows), "--columns",
                                                std::to_string(kColumns), "--frames", std::to_string(kFrames),
                                                "--region", "20,20,532,620", "--region", "560,20,1072,620"};
        for (const auto& [out, extra] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {f.native, {}}, {f.jpeg, {"--compress", "jpeg-baseline"}}})
        {
            std::vector<std::string> args = {"/usr/bin/python3", script, "--out", out};
            args.insert(args.end(), image.begin(), image.end());
            args.insert(args.end(), extra.begin(), extra.end());
            if (RunProgram(args) != 0)
                std::abort();
        }
        // These are static because they must outlast the lambda: linit is given the region and the
        // address of its size. aligned_alloc wants a size that is a multiple of the alignment, and
        // 64 MiB is 16384 times 4096.
        static size_t s_nPool = 64 * 1024 * 1024;
        static char* s_pRegion = static_cast<char*>(std::aligned_alloc(4096, s_nPool));
        linit(s_pRegion, 1, &s_nPool, &s_nPool);
        static UDcmLibraryGuard s_Guard;
        s_Guard.Startup();
        // The files are large: they go when the program ends. The name is
        // kept apart, since the files' record is gone by then.
        static const std::string* s_pFolder = new std::string(f.folder);
        // atexit takes a plain function pointer, so the lambda can capture nothing and reaches the
        // folder name through the static pointer.
        std::atexit([] { std::filesystem::remove_all(*s_pFolder); });
        return f;
    }();
    return files;
}

// The peer's output: the region rows of every frame, written as they come.
class PlainWriter : public UUDcmFrames2DIBList_OutputThread
{
public:
    PlainWriter(const std::string& path, int64_t* written) : m_strPath(path), m_pWritten(written) {}
    // The call belongs in this destructor, not a base one: Run uses members declared here, and
    // they are destroyed once this body ends.
    ~PlainWriter() override { JoinBeforeDestruction(); }

protected:
    int Run() override
    {
        std::FILE* out = std::fopen(m_strPath.c_str(), "wb");
        if (!out)
            return 1;
        const size_t stride = size_t(kColumns) * 3;
        for (int i = 0; i < m_nFrameCount; ++i)
        {
            const UImageFrame frame = m_pFramePool->GetImageFrame(i);
            if (!frame.pStart)
                break;
            // Rows of the two regions alternate in the output. With a stride of 3300 bytes, the
            // right region's first row starts at 20 * 3300 + 560 * 3 = 67680.
            for (int r = 0; r < kRegionHeight; ++r)
            {
                for (int x0 : kRegionX)
                {
                    *m_pWritten += std::fwrite(frame.pStart + (kRegionY + r) * stride + size_t(x0) * 3, 1,
                                               size_t(kRegionWidth) * 3, out);
                }
            }
            // The block goes back only after its last row is written; frame.pStart must not be
            // read after this.
            m_pFramePool->FreeMemBlock(frame.pStart);
        }
        std::fclose(out);
        return 0;
    }

private:
    std::string m_strPath;
    int64_t* m_pWritten;
};

// Counts only .tmp files directly in the folder, and throws if the folder does not exist.
int64_t FolderBytes(const std::string& folder)
{
    int64_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() == ".tmp")
            bytes += static_cast<int64_t>(entry.file_size());
    }
    return bytes;
}

void Convert(benchmark::State& state, const std::string& loop)
{
    const BenchFiles& files = TheFiles();
    const std::string folder = files.folder + "/ours";
    const std::string peerFile = files.folder + "/peer.rgb";
    auto ours = [&] {
        // Chunks left by an earlier iteration, or by the other benchmark using this folder, would
        // otherwise be counted again.
        std::filesystem::remove_all(folder);
        auto file = std::make_unique<UDicomFile>();
        if (!file->LoadFile(loop.c_str()))
            return int64_t(-1);
        UDcm2RgbUtil conversion;
        conversion.AddFile(file.release(), folder, 100, "", loop);
        conversion.Start(UDcm2RgbUtil::ThreadName, 0);
        conversion.End();
        return FolderBytes(folder);
    };
    // Its failure value differs from the one in ours, so two failed loads cannot look like equal
    // byte counts.
    auto peer = [&] {
        UDicomFile file;
        if (!file.LoadFile(loop.c_str()))
            return int64_t(-2);
        // Declared outside the block so that it outlives frames and the writer adding to it; it is
        // read only after frames is destroyed.
        int64_t written = 0;
        {
            UDcmFrames2DIBList frames;
            frames.SaveDIBList(&file, new PlainWriter(peerFile, &written), "PlainWriter");
        }
        return written;
    };
    // At the goal, a peer time of 900 ms allows ours 1000 ms.
    paired_bench::Compare(state, "vave", ours, "plain", peer, 0.9);
}

void BM_ConvertNative(benchmark::State& state)
{
    Convert(state, TheFiles().native);
}
void BM_ConvertJpegBaseline(benchmark::State& state)
{
    Convert(state, TheFiles().jpeg);
}
} // namespace

// One iteration holds both runs, so the library's own clock would mix them; manual time reports
// what the body sets instead.
BENCHMARK(BM_ConvertNative)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertJpegBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
