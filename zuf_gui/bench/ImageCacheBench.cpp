// The cached image list's hits against libjpeg-turbo decoding the same
// JPEG bytes (tjDecompress2): 10,000 requests over 100 cached 160 x 120
// pictures through the JPEG cache, and the same through the bitmap cache.
// Beside them, without a peer, one preparation pass of a thumbnail list
// model over 40 shown rows whose recording player loads every thumbnail.
// Both sides run in every iteration; "ratio" is the peer's time over ours
// and "goal" the least ratio wanted.

#include "PairedBench.h"
#include "UAbstractImageFactory.h"
#include "UBufferHandler.h"
#include "UDBImageDibSaveStrategy.h"
#include "UDBImageJpgSaveStrategy.h"
#include "UDBImageList.h"
#include "UDIB.h"
#include "UImageFactoryMng.h"
#include "UJpgFile.h"
#include "UThumbListModel.h"
#include "UThumbListRequestedManager.h"

#include "ScopedClipRectPool.h"
#include "ScopedMainTask.h"
#include "ThumbListRecorders.h"

#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kW = 160, kH = 120, kPictures = 100, kRequests = 10000;

// Picture n: a gradient shifted by n.
std::vector<unsigned char> Picture(int n)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int b = 0; b < 3; ++b)
                pixels[(static_cast<size_t>(y) * kW + x) * 3 + b] = static_cast<unsigned char>((x + y + n * 2 + b * 30) % 256);
    return pixels;
}

// "/bench/p<n>.img" reads picture n.
class BenchPictures : public UAbstractImageFactory
{
public:
    bool GetImage(const char* path, UDIB& dib) override
    {
        const std::string name(path);
        const int n = std::atoi(name.c_str() + name.rfind('p') + 1);
        const std::vector<unsigned char> pixels = Picture(n);
        dib.Reset(kW, kH, 24, pixels.data());
        return true;
    }
    const char* GetType() const override { return "bench"; }
};

std::string Name(int n)
{
    std::string name("p");
    name.append(std::to_string(n)).append(".img");
    return name;
}

struct Caches
{
    ScopedClipRectPool pools{1 << 20};
    UDBImageList jpeg;
    UDBImageList bitmaps;
    std::vector<std::vector<unsigned char>> jpegFiles;
    tjhandle decoder = tjInitDecompress();

    Caches()
    {
        UImageFactoryMng::GetInstance()->AddFuncItem("img", new BenchPictures);
        jpeg.SetImageSaveStrategy(new UDBImageJpgSaveStrategy);
        for (UDBImageList* list : {&jpeg, &bitmaps})
        {
            list->SetImageWidth(kW);
            list->SetImageHeight(kH);
            list->SetPath("/bench");
            for (int n = 0; n < kPictures; ++n)
                list->DeleteDib(list->GetImage(Name(n).c_str()));
        }
        // The same JPEG bytes the cache keeps (quality 100).
        for (int n = 0; n < kPictures; ++n)
        {
            const std::vector<unsigned char> pixels = Picture(n);
            UJpgFile file;
            file.SetQuality(100);
            file.SetDib(UDIB(kH, kW, 24, pixels.data()));
            UBufferHandler encoded;
            file.Encode(encoded);
            const auto* bytes = static_cast<const unsigned char*>(encoded.GetPtr());
            jpegFiles.emplace_back(bytes, bytes + file.GetJpgDataLen());
            encoded.ReleasePtr();
            encoded.Free();
        }
    }
    ~Caches()
    {
        tjDestroy(decoder);
        jpeg.ClearBuffer();
        bitmaps.ClearBuffer();
        UImageFactoryMng::ResetForTesting();
    }
};

Caches& Shared()
{
    static Caches caches;
    return caches;
}

double PeerDecodes(Caches& c)
{
    std::vector<unsigned char> out(static_cast<size_t>(kW) * kH * 3);
    const auto t = paired_bench::Clock::now();
    for (int i = 0; i < kRequests; ++i)
    {
        std::vector<unsigned char>& file = c.jpegFiles[static_cast<size_t>(i % kPictures)];
        tjDecompress2(c.decoder, file.data(), static_cast<unsigned long>(file.size()), out.data(), kW, 0, kH, TJPF_BGR,
                      0);
    }
    benchmark::DoNotOptimize(out.data());
    return paired_bench::SecondsSince(t);
}

void Hits(benchmark::State& state, UDBImageList& list)
{
    Caches& c = Shared();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        int64_t found = 0;
        const auto t = paired_bench::Clock::now();
        for (int i = 0; i < kRequests; ++i)
        {
            UDIB* dib = list.GetImage(Name(i % kPictures).c_str());
            found += dib != nullptr && dib->Width() == kW ? 1 : 0;
            list.DeleteDib(dib);
        }
        const double o = paired_bench::SecondsSince(t);
        const double p = PeerDecodes(c);
        if (found != kRequests)
        {
            state.SkipWithError("a cached picture was not found");
            return;
        }
        totals.Add(state, o, p);
    }
    paired_bench::Report(state, "ours", "turbojpeg", totals, 0.8);
}

void BM_JpegCacheHits(benchmark::State& state)
{
    Hits(state, Shared().jpeg);
}

void BM_BitmapCacheHits(benchmark::State& state)
{
    Hits(state, Shared().bitmaps);
}
// The images are dropped (a size change) before each timed pass, so every
// row is played.
void BM_ThumbModelPreparePass(benchmark::State& state)
{
    constexpr int kRows = 40;
    ScopedMainTask mainTask;
    ScopedThumbListPlayers players(true, false);
    UThumbListModel model;
    model.SetThumbListRequestedManager(new UThumbListRequestedManager());
    UStringArray files;
    for (int n = 0; n < kRows; ++n)
        files.insert(UString(("/bench/p" + std::to_string(n) + ".dcm").c_str()));
    model.InitFileList(files, true, UStringArray());
    std::vector<int> rows;
    for (int n = 0; n < kRows; ++n)
        rows.push_back(n);
    for (auto _ : state)
    {
        model.OnThumbimgReSized(0);
        const auto t = paired_bench::Clock::now();
        PrepareShownRows(model, rows);
        state.SetIterationTime(paired_bench::SecondsSince(t));
        if (!ThumbLoaded(model, kRows - 1))
        {
            state.SkipWithError("a shown row was not played");
            return;
        }
        players.Log().calls.clear();
    }
    state.counters["rows"] = kRows;
}
} // namespace

BENCHMARK(BM_JpegCacheHits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BitmapCacheHits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ThumbModelPreparePass)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);
