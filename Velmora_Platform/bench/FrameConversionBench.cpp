// The frame conversion pipeline beside its peers on the same 100-frame
// 800 x 600 files, in the same iterations: every frame delivered to a plain
// output thread, against DCMTK's DicomImage (partial access, 8-bit output of
// every frame) for JPEG baseline and RLE, a plain memcpy of the native frames
// (the physical limit) for native RGB, and libswscale's full-range YCbCr to
// RGB (one thread) for native YBR_FULL stored by plane. "ratio" is the peer's
// time over ours.
#include <benchmark/benchmark.h>

#include "DicomBenchSupport.h"
#include "PairedBench.h"
#include "UDcmFrames2DIBList.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UUDcmFrames2DIBList_OutputThread.h"

#include <dcmtk/dcmimage/diregist.h>
#include <dcmtk/dcmimgle/dcmimage.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kFrames = 100;
constexpr int kRows = 600;
constexpr int kColumns = 800;
// 600 x 800 x 3 = 1,440,000 bytes for a frame of 24-bit pixels. The cast comes first so that the
// product is computed as size_t.
constexpr size_t kFrameBytes = static_cast<size_t>(kRows) * kColumns * 3;

struct BenchFiles
{
    std::string folder;
    std::string jpeg;
    std::string rle;
    std::string rgb;
    std::string ybrPlanes;
};

const BenchFiles& TheBenchFiles()
{
    static const BenchFiles files = [] {
        BenchFiles f;
        f.folder = dicom_bench::MakeFolder("velmora_frames_bench");
        f.jpeg = f.folder + "/jpeg.dcm";
        f.rle = f.folder + "/rle.dcm";
        f.rgb = f.folder + "/rgb.dcm";
        f.ybrPlanes = f.folder + "/ybr_planes.dcm";
        // Repeats kRows, kColumns and kFrames as text and must change with them: otherwise frames
        // of another size are not counted as whole, and ReadNativeFrames cuts the pixel data at
        // the wrong places.
        const std::string image = " --rows 600 --columns 800 --frames 100 --frame-time 33.3";
        // The first three files hold the same kind of RGB image in different encodings. The last
        // one stores each frame as three whole planes, the layout the swscale benchmark relies on.
        dicom_bench::Generate(f.folder, {"--out " + f.jpeg + " --photometric RGB" + image + " --compress jpeg-baseline",
                                         "--out " + f.rle + " --photometric RGB" + image + " --compress rle",
                                         "--out " + f.rgb + " --photometric RGB" + image,
                                         "--out " + f.ybrPlanes + " --photometric YBR_FULL --planar 1" + image});
        return f;
    }();
    return files;
}

void SetUpBenchProcess()
{
    // The folder matters on the first call only, as the shared set-up runs once per process.
    // Evaluating it here also generates the files before any timing starts.
    dicom_bench::SetUpProcess(TheBenchFiles().folder);
}

// Takes every frame in order, touches it as a writer would, and gives it
// back; counts the frames that arrived whole.
class CountingOutput : public UUDcmFrames2DIBList_OutputThread
{
public:
    // The counter belongs to the caller and is written from the output thread, so it must outlive
    // that thread.
    explicit CountingOutput(int64_t* delivered) : m_pDelivered(delivered) {}
    // Run uses a member of this class, so the thread has to end before the derived part is
    // destroyed; joining in the base destructor would be too late.
    ~CountingOutput() override { JoinBeforeDestruction(); }

protected:
    int Run() override
    {
        for (int i = 0; i < m_nFrameCount; ++i)
        {
            const UImageFrame frame = m_pFramePool->GetImageFrame(i);
            // A frame without memory is skipped: it is not counted and there is no block to give
            // back.
            if (frame.pStart == nullptr)
                continue;
            benchmark::DoNotOptimize(frame.pStart[frame.pEnd - frame.pStart - 1]);
            // pEnd is one past the last byte, so the difference is the frame's size; a whole frame
            // has 1,440,000 bytes.
            if (static_cast<size_t>(frame.pEnd - frame.pStart) == kFrameBytes)
                ++*m_pDelivered;
            // Also reached for a frame of the wrong size, so each block received is returned.
            m_pFramePool->FreeMemBlock(frame.pStart);
        }
        return 0;
    }

private:
    int64_t* m_pDelivered;
};

int64_t ConvertAll(const std::string& path)
{
    UDicomFile file;
    if (!file.LoadFile(path.c_str()))
        std::abort();
    // A plain integer shared with the output thread. The inner block destroys the conversion
    // before the count is read and while the file is still open; the read relies on the output
    // thread being finished by then.
    int64_t delivered = 0;
    {
        UDcmFrames2DIBList conversion;
        if (!conversion.SaveDIBList(&file, new CountingOutput(&delivered), "UUDcmFrames2DIBList_WriteThread"))
            std::abort();
    }
    return delivered;
}

// Returns the number of frames rendered at full size, the counterpart of the count from
// ConvertAll. Opening the file is part of the work on both sides.
int64_t DicomImageAll(const std::string& path)
{
    DicomImage image(path.c_str(), CIF_UsePartialAccessToPixelData, 0, kFrames);
    if (image.getStatus() != EIS_Normal)
        std::abort();
    int64_t delivered = 0;
    for (int f = 0; f < kFrames; ++f)
    {
        const void* pixels = image.getOutputData(8, static_cast<unsigned long>(f));
        if (pixels != nullptr && image.getOutputDataSize(8) == kFrameBytes)
            ++delivered;
        benchmark::DoNotOptimize(pixels);
    }
    return delivered;
}

