// The painter's images against Qt's QPainter on QImages of format ARGB32
// (the framework's straight-alpha layout), offscreen:
// - PaintImg of a 60 x 40 nine-grid skin with alpha into 200 x 40 and
//   1024 x 64 targets, 100 paints each, against qDrawBorderPixmap drawing
//   the same nine-patch (QMargins of the bands). Goal: ratio at least 1
//   from the zoom cache, at least 0.5 stretching each time;
// - CopyPicture of a 256 x 256 image with alpha, 20 copies, against
//   drawImage with source-over. Goal: at least 0.5; a wholly opaque image
//   at least 1.
// "ratio" is Qt's time over ours.

#include "GuiBenchSupport.h"
#include "ImageBenchSupport.h"
#include "ImgUiInfo.h"
#include "UDIB.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImgUiInfoLib.h"
#include "ULayoutInfoFile.h"
#include "ULayoutInfoFileParser.h"
#include "UPainter.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "UPoint.h"
#include "URect.h"
#include "URegion.h"
#include "UStrStrMap.h"
#include "UString.h"
#include "UZoomImageLib.h"

#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The saved picture, the ImgUiInfo and Qt's QMargins all take their sizes from these constants, so
// both sides cut the same nine patches. The bands leave a 40 x 24 centre (60 - 10 - 10 by 40 - 8 -
// 8). A 200 x 40 target widens it to 180 and keeps its height, while 1024 x 64 stretches it both
// ways, to 1004 x 48.
constexpr int kSkinW = 60, kSkinH = 40;
constexpr int kLeft = 10, kRight = 10, kTop = 8, kBottom = 8;

// The skin picture in an icon folder, its nine-grid information, and Qt.
void EnsureSetUp()
{
    // A function-local static runs its initialiser once, so the benchmarks can all call this on
    // every run without making the folder, the registrations or the Qt application again.
    static const bool ready = [] {
        InitLargeBufPools(64u << 20);
        StartOffscreenQt<QGuiApplication>("PainterImageBench");
        namespace fs = std::filesystem;
        const std::string dir = (fs::temp_directory_path() / "zuf_painter_image_bench").string();
        // Clears what an earlier run left behind; a folder that does not exist is not an error
        // here.
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::vector<unsigned int> pixels = Pixels(kSkinW, kSkinH, true);
        // The height is passed before the width, the reverse of the Pixels call above.
        UDIB dib(kSkinH, kSkinW, 32, reinterpret_cast<const unsigned char*>(pixels.data()));
        dib.EnableTransparent(true);
        const std::string path = dir + "/BenchSkin.png";
        UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
        photo->Save(path.c_str(), dib);
        UPhotoFactory::Instance()->ReleasePhoto(photo);
        UIconLib::Instance()->AddIconFilesDir(UString(dir.c_str()));
        ImgUiInfo info;
        info.mImgValidEndPosi.SetPoint(kSkinW, kSkinH);
        info.mLeftWidth = kLeft;
        info.mRightWidth = kRight;
        info.mTopHeight = kTop;
        info.mBottomHeight = kBottom;
        info.mImgWidth = kSkinW;
        info.mImgHeight = kSkinH;
        // The key is the PNG's file name without its extension, and PaintImg is given the same
        // name; the three must change together.
        UImgUiInfoLib::Instance()->InsertImgUiInfo("BenchSkin", info);
        return true;
    }();
    (void)ready;
}

void SetZoomCache(bool on)
{
    ULayoutInfoFile::GetInstance()->GetLayoutInfoFile()->GetAllValue().SetKeyAndValue("UsedZoomImageLib",
                                                                                      on ? "1" : "0");
}

