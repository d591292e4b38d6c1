// The measurement package's side of the QA image operations, over an image
// side with canned answers.

#include "CaptureLogOutput.h"
#include "FakeQAImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UStdLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace meas_test;

namespace
{
// Puts canned answers into the fields of a fake image side, asks UMeasAurelMSCQAImgInterface for
// distances, densities and ratios, and compares the return values, output arguments, recorded
// back-end calls, log lines and reported asserts. The fake reaches the code under test through the
// UMeasImgInterfaceMng singleton, so it has to be registered before a question is asked and taken
// out again after the test. Failures are staged by switching the fake's flags, which fail either
// the processing step or the fetching of its result. Output arguments often start with odd values,
// so that a write or a missing write shows.
class QAImgInterfaceTest : public ::testing::Test
{
protected:
    // The standard log events are read on first use and report what the
    // test configuration lacks: read before a test records its reports.
    static void SetUpTestSuite() { UStdLog::Instance(); }
    void SetUp() override
    {
        // A fresh fake for each test keeps canned answers and recorded calls from leaking into the
        // next one.
        m_pImg = new FakeQAImgInterface();
        m_pImg->vecImgs = {FakeMeasImgInterface::MakeImg(1, 0), FakeMeasImgInterface::MakeImg(2, 0)};
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        // The id of the first of the two images is the one the tests pass in, and the one expected
        // when the program is asked for its QA image.
        m_image = m_pImg->vecImgs[0].id;
    }
    void TearDown() override
    {
        // Once null is registered the fixture treats the fake as gone and just clears its own
        // pointer, so checks on m_pImg belong in the test body and not below this call.
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pImg = nullptr;
    }

    // Gathers the texts logged under one category, in the order they were written, so a test can
    // compare the whole sequence.
    std::vector<std::string> QALogTexts()
    {
        std::vector<std::string> vec_texts;
        for (const CapturedLine& line : m_log.LinesOf("zuvavir.application"))
        {
            vec_texts.push_back(line.text);
        }
        return vec_texts;
    }
    // Matches a whole line and not a part of it. An EXPECT_FALSE on it therefore proves just that
    // this exact wording is absent, so keep the texts in step with the log statements.
    bool Logged(const std::string& str_text)
    {
        const std::vector<std::string> vec_texts = QALogTexts();
        return std::find(vec_texts.begin(), vec_texts.end(), str_text) != vec_texts.end();
    }

    ScopedAssertRecorder m_asserts;
    ScopedCaptureLog m_log;
    FakeQAImgInterface* m_pImg = nullptr;
    UGUID m_image;
    UMeasAurelMSCQAImgInterface m_qa;
};

// Both prefixes end in a space, and the tests append "begin...", "end..." or "Failed!!!" to get
// the full line.
const std::string kDistCalc = "[Meas][AurelMSCQA][CallImgIf]: UBEAdapterForAppFinegrainQA::CalcVesselDistance ";
const std::string kDistGet = "[Meas][AurelMSCQA][CallImgIf]: UBEAdapterForAppFinegrainQA::GetVesselDistance ";
} // namespace

TEST_F(QAImgInterfaceTest, DistanceTakesTheSecondOfEachPairAndMovesPointsIntoTheImage)
{
    // The left and top of the rectangle are what gets subtracted from the points: (100, 80)
    // becomes (60, 50) and (45, 31) becomes (5, 1).
    m_pImg->boundRect = URect(40, 30, 840, 630);
    m_pImg->vecProfile = {0.5F, 10.0F, 1.5F, 11.0F, 2.5F, 12.0F, 3.5F};
    // The empty curve in the middle has to stay in the result as an empty curve. Dropping it would
    // shift the later ones, and the minimum's curve index 2 would no longer lead to the curve
    // holding 30.
    m_pImg->vecFitCurves = {{0.0F, 20.0F, 1.0F, 21.0F}, {}, {0.0F, 30.0F, 1.0F}};
    m_pImg->nMax = 12;
    m_pImg->nMaxIndex = 1;
    m_pImg->nMaxCurve = 0;
    m_pImg->nMin = 10;
    m_pImg->nMinIndex = 0;
    m_pImg->nMinCurve = 2;
    m_pImg->nMean = 11;

    UMeasAurelMSCQAVesDistImgRetData result;
    ASSERT_TRUE(m_qa.GetVesselDistanceData(result, {UPoint(100, 80), UPoint(45, 31)}, m_image, -1));

    // Seven floats give three values; a curve of three floats gives one.
    EXPECT_EQ(result.profile, (std::vector<float>{10.0F, 11.0F, 12.0F}));
    EXPECT_EQ(result.fitCurves, (std::vector<std::vector<float>>{{20.0F, 21.0F}, {}, {30.0F}}));
    EXPECT_EQ(result.maxValue, 12U);
    EXPECT_EQ(result.minValue, 10U);
    EXPECT_EQ(result.meanValue, 11U);
    EXPECT_EQ(result.maxValueIndex, 1U);
    EXPECT_EQ(result.maxFwhCurveIndex, 0);
    EXPECT_EQ(result.minValueIndex, 0U);
    EXPECT_EQ(result.minFwhCurveIndex, 2);
    EXPECT_TRUE(result.hasProfile);

    ASSERT_EQ(m_pImg->QACallNames(),
              (std::vector<std::string>{"ProcessForVessleDistance", "GetVesselDistanceResult"}));
    // The current frame stands in for -1; points are relative to the image.
    EXPECT_EQ(m_pImg->vecQACalls[0].nFrame, 7U);
    EXPECT_EQ(m_pImg->vecQACalls[0].vecPoints, (std::vector<UPoint>{UPoint(60, 50), UPoint(5, 1)}));
    EXPECT_EQ(QALogTexts(), (std::vector<std::string>{kDistCalc + "begin...", kDistCalc + "end...",
                                                      kDistGet + "begin...", kDistGet + "end..."}));
}