// The pixel data of a native file: the frames, one after another. The pixel
// data is the file's last element, so its frames end the file.
std::string ReadNativeFrames(const std::string& path)
{
    const size_t total = kFrameBytes * kFrames;
    // Opening at the end makes tellg return the file size. If the open fails it returns -1, which
    // the size check below also catches.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size < static_cast<std::streamoff>(total))
        std::abort();
    std::string frames(total, '\0');
    // The frames take 144,000,000 bytes, so in a file of 144,001,000 bytes they start at offset
    // 1,000. The total is even, so DICOM needs no padding byte after it that would shift the
    // start.
    in.seekg(size - static_cast<std::streamoff>(total));
    if (!in.read(frames.data(), static_cast<std::streamsize>(total)))
        std::abort();
    return frames;
}

// Read once per file for all runs of a benchmark.
const std::string& NativeFrames(const std::string& path)
{
    // Entries of a std::map do not move when others are added, so references returned earlier stay
    // valid. Each entry keeps 144,000,000 bytes until the program ends.
    static std::map<std::string, std::string> s_Frames;
    auto found = s_Frames.find(path);
    if (found == s_Frames.end())
        found = s_Frames.emplace(path, ReadNativeFrames(path)).first;
    return found->second;
}

void JpegBaselineAgainstDicomImage(benchmark::State& state)
{
    SetUpBenchProcess();
    const std::string& path = TheBenchFiles().jpeg;
    paired_bench::Compare(
        state, "pipeline", [&path] { return ConvertAll(path); }, "dicomimage",
        [&path] { return DicomImageAll(path); }, 1.5);
}

void RleAgainstDicomImage(benchmark::State& state)
{
    SetUpBenchProcess();
    const std::string& path = TheBenchFiles().rle;
    paired_bench::Compare(
        state, "pipeline", [&path] { return ConvertAll(path); }, "dicomimage",
        [&path] { return DicomImageAll(path); }, 1.2);
}

void NativeRgbAgainstMemcpy(benchmark::State& state)
{
    SetUpBenchProcess();
    const std::string& path = TheBenchFiles().rgb;
    // The peer copies frames already in memory, while the pipeline opens and reads the file in
    // each call. Loading them here keeps the disk read out of the peer's time.
    const std::string& frames = NativeFrames(path);
    std::vector<char> target(kFrameBytes);
    paired_bench::Compare(
        state, "pipeline", [&path] { return ConvertAll(path); }, "memcpy",
        [&frames, &target] {
            int64_t copied = 0;
            for (int f = 0; f < kFrames; ++f)
            {
                std::memcpy(target.data(), frames.data() + static_cast<size_t>(f) * kFrameBytes, kFrameBytes);
                // Makes the compiler treat the target as read; otherwise it could drop copies that
                // the next frame overwrites.
                benchmark::ClobberMemory();
                ++copied;
            }
            return copied;
        },
        0.4);
}

void NativeYbrPlanesAgainstSwscale(benchmark::State& state)
{
    SetUpBenchProcess();
    const std::string& path = TheBenchFiles().ybrPlanes;
    const std::string& frames = NativeFrames(path);
    // Source and target have the same size, so only the colour conversion is left to do. YUVJ444P
    // is full-range with unsubsampled chroma in three planes, which matches the file's layout.
    SwsContext* context = sws_getContext(kColumns, kRows, AV_PIX_FMT_YUVJ444P, kColumns, kRows, AV_PIX_FMT_RGB24,
                                         SWS_POINT, nullptr, nullptr, nullptr);
    if (context == nullptr)
        std::abort();
    std::vector<uint8_t> target(kFrameBytes);
    const size_t plane = static_cast<size_t>(kRows) * kColumns;
    paired_bench::Compare(
        state, "pipeline", [&path] { return ConvertAll(path); }, "swscale",
        [&] {
            int64_t converted = 0;
            for (int f = 0; f < kFrames; ++f)
            {
                const auto* base = reinterpret_cast<const uint8_t*>(frames.data()) + static_cast<size_t>(f) * kFrameBytes;
                // A plane is 480,000 bytes. Frame 1 therefore has its planes at offsets 1,440,000,
                // 1,920,000 and 2,400,000 of the pixel data.
                const uint8_t* source[3] = {base, base + plane, base + 2 * plane};
                const int sourceStride[3] = {kColumns, kColumns, kColumns};
                uint8_t* dest[1] = {target.data()};
                const int destStride[1] = {kColumns * 3};
                // The return value is the number of rows written, so only a frame with all 600
                // rows counts.
                if (sws_scale(context, source, sourceStride, 0, kRows, dest, destStride) == kRows)
                    ++converted;
                benchmark::ClobberMemory();
            }
            return converted;
        },
        0.8);
    // The callable above uses the context by reference, so it is freed only after Compare has
    // returned.
    sws_freeContext(context);
}
} // namespace

// With manual time the library reports what is passed to SetIterationTime instead of its own
// clock, so the benchmark body must supply the time of each iteration.
BENCHMARK(JpegBaselineAgainstDicomImage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RleAgainstDicomImage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NativeRgbAgainstMemcpy)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NativeYbrPlanesAgainstSwscale)->UseManualTime()->Unit(benchmark::kMillisecond);
