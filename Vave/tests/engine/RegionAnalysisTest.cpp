// The engine's region rows: a region's curve, fitted curve and parameters
// kept per region, refits, a missing frame source, removal, another exam's
// frame count, and a fixture loop with a region of known bolus through the
// holder against the reference run on pydicom's pixels.

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "RegionCurveSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedVaveExam.h"
#include "UContrastFittingAlgm.h"
#include "UDcm2RgbUtil.h"
#include "VaveAnalysisSupport.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vave_analysis_test;
using namespace vave_region_test;

namespace
{
constexpr int32_t kRowsFrames = 60;

// A loop of uniform frames whose grey level rises and falls like a bolus.
std::vector<std::vector<uint8_t>> BolusGreyFrames(int32_t n, int32_t w, int32_t h)
{
    std::vector<std::vector<uint8_t>> frames;
    const GammaBolus bolus = [] {
        GammaBolus g;
        g.k = 150;
        g.t0 = 0.5;
        g.alpha = 3;
        g.beta = 0.5;
        return g;
    }();
    for (int32_t f = 0; f < n; ++f)
    {
        frames.emplace_back(size_t(w) * h * 3, uint8_t(20 + std::lround(bolus.At(f / 10.0))));
    }
    return frames;
}

ContrastRoiInfo RowsRoi(int32_t index)
{
    ContrastRoiInfo roi;
    roi.nRoiIndex = index;
    roi.Pixels = {UPoint(0, 0), UPoint(3, 1), UPoint(5, 4)};
    roi.nPixelCount = 3;
    roi.ExcludedFrames = {{20, 22}};
    return roi;
}

struct RowsLoop
{
    MemoryFrameReader reader;
    ContrastImageInfo info;

    explicit RowsLoop(int32_t frames = kRowsFrames)
    {
        reader.frames = BolusGreyFrames(frames, 8, 6);
        info = ImageInfo(&reader, frames, 8, 6, 0, 0, 8, 6);
    }
    bool Open(UImgImpContrastAnalyseProc& proc)
    {
        return proc.InitWithWholeTic(info, std::vector<float>(size_t(info.nFrameCount)).data(), 0, 0);
    }
};

std::vector<float> RoiTic(int32_t roi, int32_t& count)
{
    std::vector<float> tic(1000, -9.0F);
    UVaveAnalyseProcMng::GetInstance()->GetRoiTic(roi, tic.data(), count);
    tic.resize(size_t(std::max(count, 0)));
    return tic;
}

std::vector<float> FittedTic(int32_t roi, int32_t& count)
{
    std::vector<float> tic(1000, -9.0F);
    UVaveAnalyseProcMng::GetInstance()->GetFittedTic(roi, tic.data(), count);
    tic.resize(size_t(std::max(count, 0)));
    return tic;
}
} // namespace

