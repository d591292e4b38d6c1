// The back end's hot paths against their plain peers: the fused frame
// against a memcpy of the B frame plus one pass over the super-resolution
// frame; unpacking a large element against copying a file of its size; and
// pixel-to-sample conversions against the numpy reference on the same
// points.

#include "BenchDir.h"
#include "NumpyPeer.h"
#include "PairedBench.h"
#include "SrcExamFixture.h"
#include "UCoordiConvert.h"
#include "UDcmLibraryGuard.h"
#include "UDicomFile.h"
#include "UDicomFileVistor_SRCInfo.h"
#include "UImgFinegrainVelmoraMem.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Both sides return the fused pixel at row 300, column 400 of frame 1, so the two results describe
// the same work. The fixture's numbers appear again as literals in the peer, and changing a size
// or an edge means changing both.
void FusedFrame(benchmark::State& state)
{
    BenchDir dir;
    VMFixture fx;
    fx.frames = 2;
    fx.width = 800;
    fx.height = 600;
    fx.srWidth = 600;
    fx.srHeight = 400;
    // The edges are inclusive and fit the super-resolution size exactly: 499 - 100 + 1 = 400 rows
    // and 699 - 100 + 1 = 600 columns. That one-to-one fit lets the peer place pixels without
    // scaling.
    fx.top = 100;
    fx.bottom = 499;
    fx.left = 100;
    fx.right = 699;
    if (!fx.Write(dir.Path())) {
        state.SkipWithError("no fixture");
        return;
    }
    UImgFinegrainVelmoraMem mem;
    if (!mem.Load(dir.Path())) {
        state.SkipWithError("no memory");
        return;
    }
    const UFinegrainVMInfo& info = mem.GetInfo();
    std::vector<std::uint32_t> plain(800 * 600);
    paired_bench::Compare(
        state, "fused",
        [&] {
            int w = 0, h = 0;
            const std::uint32_t* f = mem.GetFusedFrame(1, w, h);
            // Index 300 * 800 + 400 = 240400 lies inside the super-resolution rectangle, at its
            // own row 200 and column 300, so the overlay can affect the value returned.
            return std::int64_t(f[300 * 800 + 400]);
        },
        "memcpy_pass",
        [&] {
            // Frame 1 starts 480,000 pixels in, and the copy takes 1,920,000 bytes. Copying the
            // whole frame also wipes the overlay that the previous pass left in the buffer.
            std::memcpy(plain.data(), info.pBDisplayData + 800 * 600, 800 * 600 * 4);
            const std::uint32_t* sr = info.pSRCDisplayData + 600 * 400;
            for (int r = 0; r < 400; ++r)
                for (int c = 0; c < 600; ++c) {
                    const std::uint32_t s = sr[r * 600 + c];
                    // Zero means no super-resolution pixel here, and the B pixel stays. Any other
                    // value replaces it outright, without blending.
                    if (s != 0)
                        plain[(100 + r) * 800 + 100 + c] = s;
                }
            return std::int64_t(plain[300 * 800 + 400]);
        },
        1 / 1.5);
}
BENCHMARK(FusedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// fsync of a file or folder; false when it cannot be opened or synced.
bool SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept rather than returned at once, so the descriptor is closed even when the
    // sync fails.
    const bool synced = ::fsync(fd) == 0;
    // The close stands first in the condition because && would skip it after a failed sync.
    return (::close(fd) == 0) && synced;
}