TEST_F(QAImgInterfaceTest, AFailingFitCurvePartLeavesAUsableDistance)
{
    m_pImg->vecProfile = {0.0F, 4.0F, 0.0F, 6.0F};
    m_pImg->vecFitCurves = {{0.0F, 1.0F}};
    m_pImg->nMax = 6;
    m_pImg->nMin = 4;
    m_pImg->nMean = 5;
    // Set although the fit curve part fails: the result must show UINT32_MAX and -1 instead of 3
    // and 0, which proves that these answers are not taken over.
    m_pImg->nMaxIndex = 3;
    m_pImg->nMaxCurve = 0;
    m_pImg->bResultOk = false;

    UMeasAurelMSCQAVesDistImgRetData result;
    EXPECT_TRUE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1), UPoint(9, 9)}, m_image, 3));
    EXPECT_EQ(result.profile, (std::vector<float>{4.0F, 6.0F}));
    EXPECT_EQ(result.maxValue, 6U);
    EXPECT_EQ(result.meanValue, 5U);
    EXPECT_TRUE(result.fitCurves.empty());
    EXPECT_EQ(result.maxValueIndex, UINT32_MAX);
    EXPECT_EQ(result.maxFwhCurveIndex, -1);
    EXPECT_EQ(result.minFwhCurveIndex, -1);
    // A frame number of zero or more, here 3, is handed on unchanged.
    EXPECT_EQ(m_pImg->vecQACalls[0].nFrame, 3U);
    EXPECT_TRUE(Logged("[Meas][AurelMSCQA][CallImgIf]: get fit curve Failed!!!"));
}

TEST_F(QAImgInterfaceTest, AnEmptyOrNullProfileFailsTheDistance)
{
    // The profile vector is empty in both rounds; what changes is the count the fake holds for a
    // null profile.
    for (int n_null_count : {-1, 6})
    {
        SCOPED_TRACE(n_null_count);
        m_pImg->vecProfile.clear();
        m_pImg->nNullProfileCount = n_null_count;
        UMeasAurelMSCQAVesDistImgRetData result;
        // Starts as true so that the false expected below proves the failing call resets it.
        result.hasProfile = true;
        EXPECT_FALSE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1)}, m_image, -1));
        EXPECT_FALSE(result.hasProfile);
        EXPECT_TRUE(result.profile.empty());
        EXPECT_EQ(result.maxValue, 0U);
    }
    EXPECT_TRUE(Logged(kDistGet + "Failed!!!"));
}