// A region's curve, then its fit over the analysed range with the
// configured threshold; refitted, it keeps its arrays and is not valid
// while the new curve is computed.
TEST(VaveRegionRows, FitOfTheRegionCurveAndRefits)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    RowsLoop loop;
    ASSERT_TRUE(loop.Open(*engine));
    holder->SetStartPage(2);
    holder->SetEndPage(50);
    const ContrastRoiInfo roi = RowsRoi(4);
    ASSERT_TRUE(holder->CalcRoiTic(roi));

    int32_t count = 0;
    const std::vector<float> tic = RoiTic(4, count);
    ASSERT_EQ(count, kRowsFrames);
    const std::vector<float> fitted = FittedTic(4, count);
    ASSERT_EQ(count, kRowsFrames);
    float params[20];
    std::fill(params, params + 20, -9.0F);
    bool valid = false;
    holder->GetFitResult(4, params, valid);
    ASSERT_TRUE(valid);

    // The same fit run by hand on the region's curve.
    UContrastFittingAlgm algm(nullptr);
    algm.SetArrivalThreshold(engine->GetTicArrivalThreshold());
    OwnedFit own(static_cast<size_t>(kRowsFrames));
    ASSERT_TRUE(algm.Fit(&own.result, tic.data(), kRowsFrames, 10.0F, 0, 2, 50));
    EXPECT_EQ(fitted, own.fitted);
    EXPECT_EQ(std::vector<float>(params, params + 20), std::vector<float>(own.result.fParams, own.result.fParams + 20));
    const ContrastFitResult* kept = engine->GetRoiFit(4);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->nStartPage, 2);
    EXPECT_EQ(kept->nPageCount, 49);
    // The bolus arrives and peaks.
    EXPECT_GT(params[UContrastFittingAlgm::PARAM_AT], 0.0F);
    EXPECT_GT(params[UContrastFittingAlgm::PARAM_PI], 20.0F);

    // The record is the caller's.
    const ContrastRoiInfo* record = engine->GetRoiRecord(4);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Pixels, roi.Pixels);
    EXPECT_EQ(record->nPixelCount, 3);
    ASSERT_EQ(record->ExcludedFrames.size(), 1u);

    // Refit, with fewer pixels: while the curve is computed the fit is not
    // valid; the arrays stay the same.
    const float* ticArray = engine->GetRoiTicArray(4);
    const float* fittedArray = kept->pFittedTic;
    bool seenDuringFit = false;
    loop.reader.onRead = [&](int32_t) {
        if (seenDuringFit)
        {
            return;
        }
        seenDuringFit = true;
        float during[20];
        std::fill(during, during + 20, 7.0F);
        bool duringValid = false;
        holder->GetFitResult(4, during, duringValid);
        EXPECT_FALSE(duringValid);
        EXPECT_EQ(during[0], 7.0F);
        int32_t duringCount = -1;
        FittedTic(4, duringCount);
        EXPECT_EQ(duringCount, 0);
        EXPECT_EQ(engine->GetRoiFit(4)->nPageCount, 0);
        EXPECT_EQ(engine->GetRoiFit(4)->nStartPage, 0);
    };
    ContrastRoiInfo fewer = roi;
    fewer.Pixels.pop_back();
    fewer.nPixelCount = 2;
    ASSERT_TRUE(holder->CalcRoiTic(fewer));
    EXPECT_TRUE(seenDuringFit);
    EXPECT_EQ(engine->GetRoiTicArray(4), ticArray);
    EXPECT_EQ(engine->GetRoiFit(4)->pFittedTic, fittedArray);
    EXPECT_EQ(engine->GetRoiRecord(4)->Pixels.size(), 2u);
    valid = false;
    holder->GetFitResult(4, params, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
}

// Without a frame source there is no curve to fit: the call is false, the
// progress complete, and the caller's parameter block stays as it was.
TEST(VaveRegionRows, NoFrameSource)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    float params[20];
    std::fill(params, params + 20, 5.0F);
    bool valid = false;
    {
        SCOPED_TRACE("never opened");
        EXPECT_FALSE(holder->CalcRoiTic(RowsRoi(1)));
        EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
        holder->GetFitResult(1, params, valid);
        EXPECT_FALSE(valid);
        EXPECT_EQ(std::vector<float>(params, params + 20), std::vector<float>(20, 5.0F));
        int32_t count = -1;
        FittedTic(1, count);
        EXPECT_EQ(count, 0);
    }
    {
        SCOPED_TRACE("fitted, then without a frame source");
        RowsLoop loop;
        ASSERT_TRUE(loop.Open(*engine));
        ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(1)));
        holder->GetFitResult(1, params, valid);
        ASSERT_TRUE(valid);
        ContrastImageInfo none = loop.info;
        none.pFrameSource = nullptr;
        ASSERT_TRUE(engine->InitWithWholeTic(none, std::vector<float>(size_t(kRowsFrames)).data(), 0, 0));
        engine->ResetProgress();
        EXPECT_FALSE(holder->CalcRoiTic(RowsRoi(1)));
        EXPECT_EQ(engine->GetProgressDone(), engine->GetProgressTotal());
        std::fill(params, params + 20, 5.0F);
        valid = false;
        holder->GetFitResult(1, params, valid);
        EXPECT_FALSE(valid);
        EXPECT_EQ(std::vector<float>(params, params + 20), std::vector<float>(20, 5.0F));
        // A region first computed now has its curve made, of zeros.
        EXPECT_FALSE(holder->CalcRoiTic(RowsRoi(9)));
        int32_t count = -1;
        EXPECT_EQ(RoiTic(9, count), std::vector<float>(size_t(kRowsFrames), 0.0F));
    }
    {
        SCOPED_TRACE("a region never computed");
        int32_t count = -1;
        RoiTic(77, count);
        EXPECT_EQ(count, 0);
        holder->GetFitResult(77, params, valid);
        EXPECT_FALSE(valid);
        EXPECT_EQ(engine->GetRoiRecord(77), nullptr);
    }
}