void UnpackLargeElement(benchmark::State& state)
{
    BenchDir dir;
    const std::size_t size = 200u << 20;
    {
        // The inner scope closes the stream, so the file is complete on disk before it is packed.
        std::ofstream big(dir / "big", std::ios::binary);
        std::vector<char> chunk(1 << 20);
        std::mt19937 random(3);
        for (char& c : chunk)
            c = static_cast<char>(random());
        // The same random mebibyte is written 200 times. The size is an exact multiple of the
        // chunk, so no remainder is left to write.
        for (std::size_t i = 0; i < size / chunk.size(); ++i)
            big.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    SrcExamFiles only;
    only.vmBin = dir / "big";
    UDcmLibraryGuard guard;
    guard.Startup();
    UDicomFile file;
    // Loading is tried only after packing succeeded. It happens once, before the comparison, so
    // the passes measure the visit and not the reading in of the file.
    if (!PackSrcExam(dir / "big.dcm", only) || !file.LoadFile((dir / "big.dcm").c_str())) {
        state.SkipWithError("no exam");
        return;
    }
    paired_bench::Compare(
        state, "unpack",
        [&] {
            // Each pass starts without an output folder, so the visitor creates its file anew. The
            // peer removes its earlier copy in the same way.
            fs::remove_all(dir / "out");
            UDicomFileVistor_SRCInfo visitor(dir / "out");
            file.Visit(visitor);
            return std::int64_t(fs::file_size(dir / "out/FinegrainVelmoraVM.bin"));
        },
        "copy_file",
        [&] {
            // The unpack is durable (written beside, synced, renamed, its
            // folder synced); the peer does the same work.
            fs::remove(dir / "copy");
            // Without an overwrite option copy_file throws when the target exists. The rename
            // below frees the temporary name again for the next pass.
            fs::copy_file(dir / "big", dir / "copy.tmp");
            // The contents are synced before the rename, so the final name does not come to stand
            // for data that is still unwritten.
            bool synced = SyncPath(dir / "copy.tmp", O_RDONLY);
            fs::rename(dir / "copy.tmp", dir / "copy");
            // The folder sync stands on the left of && so that it runs even when the file's sync
            // failed. It is what makes the rename itself durable.
            synced = SyncPath(dir.Path(), O_RDONLY | O_DIRECTORY) && synced;
            return synced ? std::int64_t(fs::file_size(dir / "copy")) : -1;
        },
        1 / 1.5);
    guard.Shutdown();
}
BENCHMARK(UnpackLargeElement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer is timed by a script run and not by a callable, so this function keeps its own loop and
// totals instead of handing two lambdas to Compare.
void PixelConversions(benchmark::State& state)
{
    BenchDir dir;
    // This string gives the script the geometry that the setters below give the converter, for
    // example rot=10 beside SetImgUserRotateAngle(10). A change to one side alone makes the two
    // convert different images.
    const std::string keys = "shape=0,n=256,width=0,radius=60,angle=1.05,extend=0,gap=0.2,steer=4,linegap=0,wx=0,"
                             "wy=0,ww=800,wh=600,hrev=1,vrev=0,zu=1.2,zm=1,zc=1,zs=1,hoff=5,voff=-3,topv=2,rot=10,"
                             "crot=0,p0=10,p1=900";
    UCoordiConvertCoreParam core;
    core.SetImgShape(UCoordiConvertCoreParam::kShapeConvex);
    core.SetTotalScanLineNum(256);
    core.SetProbeRadius(60);
    core.SetProbeMaxScanAngle(1.05);
    core.SetSampPointGap(0.2);
    core.SetEmitSteerAngle(4);
    core.SetImgWndWidth(800);
    core.SetImgWndHeight(600);
    core.SetImgUserHRev(true);
    core.SetImgUserZoomRate(1.2);
    core.SetImgUserHOffset(5);
    core.SetImgUserVOffset(-3);
    core.SetImgTopVOffset(2);
    core.SetImgUserRotateAngle(10);
    core.SetDispPointRange(900, 10);
    const UCoordiConvert convert(core);
    const int n = 1000000;
    // Points are stored interleaved: point i has x at 2 * i and y at 2 * i + 1, and the results
    // use the same layout.
    std::vector<double> pixels(2 * n);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0, 800), y(0, 600);
    for (int i = 0; i < n; ++i) {
        pixels[2 * i] = x(random);
        pixels[2 * i + 1] = y(random);
    }
    // The stream is a temporary, closed at the end of this statement, so the script finds the
    // whole file: 2,000,000 doubles, or 16,000,000 bytes in native byte order.
    std::ofstream(dir / "pix", std::ios::binary)
        .write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * sizeof(double)));
    paired_bench::Totals totals;
    std::vector<double> out(2 * n);
    for (auto _ : state) {
        const auto t0 = paired_bench::Clock::now();
        for (int i = 0; i < n; ++i)
            convert.PixelDisplayCoordiToSampleCoordi(UDoublePoint{pixels[2 * i], pixels[2 * i + 1]}, out[2 * i],
                                                     out[2 * i + 1]);
        const double ours = paired_bench::SecondsSince(t0);
        // The results are not read afterwards, so this keeps the compiler from dropping the
        // conversions.
        benchmark::DoNotOptimize(out.data());
        std::vector<double> seconds;
        // The script is found from three levels above the test data folder: /a/b/c/d leads to
        // /a/outside/brisk/tests.
        const std::string script = fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path().string() +
                                   "/outside/brisk/tests/scan_geometry_ref.py";
        // Exactly one time is expected back, since seconds[0] is the peer's figure for this
        // iteration.
        if (!RunNumpyScript(script, {"inverse", keys, dir / "pix", dir / "back"}, seconds) || seconds.size() != 1) {
            state.SkipWithError("no numpy reference");
            return;
        }
        totals.Add(state, ours, seconds[0]);
    }
    paired_bench::Report(state, "ours", "numpy", totals, 1.0);
}
BENCHMARK(PixelConversions)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