void PaintSkin(benchmark::State& state, bool cached)
{
    // Has to come before the QPixmap below, which needs a running QGuiApplication.
    EnsureSetUp();
    SetZoomCache(cached);
    constexpr int kPaints = 100;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    UImage image(w, h, nullptr, 0);
    UImageDevice device(&image);
    URegion region(URect(0, 0, w, h));
    // Made from the same Pixels call as the saved skin, and outside the timed loop, so the
    // conversion is not counted against Qt.
    const QPixmap pixmap = QPixmap::fromImage(ToQImage(Pixels(kSkinW, kSkinH, true), kSkinW, kSkinH));
    QImage qtarget(w, h, QImage::Format_ARGB32);
    const QMargins margins(kLeft, kTop, kRight, kBottom);
    const UPoint at(0, 0);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        // Each side's painter is created and destroyed inside its timed part, which spreads that
        // cost over 100 paints. No paint warms up the cache first, so whatever the first cached
        // paint costs is counted too.
        oursUs += TimeUs([&] {
            UPainter p(&device, &device, &region, 0, 0);
            for (int i = 0; i < kPaints; ++i)
                p.PaintImg(w, h, "BenchSkin", &at);
        });
        qtUs += TimeUs([&] {
            QPainter q(&qtarget);
            for (int i = 0; i < kPaints; ++i)
                qDrawBorderPixmap(&q, QRect(0, 0, w, h), margins, pixmap);
        });
        benchmark::ClobberMemory();
    }
    // Both sums cover the same iterations, so their number cancels out of the ratio: 500 us for
    // ours and 600 us for Qt give 1.2.
    Report(state, oursUs, qtUs, cached ? 1.0 : 0.5);
    // Leaves the library released and the setting at "0", so that the next size or benchmark does
    // not inherit this run's state.
    UZoomImageLib::Release();
    SetZoomCache(false);
}

void BM_PaintImgCached(benchmark::State& state)
{
    PaintSkin(state, true);
}

void BM_PaintImgStretched(benchmark::State& state)
{
    PaintSkin(state, false);
}

void CopyImage(benchmark::State& state, bool translucent)
{
    EnsureSetUp();
    constexpr int kSide = 256, kCopies = 20;
    // Declared before the two images built from it, so the pixels outlive both.
    const std::vector<unsigned int> pixels = Pixels(kSide, kSide, translucent);
    const UImage source(kSide, kSide, pixels.data(), IMG_RGB_ALPHA, kSide);
    const QImage qsource = ToQImage(pixels, kSide, kSide);
    UImage image(kSide, kSide, nullptr, 0);
    UImageDevice device(&image);
    URegion region(URect(0, 0, kSide, kSide));
    QImage qtarget(kSide, kSide, QImage::Format_ARGB32);
    // A new QImage's pixels are uninitialised; this starts the blending from full transparency.
    qtarget.fill(0);
    double oursUs = 0, qtUs = 0;
    for (auto _ : state)
    {
        oursUs += TimeUs([&] {
            UPainter p(&device, &device, &region, 0, 0);
            // The copies all land on the same spot, so one iteration writes 20 x 65,536 pixels
            // over one another.
            for (int i = 0; i < kCopies; ++i)
                p.CopyPicture(0, 0, &source, 0u);
        });
        qtUs += TimeUs([&] {
            QPainter q(&qtarget);
            // Set for the opaque picture as well, so Qt's mode is the same in both cases and only
            // the pixels differ.
            q.setCompositionMode(QPainter::CompositionMode_SourceOver);
            for (int i = 0; i < kCopies; ++i)
                q.drawImage(0, 0, qsource);
        });
        benchmark::ClobberMemory();
    }
    Report(state, oursUs, qtUs, translucent ? 0.5 : 1.0);
}

void BM_CopyPictureAlpha(benchmark::State& state)
{
    CopyImage(state, true);
}

void BM_CopyPictureOpaque(benchmark::State& state)
{
    CopyImage(state, false);
}
} // namespace

// Each Args pair is a separate run, read in PaintSkin as range(0) for the width and range(1) for
// the height.
BENCHMARK(BM_PaintImgCached)->Args({200, 40})->Args({1024, 64});
BENCHMARK(BM_PaintImgStretched)->Args({200, 40})->Args({1024, 64});
BENCHMARK(BM_CopyPictureAlpha);
BENCHMARK(BM_CopyPictureOpaque);