TEST(VaveRegionRows, RemoveRoi)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    RowsLoop loop;
    ASSERT_TRUE(loop.Open(*engine));
    ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(2)));
    ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(6)));
    int32_t count = 0;
    const std::vector<float> other = RoiTic(6, count);

    holder->RemoveRoi(2);
    RoiTic(2, count);
    EXPECT_EQ(count, 0);
    FittedTic(2, count);
    EXPECT_EQ(count, 0);
    float params[20];
    std::fill(params, params + 20, 5.0F);
    bool valid = false;
    holder->GetFitResult(2, params, valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(params[7], 5.0F);
    EXPECT_EQ(engine->GetRoiFit(2), nullptr);
    // The record stays; the other region is untouched.
    EXPECT_NE(engine->GetRoiRecord(2), nullptr);
    EXPECT_EQ(RoiTic(6, count), other);
    holder->GetFitResult(6, params, valid);
    EXPECT_TRUE(valid);
    // Removing again, or a region never made, changes nothing.
    holder->RemoveRoi(2);
    holder->RemoveRoi(40);
    // Computed again, the region has its curve back.
    ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(2)));
    EXPECT_EQ(RoiTic(2, count), other);
}

// Another exam opened with the regions kept: a curve is handed out as far
// as both it and the loop reach, and the next computation follows the new
// frame count.
TEST(VaveRegionRows, AnotherExamsFrameCount)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    RowsLoop first;
    ASSERT_TRUE(first.Open(*engine));
    ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(3)));

    RowsLoop shorter(30);
    ASSERT_TRUE(shorter.Open(*engine));
    int32_t count = 0;
    RoiTic(3, count);
    EXPECT_EQ(count, 30);
    RowsLoop longer(90);
    ASSERT_TRUE(longer.Open(*engine));
    RoiTic(3, count);
    EXPECT_EQ(count, kRowsFrames);
    FittedTic(3, count);
    EXPECT_EQ(count, kRowsFrames);
    // Its range was set by the first exam; the fit scans what it can.
    ASSERT_TRUE(holder->CalcRoiTic(RowsRoi(3)));
    RoiTic(3, count);
    EXPECT_EQ(count, 90);
    FittedTic(3, count);
    EXPECT_EQ(count, 90);
}

