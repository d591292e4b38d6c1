// The image side's defaults, its holder, the small int map and the
// quality-analysis records.

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UMeasAurelMSCQACurveSrcData.h"
#include "UMeasAurelMSCQADoMeasContext.h"
#include "UMeasAurelMSCQAImgInterface.h"
#include "UMeasMap.h"

#include <gtest/gtest.h>

#include <cstring>

using meas_test::FakeMeasImgInterface;
using meas_test::ScopedImgInterface;

namespace
{
// Answers only what the base demands, so every other call hits a default.
class BareImgInterface : public FakeMeasImgInterface
{
public:
    // GetColorState hands out these four flags only once bColourStateSet is true; until then they
    // have no effect.
    bool bF1 = false, bF2 = false, bF3 = false, bF4 = false;
    bool bColourStateSet = false;
    void GetColorState(UGUID, bool& f1, bool& f2, bool& f3, bool& f4) override
    {
        // The qualified call skips virtual dispatch. An unqualified one would land in this
        // override again and recurse without end.
        if (!bColourStateSet)
            return UMeasImgInterface::GetColorState(UGUID(0), f1, f2, f3, f4);
        f1 = bF1;
        f2 = bF2;
        f3 = bF3;
        f4 = bF4;
    }
    // The explicit qualifier picks the base's own answer, whatever a derived class overrides.
    UGUID BaseExamMode() { return UMeasImgInterface::GetCurExamMode(); }
    bool BaseIsSupportMeas(UGUID img) { return UMeasImgInterface::IsSupportMeas(img); }
};

// Counts its own destruction, to see what the holder deletes.
class CountedImgInterface : public FakeMeasImgInterface
{
public:
    // The counter belongs to the test and must outlive this object, because the destructor writes
    // through the pointer.
    explicit CountedImgInterface(int* p_deleted) : m_pDeleted(p_deleted) {}
    ~CountedImgInterface() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// Counts destruction in the same way for the quality-analysis interface. Its test puts the object
// on the stack, so a delete by the holder would be an error that the counter makes visible.
class CountedQAImgInterface : public UMeasAurelMSCQAImgInterface
{
public:
    explicit CountedQAImgInterface(int* p_deleted) : m_pDeleted(p_deleted) {}
    ~CountedQAImgInterface() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};
} // namespace

TEST(ImgInterfaceTest, CanEnterMeasNeedsOneMeasurableImage)
{
    BareImgInterface img;
    // With no images in the list there is nothing to measure on, so the answer is false. The
    // qualified call tests the base's rule and not the fake's.
    EXPECT_FALSE(img.UMeasImgInterface::CanEnterMeas());
    img.vecImgs.push_back(FakeMeasImgInterface::MakeImg(1, 0));
    img.vecImgs.back().bSupportMeas = false;
    EXPECT_FALSE(img.UMeasImgInterface::CanEnterMeas());
    // One measurable image is enough: image 1 still refuses measurement, and image 2 alone turns
    // the answer to true.
    img.vecImgs.push_back(FakeMeasImgInterface::MakeImg(2, 2));
    EXPECT_TRUE(img.UMeasImgInterface::CanEnterMeas());
    // A program that lists images but keeps the base's IsSupportMeas can
    // always enter.
    EXPECT_TRUE(img.BaseIsSupportMeas(img.vecImgs.front().id));
}

TEST(ImgInterfaceTest, DefaultExamModeIsTheNamePaddedWithZeros)
{
    BareImgInterface img;
    const UGUID exam_mode = img.BaseExamMode();
    const unsigned char* p_bytes = exam_mode.BytePointer();
    // The name has 14 characters and fills bytes 0 to 13, which leaves bytes 14 and 15 for the
    // zero padding checked below. A length of 14 also keeps the literal's terminator out of the
    // comparison.
    EXPECT_EQ(0, std::memcmp(p_bytes, "ADULT_ABD_EXAM", 14));
    EXPECT_EQ(0, p_bytes[14]);
    EXPECT_EQ(0, p_bytes[15]);
    EXPECT_TRUE(img.BaseExamMode() == exam_mode);
}

TEST(ImgInterfaceTest, CppQualifierFromTheColourState)
{
    struct Case
    {
        bool f1, f2, f3, f4;
        int nExpected; // -7: left unchanged
    };
    // Exactly one of f1 and f2 must be set for a result. f1 starts at 1 and f2 at 5; f3 adds 1 and
    // f4 adds 2, so f2 with f4 gives 5 + 2 = 7. With both or neither of f1 and f2 set, the output
    // keeps its old value.
    const Case cases[] = {
        {true, false, false, false, 1}, {true, false, true, false, 2}, {true, false, false, true, 3},
        {true, false, true, true, 4},   {false, true, false, false, 5}, {false, true, true, false, 6},
        {false, true, false, true, 7},  {false, true, true, true, 8},   {true, true, false, false, -7},
        {true, true, true, true, -7},   {false, false, true, true, -7}, {false, false, false, false, -7},
    };
    for (const Case& c : cases)
    {
        BareImgInterface img;
        img.bColourStateSet = true;
        img.bF1 = c.f1;
        img.bF2 = c.f2;
        img.bF3 = c.f3;
        img.bF4 = c.f4;
        // The start value lies outside the results 1 to 8, so an untouched output can't be
        // mistaken for a real one.
        int n_value = -7;
        img.GetCPPQualEnum(UGUID(0), n_value);
        EXPECT_EQ(c.nExpected, n_value) << c.f1 << c.f2 << c.f3 << c.f4;
    }
    // The base's colour state has every flag clear.
    BareImgInterface img;
    // bColourStateSet is false in this new object, so the override forwards to the base. With f1
    // and f2 both clear, the 42 must survive.
    int n_value = 42;
    img.GetCPPQualEnum(UGUID(0), n_value);
    EXPECT_EQ(42, n_value);
}

TEST(ImgInterfaceTest, DefaultsAnswerAsAHostWithoutTheFeature)
{
    // The recorder has to exist before the first call, since the test checks both that the first
    // group reports nothing and that the second group does report.
    ScopedAssertRecorder asserts;
    BareImgInterface img;
    // Calls through this reference still dispatch virtually. Those written with the class name are
    // pinned to the base version, past any override in the fake.
    UMeasImgInterface& base = img;
    const UGUID none(0);
    EXPECT_TRUE(base.IsImgExist(none));
    EXPECT_TRUE(base.TryToFreezeUltraSys());
    EXPECT_FALSE(base.UMeasImgInterface::IsImgFrozen());
    EXPECT_EQ(100, base.GetDImgPWCWType(none));
    EXPECT_EQ(-1, base.UMeasImgInterface::GetSWEIElasType(none));
    EXPECT_EQ(0, base.UMeasImgInterface::GetSWEIElasType());
    EXPECT_EQ(-1, base.GetElasMode());
    EXPECT_TRUE(base.GetMainImgid(none).IsNull());
    EXPECT_EQ(nullptr, base.ProbeName());
    EXPECT_TRUE(base.GetCurAppImgModeStr().empty());
    // The outputs here and below start at values other than the expected ones, which proves that
    // the defaults write them and don't merely leave them alone.
    bool b_on = true;
    base.GetAutoFHRSwitchState(b_on);
    EXPECT_FALSE(b_on);
    float f_percent = 5.0F;
    // A null point list with count 0 is accepted: the call returns false and still sets the
    // percentage to 0.
    EXPECT_FALSE(base.CalcColorPixelPercentByPoints(none, nullptr, 0, f_percent));
    EXPECT_EQ(0.0F, f_percent);
    UPoint a(3, 4), b(5, 6), c(7, 8), d(9, 1);
    base.GetColorROIPixelCoordi(none, a, b, c, d);
    EXPECT_EQ(0, a.GetX() + a.GetY() + b.GetX() + b.GetY() + c.GetX() + c.GetY() + d.GetX() + d.GetY());
    // This check divides the two groups: nothing above may have reported, so the count of 3
    // further down belongs to the three calls that follow.
    EXPECT_EQ(0U, asserts.Count());
    // Operations only a host with the feature answers report the call.
    EXPECT_FALSE(base.UMeasImgInterface::IsEnterAutoEF());
    EXPECT_EQ(-1, base.UMeasImgInterface::GetAutoEFSliceType(none));
    base.UMeasImgInterface::SetDPeakPair(none, nullptr);
    // One report for each of the three calls. ASSERT stops the test here if there are none,
    // because the next line reads element 0.
    ASSERT_EQ(3U, asserts.Count());
    EXPECT_EQ("false", asserts.Reported()[0]);
}

TEST(ImgInterfaceTest, HolderReplacesAndDeletesTheInterface)
{
    UMeasImgInterfaceMng* p_mng = UMeasImgInterfaceMng::GetInstance();
    // The holder is shared by the whole process, so this test relies on no interface being left
    // registered by an earlier one.
    ASSERT_EQ(nullptr, p_mng->GetImgInterface());
    int n_deleted = 0;
    auto* p_first = new CountedImgInterface(&n_deleted);
    p_mng->RegisterImgInterface(p_first);
    // The holder must compare pointers before it deletes. Without that, this second call would
    // free the object and keep a dangling pointer to it.
    p_mng->RegisterImgInterface(p_first);
    EXPECT_EQ(0, n_deleted) << "registering the same interface again deletes it";
    EXPECT_EQ(p_first, p_mng->GetImgInterface());
    auto* p_second = new CountedImgInterface(&n_deleted);
    p_mng->RegisterImgInterface(p_second);
    EXPECT_EQ(1, n_deleted);
    EXPECT_EQ(p_second, p_mng->GetImgInterface());
    // Registering null deletes the current interface and empties the holder, which also restores
    // the state asserted at the start.
    p_mng->RegisterImgInterface(nullptr);
    EXPECT_EQ(2, n_deleted);
    EXPECT_EQ(nullptr, p_mng->GetImgInterface());
}

TEST(ImgInterfaceTest, QualityAnalysisInterfaceIsMadeOnceAndLeftToItsOwner)
{
    UMeasImgInterfaceMng* p_mng = UMeasImgInterfaceMng::GetInstance();
    // No interface has to be registered first: the getter supplies one itself, and the second call
    // must return that same object instead of making another.
    UMeasAurelMSCQAImgInterface* p_default = p_mng->GetAurelMSCQAImgInterface();
    ASSERT_NE(nullptr, p_default);
    EXPECT_EQ(p_default, p_mng->GetAurelMSCQAImgInterface());

    int n_deleted = 0;
    // This object lives on the stack, so the holder may delete only the interface it made itself.
    // Deleting this one would be undefined behaviour.
    CountedQAImgInterface own(&n_deleted);
    p_mng->RegisterAurelMSCQAImgInterface(&own); // deletes the default one
    EXPECT_EQ(&own, p_mng->GetAurelMSCQAImgInterface());
    p_mng->RegisterAurelMSCQAImgInterface(&own);
    // Null makes the holder forget the registered interface without deleting it; the next getter
    // call then makes a new default.
    p_mng->RegisterAurelMSCQAImgInterface(nullptr); // leaves it to its owner
    EXPECT_EQ(0, n_deleted);
    UMeasAurelMSCQAImgInterface* p_new = p_mng->GetAurelMSCQAImgInterface();
    // `own` is still alive here, so a new object can't have reused its address and the inequality
    // is meaningful.
    EXPECT_NE(&own, p_new);
    EXPECT_NE(nullptr, p_new);
}

TEST(MeasMapTest, KeepsInsertionOrderAndReplacesInPlace)
{
    // Starting with capacity 0 makes the first SetPair work without any reserved room.
    UMeasMap map_ids(0);
    int32_t n_value = 99;
    // A missing key returns false and leaves the output as it was, so callers can preset a
    // fallback value.
    EXPECT_FALSE(map_ids.GetPair(5, n_value));
    EXPECT_EQ(99, n_value);
    map_ids.SetPair(5, 50);
    map_ids.SetPair(-3, 30);
    map_ids.SetPair(9, 90);
    // Key 5 already holds slot 0, so its value changes there and no fourth pair is added.
    map_ids.SetPair(5, 55);
    // The old element shows that ToVector replaces the vector's contents: 3 pairs come back, not
    // 4.
    std::vector<UMeasMap::Pair> vec_pairs{{1, 1}};
    ASSERT_EQ(3, map_ids.ToVector(vec_pairs));
    ASSERT_EQ(3U, vec_pairs.size());
    EXPECT_EQ(5, vec_pairs[0].key);
    EXPECT_EQ(55, vec_pairs[0].value);
    EXPECT_EQ(-3, vec_pairs[1].key);
    EXPECT_EQ(9, vec_pairs[2].key);
    EXPECT_TRUE(map_ids.GetPair(-3, n_value));
    EXPECT_EQ(30, n_value);

    // The copy must own its pairs; writing 0 for key -3 in it may not reach the original, which
    // still holds 30.
    UMeasMap copy = map_ids;
    copy.SetPair(-3, 0);
    EXPECT_TRUE(map_ids.GetPair(-3, n_value));
    EXPECT_EQ(30, n_value) << "a copy shares its pairs";

    map_ids.Clear();
    // vec_pairs still holds three pairs from before, so ToVector must empty it even when the map
    // has nothing to give.
    EXPECT_EQ(0, map_ids.ToVector(vec_pairs));
    EXPECT_TRUE(vec_pairs.empty());
    EXPECT_FALSE(map_ids.GetPair(5, n_value));
}

TEST(MeasMapTest, NegativeCapacityIsReported)
{
    ScopedAssertRecorder asserts;
    UMeasMap map_ids(-1);
    EXPECT_EQ(1U, asserts.Count());
    // After the report the map still has to work: a bad capacity must not stop later inserts.
    map_ids.SetPair(1, 2);
    int32_t n_value = 0;
    EXPECT_TRUE(map_ids.GetPair(1, n_value));
}

TEST(QARecordTest, CurveDataCopiesAndMovesItsVectors)
{
    UMeasAurelMSCQACurveSrcData data;
    data.m_vecProfile = {1.0F, 2.0F};
    data.m_vecFitCurves = {{3.0F}, {4.0F, 5.0F}};
    data.m_nSampleCount = 7;
    data.m_bValid = true;
    UMeasAurelMSCQACurveSrcData copy(data);
    // The change goes into an inner vector, so the test fails if the copy shares the nested curves
    // with its source.
    copy.m_vecFitCurves[1][0] = 9.0F;
    EXPECT_EQ(4.0F, data.m_vecFitCurves[1][0]);
    EXPECT_EQ(7, copy.m_nSampleCount);
    // From here on only `moved` is read. The 9 written into `copy` shows that the values come from
    // it and not from `data`.
    UMeasAurelMSCQACurveSrcData moved(std::move(copy));
    EXPECT_EQ(9.0F, moved.m_vecFitCurves[1][0]);
    EXPECT_TRUE(moved.m_bValid);
}

TEST(QARecordTest, MovedMeasContextKeepsNoCallback)
{
    int n_called = 0;
    UMeasAurelMSCQADoMeasContext ctx;
    EXPECT_EQ(-1, ctx.m_nId);
    ctx.m_nId = 4;
    ctx.m_vecPoints = {1, 2, 3};
    ctx.m_fnDone = [&n_called] { ++n_called; };
    UMeasAurelMSCQADoMeasContext copy(ctx);
    // ASSERT, because calling an empty std::function throws.
    ASSERT_TRUE(copy.m_fnDone);
    copy.m_fnDone();
    EXPECT_EQ(1, n_called);
    EXPECT_TRUE(ctx.m_fnDone);

    UMeasAurelMSCQADoMeasContext moved(std::move(ctx));
    // The standard leaves a moved-from std::function in an unspecified state, so an empty callback
    // in the source is a promise the context itself must keep. It ensures that a finished context
    // can't fire twice.
    EXPECT_FALSE(ctx.m_fnDone);
    EXPECT_EQ(3U, moved.m_vecPoints.size());
    UMeasAurelMSCQADoMeasContext assigned;
    // Move assignment has to keep the same promise as move construction.
    assigned = std::move(moved);
    EXPECT_FALSE(moved.m_fnDone);
    ASSERT_TRUE(assigned.m_fnDone);
    assigned.m_fnDone();
    // All copies of the lambda refer to the same counter: one call through `copy` and one through
    // `assigned` make 2. Moving must not call anything.
    EXPECT_EQ(2, n_called);
    EXPECT_EQ(4, assigned.m_nId);
}