TEST_F(QAImgInterfaceTest, CurveIndicesOutsideTheCurvesAreOnlyReported)
{
    m_pImg->vecProfile = {0.0F, 1.0F};
    // Four floats, so two values after the pairs are split. The index 2 set below is already past
    // those two values but still under the float count of 4.
    m_pImg->vecFitCurves = {{0.0F, 1.0F, 0.0F, 2.0F}};
    m_pImg->nMaxCurve = 0;
    m_pImg->nMaxIndex = 2;
    // There is a single curve, so 5 points at none. The call still succeeds and returns the 5 as
    // it came, with a log line.
    m_pImg->nMinCurve = 5;
    UMeasAurelMSCQAVesDistImgRetData result;
    EXPECT_TRUE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1)}, m_image, -1));
    EXPECT_EQ(result.minFwhCurveIndex, 5);
    EXPECT_EQ(result.fitCurves.size(), 1U);
    EXPECT_TRUE(Logged("[Meas][AurelMSCQA] minFwhCurveIndex == 5 is not valid"));
    EXPECT_FALSE(Logged("[Meas][AurelMSCQA] maxFwhCurveIndex == 0 is not valid"));
    // The index 2 lies beyond the curve's four floats counted as a length.
    EXPECT_FALSE(Logged("[Meas][AurelMSCQA] Error: The index of max value is 2. But the length of fit curve0 is 4."));
    // Now the index equals the float count of the curve, which is logged; the distance is still
    // returned.
    m_pImg->nMaxIndex = 4;
    EXPECT_TRUE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1)}, m_image, -1));
    EXPECT_TRUE(Logged("[Meas][AurelMSCQA] Error: The index of max value is 4. But the length of fit curve0 is 4."));
}

TEST_F(QAImgInterfaceTest, FailingBackEndCallsAnswerFalseAndLog)
{
    m_pImg->bProcessOk = false;
    UMeasAurelMSCQAVesDistImgRetData result;
    EXPECT_FALSE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1)}, m_image, -1));
    // An unlikely start value, which shows that the failing call leaves the caller's variable
    // alone.
    float f_density = -7.0F;
    EXPECT_FALSE(m_qa.GetVesselDensity(f_density, {UPoint(1, 1)}, AUREL_MSC_QA_RULER_ROUND, m_image, -1));
    EXPECT_EQ(f_density, -7.0F);
    EXPECT_TRUE(Logged(kDistCalc + "Failed!!!"));
    EXPECT_TRUE(Logged("[Meas][AurelMSCQA][CallImgIf]: UBEAdapterForAppFinegrainQA::CalcVesselDensity Failed!!!"));

    // Moves the failure one step on: processing now succeeds and fetching the result fails, which
    // logs the Get name instead of the Calc name.
    m_pImg->bProcessOk = true;
    m_pImg->bResultOk = false;
    float f_d1 = -1.0F;
    float f_d2 = -2.0F;
    EXPECT_FALSE(m_qa.GetVesselDensityRatio(f_d1, f_d2, {UPoint(1, 1)}, {UPoint(2, 2)}, AUREL_MSC_QA_RULER_TRACE,
                                            static_cast<UAurelMSCQAMeasMethodIndex_e>(1), m_image, -1));
    EXPECT_EQ(f_d1, -1.0F);
    EXPECT_TRUE(Logged("[Meas][AurelMSCQA][CallImgIf]: UBEAdapterForAppFinegrainQA::GetVesselDensityRatio Failed!!!"));
}

TEST_F(QAImgInterfaceTest, DensitiesOutsideZeroToHundredAreReportedAndReturned)
{
    struct Case
    {
        float fDensity;
        size_t nAsserts;
    };
    // The literal 100.0000005F is exactly 100.0F, because floats near 100 are about 0.0000076
    // apart. It therefore tests the upper bound itself, as 0.0F tests the lower one.
    for (const Case& c : {Case{100.0000005F, 0}, Case{0.0F, 0}, Case{100.01F, 1}, Case{-0.5F, 1}})
    {
        SCOPED_TRACE(c.fDensity);
        // Reports add up over the loop, so without clearing them the last case would count two.
        m_asserts.Clear();
        m_pImg->fDensity = c.fDensity;
        float f_density = 0.0F;
        EXPECT_TRUE(m_qa.GetVesselDensity(f_density, {UPoint(5, 5)}, AUREL_MSC_QA_RULER_ELLIPSE, m_image, 2));
        EXPECT_EQ(f_density, c.fDensity);
        ASSERT_EQ(m_asserts.Count(), c.nAsserts);
        if (c.nAsserts != 0)
        {
            // The recorded text is the asserted expression itself, so renaming the variable in the
            // code under test breaks this line.
            EXPECT_EQ(m_asserts.Reported()[0], "IsFloatInValidRange(vd, 0.0f, 100.0f)");
        }
    }
    // The calls of all four cases stay recorded: the last entry shows the frame, the first one the
    // ellipse as ruler 0.
    EXPECT_EQ(m_pImg->vecQACalls.back().nFrame, 2U);
    EXPECT_EQ(m_pImg->vecQACalls[0].nRuler, 0U);
}