// A fixture loop opened by the manager, a region inside the disc that fills
// with a known bolus: its curve, fitted curve and parameters through the
// holder against the reference run on pydicom's pixels.
TEST(VaveRegionRows, OpenedLoopThroughTheHolder)
{
    ScopedTempDir temp;
    const std::string path = temp.Path() + "/bolus.dcm";
    ASSERT_TRUE(vave_test::MakeLoops({{path,
                                       {"--rows", "48", "--columns", "100", "--frames", "120", "--frame-rate", "10",
                                        "--region", "2,2,42,40", "--region", "50,4,90,44"}}}));
    ScopedVaveExam exam(temp.Path() + "/root");
    exam->LoadDcmFile(path);
    ASSERT_EQ(exam->GetFrameCount(), 120);
    ASSERT_EQ(exam->GetRegionList().size(), 2u);
    std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
    const ContrastImageInfo info = OpenedExamImageInfo(UVaveExamDataMng::GetInstance(), reader.get());
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    std::vector<float> whole(120);
    int32_t count = 0;
    ASSERT_TRUE(holder->CalcWholeTic(info, whole.data(), count, 0, 0));

    // The disc is centred at (22, 21) of the frame, radius 9.5: (20, 19) of
    // the contrast image. The region is its centre, radius 4, with two
    // excluded segments.
    ContrastRoiInfo roi;
    roi.nRoiIndex = 1;
    std::vector<std::pair<int32_t, int32_t>> pixelPairs;
    for (int32_t y = 15; y <= 23; ++y)
    {
        for (int32_t x = 16; x <= 24; ++x)
        {
            if ((x - 20) * (x - 20) + (y - 19) * (y - 19) <= 16)
            {
                roi.Pixels.emplace_back(int16_t(x), int16_t(y));
                pixelPairs.emplace_back(x, y);
            }
        }
    }
    roi.nPixelCount = int32_t(roi.Pixels.size());
    roi.ExcludedFrames = {{30, 34}, {118, 119}};
    ASSERT_TRUE(holder->CalcRoiTic(roi));
    std::future<int> ended = std::async(std::launch::async, [&exam] { return exam->GetConversion()->End(); });
    synctest::Finish(ended, "conversion");

    const std::vector<float> tic = RoiTic(1, count);
    ASSERT_EQ(count, 120);
    const std::vector<float> fitted = FittedTic(1, count);
    ASSERT_EQ(count, 120);
    float params[20];
    bool valid = false;
    holder->GetFitResult(1, params, valid);
    ASSERT_TRUE(valid);

    const std::string frames = vave_test::ExpectedRgbFrames(path, temp.Path() + "/frames.raw",
                                                            {"2,2,42,40", "50,4,90,44"});
    ASSERT_EQ(frames.size(), size_t(120) * exam->GetFrameWidth() * exam->GetFrameHeight() * 3);
    const std::string json = temp.Path() + "/private.json";
    WritePrivateJson(json, info.PrivateInfo);
    const std::string pixelFile = temp.Path() + "/pixels.txt";
    {
        std::ofstream out(pixelFile);
        for (const auto& [x, y] : pixelPairs)
        {
            out << x << " " << y << "\n";
        }
    }
    std::vector<std::string> curveArgs = ReferenceFrameArgs(json, info.nConversionMode, temp.Path() + "/frames.raw", info);
    curveArgs.insert(curveArgs.begin(), "roi-tic");
    for (const char* more : {"--pixels", "", "--exclude=30-34", "--exclude=118-119"})
    {
        curveArgs.push_back(*more ? more : pixelFile);
    }
    const std::vector<double> reference = Reference(curveArgs);
    ASSERT_EQ(reference.size(), 120u);
    std::vector<float> referenceCurve;
    for (size_t i = 0; i < 120; ++i)
    {
        EXPECT_NEAR(tic[i], reference[i], 1e-5 * std::max(1.0, std::fabs(reference[i]))) << "frame " << i;
        referenceCurve.push_back(float(reference[i]));
    }
    const std::string curveFile = temp.Path() + "/curve.txt";
    WriteCurve(curveFile, referenceCurve);
    const std::vector<std::vector<double>> fitOut = ReferenceBatch(
        temp.Path(), {FitCommand(curveFile, info.fFrameRate, engine->GetTicArrivalThreshold(), 0, 119)});
    ASSERT_EQ(fitOut.size(), 1u);
    const ReferenceFit referenceFit = ParseReferenceFit(fitOut[0]);
    ASSERT_EQ(referenceFit.fitted.size(), 120u);
    for (size_t i = 0; i < 120; ++i)
    {
        EXPECT_NEAR(fitted[i], referenceFit.fitted[i], 1e-4 + 1e-5 * std::fabs(referenceFit.fitted[i])) << "frame " << i;
    }
    const ParamsCompared compared = ExpectParamsMatch(std::vector<float>(params, params + 20), referenceFit);
    EXPECT_GE(compared.derived, 10u);

    // The drawn bolus: arrival 5 frames + 0.5 per pixel from the centre,
    // its peak 8 frames later, 150 grey levels added to red (0.8 of it to
    // green). The region's curve peaks within a frame or two of 13 to 15.
    const auto peak = std::max_element(tic.begin(), tic.end());
    EXPECT_NEAR(double(peak - tic.begin()), 14.0, 2.0);
    EXPECT_GT(*peak, 20.0F);
    EXPECT_NEAR(params[UContrastFittingAlgm::PARAM_PI], *std::max_element(fitted.begin(), fitted.end() - 1), 1e-6);
}
