// The studies as the program runs them: a fixture loop, the whole-image
// curve, a global region, then three local regions one after another, each
// completion heard by a recording observer on the main loop, every result
// against the numpy reference run on pydicom's pixels.

#include "StudyTestSupport.h"

#include "RegionCurveSupport.h"
#include "UVaveGlobalROIStudy.h"
#include "UVaveLocalROIStudy.h"
#include "UVaveWholeTICStudy.h"
#include "ZuzudadoDOParamImgType.h"


using vave_study_test::OpenedLoop;
using vave_study_test::RecordingObserver;
using vave_study_test::StudyClockTest;

namespace
{
class StudySequence : public StudyClockTest
{
protected:
    // Starts the study for one expected pass and runs the main loop: the
    // first tick after the calculation tells the observer (which counts the
    // pass), the next ends the progress and tells it once more, then
    // nothing.
    void Complete(UVaveStudy* study, RecordingObserver& observer)
    {
        UVaveExamDataMng::GetInstance()->SetExpectedPasses(1);
        OpenDialog();
        const int before = observer.calls;
        ASSERT_TRUE(study->StartCalc());
        study->WaitForCalc();
        EXPECT_TRUE(Tick());
        EXPECT_EQ(observer.calls, before + 1);
        EXPECT_TRUE(DialogOpen());
        EXPECT_TRUE(Tick());
        EXPECT_EQ(observer.calls, before + 2);
        EXPECT_FALSE(DialogOpen());
        EXPECT_FALSE(Tick());
        EXPECT_EQ(observer.calls, before + 2);
    }
};
} // namespace

TEST_F(StudySequence, WholeImageGlobalAndThreeLocalRegions)
{
    OpenedLoop exam("two");
    vave_analysis_test::ScopedAnalysisEngine engine;
    RecordingObserver observer;
    observer.onChanged = [] {
        UVaveExamDataMng* e = UVaveExamDataMng::GetInstance();
        if (!e->AllPassesFinished())
            e->AddFinishedPass();
    };

    UVaveWholeTICStudy* whole = exam->GetWholeTicStudy();
    ASSERT_NE(whole, nullptr);
    Complete(whole, observer);
    UVaveGlobalROIStudy* global = exam->CreateGlobalStudy(0, QRect(2, 2, 36, 34), 1, -1);
    Complete(global, observer);
    // The disc of the loop is centred at (20, 19) of the contrast image.
    const QPolygonF trace(QVector<QPointF>{{16, 14}, {26, 16}, {24, 25}, {15, 23}});
    UVaveLocalROIStudy* locals[3] = {
        exam->AddLocalStudy(QRectF(16, 15, 9, 9), 0, 1),
        exam->AddLocalStudy(QRectF(14, 13, 12, 12), QRectF(17, 16, 6, 6), 1, 2, 1),
        exam->AddLocalStudy(trace, 3),
    };
    for (UVaveLocalROIStudy* local : locals)
    {
        ASSERT_NE(local, nullptr);
        Complete(local, observer);
        EXPECT_TRUE(local->IsCalculated());
    }
    EXPECT_EQ(observer.calls, 10);

    // The reference on the loop's own pixels.
    const std::string path = vave_study_test::StudyLoop("two");
    const std::string folder = exam.Folder();
    const std::string frames = vave_test::ExpectedRgbFrames(path, folder + "/frames.raw", {"2,2,42,40", "50,4,90,44"});
    ASSERT_EQ(frames.size(), size_t(32) * exam->GetFrameWidth() * exam->GetFrameHeight() * 3);
    ContrastImageInfo info = whole->MakeImageInfo();
    // The study tells the engine the first region's height; the packed
    // frames the reference reads are as high as the highest region.
    info.nFrameHeight = exam->GetFrameHeight();
    const std::string json = folder + "/private.json";
    vave_analysis_test::WritePrivateJson(json, info.PrivateInfo);
    const std::vector<std::string> frameArgs =
        vave_analysis_test::ReferenceFrameArgs(json, info.nConversionMode, folder + "/frames.raw", info);

    std::vector<std::string> wholeArgs = frameArgs;
    wholeArgs.insert(wholeArgs.begin(), "whole-tic");
    const std::vector<double> wholeReference = vave_analysis_test::Reference(wholeArgs);
    int32_t length = 0;
    const float* wholeTic = whole->GetTIC(length);
    ASSERT_EQ(wholeReference.size(), size_t(length));
    for (int32_t i = 0; i < length; ++i)
        EXPECT_LE(std::fabs(wholeTic[i] - wholeReference[size_t(i)]), 1e-5 * std::fabs(wholeReference[size_t(i)]))
            << "frame " << i;

    // Each region's pixels moved by the tracked offsets of every frame.
    const std::string offsetFile = folder + "/offsets.txt";
    vave_analysis_test::WriteTrackOffsets(offsetFile, 32);
    for (UVaveLocalROIStudy* local : locals)
    {
        SCOPED_TRACE(testing::Message() << "region " << local->GetIndex());
        ASSERT_FALSE(local->GetRoiPoints().empty());
        const std::string pixelFile = folder + "/pixels.txt";
        vave_analysis_test::WritePixelPairs(pixelFile, local->GetRoiPoints());
        std::vector<std::string> args = frameArgs;
        args.insert(args.begin(), "roi-tic");
        args.insert(args.end(), {"--pixels", pixelFile, "--offsets", offsetFile});
        const std::vector<double> reference = vave_analysis_test::Reference(args);
        const float* tic = local->GetTIC(length);
        ASSERT_EQ(reference.size(), size_t(length));
        std::vector<float> referenceCurve;
        for (int32_t i = 0; i < length; ++i)
        {
            EXPECT_NEAR(tic[i], reference[size_t(i)], 1e-5 * std::max(1.0, std::fabs(reference[size_t(i)])))
                << "frame " << i;
            referenceCurve.push_back(float(reference[size_t(i)]));
        }
        const std::string curveFile = folder + "/curve.txt";
        vave_region_test::WriteCurve(curveFile, referenceCurve);
        const std::vector<std::vector<double>> fitOut = vave_region_test::ReferenceBatch(
            folder, {vave_region_test::FitCommand(curveFile, info.fFrameRate, engine->GetTicArrivalThreshold(), 0,
                                                  length - 1)});
        ASSERT_EQ(fitOut.size(), 1u);
        const vave_region_test::ReferenceFit fit = vave_region_test::ParseReferenceFit(fitOut[0]);
        const float* fitted = local->GetFittedTIC(length);
        ASSERT_EQ(fit.fitted.size(), size_t(length));
        for (int32_t i = 0; i < length; ++i)
            EXPECT_NEAR(fitted[i], fit.fitted[size_t(i)], 1e-4 + 1e-5 * std::fabs(fit.fitted[size_t(i)])) << i;
        const vave_region_test::ParamsCompared compared =
            vave_region_test::ExpectParamsMatch(vave_region_test::StudyParamBlock(*local), fit);
        EXPECT_GE(compared.derived, 8u);
        EXPECT_EQ(local->GetParamValue(PARAM_IMG_AREA), local->ComputeArea());
        EXPECT_GT(local->GetParamValue(PARAM_IMG_AREA), 0.0F);
    }
}