TEST_F(QAImgInterfaceTest, RatioTakesTheFirstAndThirdValuesAndChecksEach)
{
    m_pImg->boundRect = URect(10, 20, 810, 620);
    m_pImg->aRatio[0] = 40.0F;
    // A value within the range and unlike its neighbours, so picking the second answer by mistake
    // would show in f_d2.
    m_pImg->aRatio[1] = 1.0F;
    m_pImg->aRatio[2] = 140.0F;
    float f_d1 = 0.0F;
    float f_d2 = 0.0F;
    EXPECT_TRUE(m_qa.GetVesselDensityRatio(f_d1, f_d2, {UPoint(20, 30)}, {UPoint(11, 21), UPoint(12, 22)},
                                           AUREL_MSC_QA_RULER_TRACE, static_cast<UAurelMSCQAMeasMethodIndex_e>(3),
                                           m_image, -1));
    EXPECT_EQ(f_d1, 40.0F);
    EXPECT_EQ(f_d2, 140.0F);
    // Only the second density is reported, since 40 lies within 0 to 100 and 140 does not; both
    // are returned all the same.
    EXPECT_EQ(m_asserts.Reported(),
              (std::vector<std::string>{"IsFloatInValidRange(vesselDensity2, 0.0f, 100.0f)"}));
    const FakeQAImgInterface::QACall& call = m_pImg->vecQACalls[0];
    EXPECT_EQ(call.nRuler, 2U);
    EXPECT_EQ(call.nMethod, 3U);
    // With the origin at (10, 20), (20, 30) becomes (10, 10). Both point lists are shifted, each
    // in its own call field.
    EXPECT_EQ(call.vecPoints, (std::vector<UPoint>{UPoint(10, 10)}));
    EXPECT_EQ(call.vecPoints2, (std::vector<UPoint>{UPoint(1, 1), UPoint(2, 2)}));
}

TEST_F(QAImgInterfaceTest, OutsideAQAImageNothingIsAskedOrTouched)
{
    m_pImg->bQAImage = false;
    UMeasAurelMSCQAVesDistImgRetData result;
    // Must survive the call: the image check comes before the result is reset, and before a begin
    // line is logged.
    result.maxValue = 99;
    EXPECT_FALSE(m_qa.GetVesselDistanceData(result, {UPoint(1, 1)}, m_image, -1));
    EXPECT_EQ(result.maxValue, 99U);
    float f_density = 3.0F;
    EXPECT_FALSE(m_qa.GetVesselDensity(f_density, {UPoint(1, 1)}, AUREL_MSC_QA_RULER_ELLIPSE, m_image, -1));
    EXPECT_EQ(f_density, 3.0F);
    EXPECT_TRUE(m_pImg->vecQACalls.empty());
    EXPECT_TRUE(QALogTexts().empty());
    EXPECT_TRUE(m_qa.GetAurelMSCQAImgId().IsNull());
}

TEST_F(QAImgInterfaceTest, SimpleQuestionsGoToTheProgram)
{
    EXPECT_EQ(m_qa.GetAurelMSCQAImgId(), m_image);
    EXPECT_EQ(m_qa.GetImgDistanceScale(m_image), 0.05F);
    m_pImg->bInPlayRange = false;
    EXPECT_FALSE(m_qa.CanCurFramDoQA(m_image));
    m_pImg->bInPlayRange = true;
    EXPECT_TRUE(m_qa.CanCurFramDoQA(m_image));
    // Without images there is no QA image to name, and the answer is a null id.
    m_pImg->vecImgs.clear();
    EXPECT_TRUE(m_qa.GetAurelMSCQAImgId().IsNull());
}

// Stands outside the fixture, whose SetUp would register a fake.
TEST(QAImgInterfaceAlone, WithoutAProgramInterfaceEveryQuestionFailsCleanly)
{
    // Registered explicitly, so the test does not depend on what ran before it.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    UMeasAurelMSCQAImgInterface qa;
    const UGUID image(0);
    UMeasAurelMSCQAVesDistImgRetData result;
    float f_density = 0.0F;
    EXPECT_FALSE(qa.IsAurelMSCQAImg(image));
    EXPECT_FALSE(qa.CanCurFramDoQA(image));
    EXPECT_EQ(qa.GetImgDistanceScale(image), 0.0F);
    EXPECT_TRUE(qa.GetAurelMSCQAImgId().IsNull());
    EXPECT_FALSE(qa.GetVesselDistanceData(result, {UPoint(1, 1)}, image, -1));
    EXPECT_FALSE(qa.GetVesselDensity(f_density, {UPoint(1, 1)}, AUREL_MSC_QA_RULER_ELLIPSE, image, -1));
}
