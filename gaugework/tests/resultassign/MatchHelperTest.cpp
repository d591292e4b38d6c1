// Matching a finished general measurement against the application ops of
// the package in use (or the exam mode's default package): the view-type
// walk, nested studies, listing once, the intima-media angle rule, the
// volume-flow exclusions, calculation ops and the pair test.

#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "MeasRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMatchHelperWrapper.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace meas_test;

namespace
{
// Asks which application ops fit a general op and compares their node ids, order included. A
// recorder plays the manager and answers with the id of the package in use; Matched() runs the
// search and turns the found ops into ids. The search depends on that answer, on the exam mode
// when a default package is needed, and on the side qualifier. The side sits in a singleton shared
// with other tests, so the fixture saves and restores it. IsMatch tests a single pair and leaves
// out some of the search's exclusions.
constexpr int32_t kMatchAppPack = 165900;
constexpr int32_t kMatchGenPack = 165901;

// Sets up fresh definitions for each test and adds the rows of the matching packages on top of the
// base fixture's.
class MatchHelperTest : public MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("definition/resultassign-items.sql");
        m_pManager = Manager();
        m_nSavedSide = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    }
    void TearDown() override
    {
        // Without this the side set by the intima-media test would carry over into later tests.
        UMeasParamMng::GetInstance()->SetMeasSide(m_nSavedSide);
        m_pPackAnswer.reset();
        MeasDefFixture::TearDown();
    }

    // Replaces the previous answer, so a test may switch packages midway. The id -1 means that no
    // package is in use.
    void UsePackage(int32_t n_pack) { m_pPackAnswer = std::make_unique<MeasRecorder>(2471, n_pack); }

    UBaseMeasOpDef* Op(int32_t n_id)
    {
        // A missing op is reported with its id, but the test goes on with a null pointer; a helper
        // that returns a value cannot use ASSERT.
        UBaseMeasOpDef* p_op = m_pManager->GetOpItemById(n_id);
        EXPECT_NE(p_op, nullptr) << n_id;
        return p_op;
    }

    std::vector<int32_t> Matched(int32_t n_src, const std::vector<UMeasResultItemProperty>& properties = {},
                                 const std::vector<int32_t>& vec_selected = {})
    {
        std::vector<UBaseMeasOpDef*> vec_matched;
        // The list starts empty, so the ids returned are those of this one search, in the order it
        // found them.
        UMatchHelperWrapper::GetMatchedList(Op(n_src), vec_matched, properties, vec_selected);
        std::vector<int32_t> vec_ids;
        for (UBaseMeasOpDef* p_op : vec_matched)
            vec_ids.push_back(p_op->GetNodeId());
        return vec_ids;
    }

    UMeasDefManagerEx* m_pManager = nullptr;
    std::unique_ptr<MeasRecorder> m_pPackAnswer;
    // Only a starting value; SetUp overwrites it with the side actually in force.
    int m_nSavedSide = 2;
};

TEST_F(MatchHelperTest, GeneralDistanceMatchesApplicationOpsInViewAndTreeOrder)
{
    UsePackage(kMatchAppPack);
    // Study of B images: the length, the nested study's distance, the
    // left-ventricle op (15 onto 0), the vascular distance; the M study's
    // length is listed once and its M-length op has another tool.
    const std::vector<int32_t> vec_expected = {165002, 165920, 165008, 165930};
    EXPECT_EQ(Matched(165001), vec_expected);
}

TEST_F(MatchHelperTest, TheListIsAppendedToAndHoldsEachOpOnce)
{
    UsePackage(kMatchAppPack);
    // Op 165002 is already listed and would be found again by the search. The total of 4 instead
    // of 5 shows that it is not added twice, and it keeps its place at the front.
    std::vector<UBaseMeasOpDef*> vec_matched = {Op(165002)};
    UMatchHelperWrapper::GetMatchedList(Op(165001), vec_matched, {}, {});
    ASSERT_EQ(vec_matched.size(), 4u);
    EXPECT_EQ(vec_matched[0]->GetNodeId(), 165002);
    EXPECT_EQ(vec_matched[1]->GetNodeId(), 165920);
    // A null source leaves the list as it is; it is not emptied.
    UMatchHelperWrapper::GetMatchedList(nullptr, vec_matched, {}, {});
    EXPECT_EQ(vec_matched.size(), 4u);
}

TEST_F(MatchHelperTest, GeneralPackageInUseSearchesTheDefaultPackage)
{
    ScopedImgInterface img;
    // The exam mode must be set first, since the next line assigns the default package to exactly
    // this mode and the search looks it up again.
    img->examMode = UGUID(kExamA);
    m_pManager->ApplyPackToExam(img->examMode, kMatchGenPack, true, true);
    UsePackage(kMatchGenPack);
    // Two of the four ops that the application package yields, so the result shows which package
    // was searched.
    const std::vector<int32_t> vec_expected = {165002, 165930};
    EXPECT_EQ(Matched(165001), vec_expected);
    // No package in use at all: the default package too.
    UsePackage(-1);
    EXPECT_EQ(Matched(165001), vec_expected);
}

TEST_F(MatchHelperTest, IntimaMediaAngleMustFitTheSide)
{
    UsePackage(kMatchAppPack);
    // Property 3 stays the same in all three lists and only property 4 varies, so the different
    // answers come from the angle alone.
    const std::vector<UMeasResultItemProperty> angle_90 = {{3, 1}, {4, 2}};
    const std::vector<UMeasResultItemProperty> angle_270 = {{3, 1}, {4, 8}};
    const std::vector<UMeasResultItemProperty> angle_empty = {{3, 1}, {4, 13}};
    // Side 1 refuses 90 and accepts 270; side 2 below turns both answers round. An empty angle is
    // refused on side 1, while having no properties at all is accepted.
    UMeasParamMng::GetInstance()->SetMeasSide(1);
    EXPECT_TRUE(Matched(165940, angle_90).empty());
    EXPECT_FALSE(Matched(165940, angle_270).empty());
    EXPECT_TRUE(Matched(165940, angle_empty).empty());
    EXPECT_FALSE(Matched(165940, {}).empty());
    // The pair test obeys the side as well, so the rule is not limited to the search.
    EXPECT_FALSE(UMatchHelperWrapper::IsMatch(Op(165940), Op(165002), angle_90));
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    EXPECT_FALSE(Matched(165940, angle_90).empty());
    EXPECT_TRUE(Matched(165940, angle_270).empty());
    EXPECT_TRUE(UMatchHelperWrapper::IsMatch(Op(165940), Op(165002), angle_90));
}

TEST_F(MatchHelperTest, TimeAveragedTraceNeverMatchesCardiacOps)
{
    UsePackage(kMatchAppPack);
    // Op 165002 is missing here although the pair test below accepts it, so the exclusion belongs
    // to the search and not to the comparison of the two ops.
    const std::vector<int32_t> vec_expected = {165930};
    EXPECT_EQ(Matched(165941), vec_expected);
    // The pair test does not apply the exclusion.
    EXPECT_TRUE(UMatchHelperWrapper::IsMatch(Op(165941), Op(165002), {}));
}

TEST_F(MatchHelperTest, SourceWithoutRulerMatchesNothing)
{
    // A package with matching ops is in use, so the empty answer is due to the source op itself.
    UsePackage(kMatchAppPack);
    EXPECT_TRUE(Matched(165942).empty());
}

TEST_F(MatchHelperTest, CalculationOpsMatchByTheirSubOps)
{
    UsePackage(kMatchAppPack);
    const std::vector<int32_t> vec_expected = {165951};
    EXPECT_EQ(Matched(165950), vec_expected);

    struct Case
    {
        int32_t nSrc;
        int32_t nDst;
        bool bMatch;
        const char* szWhy;
    };
    // The pair 100051 and 111661 fails although 111660 with the same contents passes, so that rule
    // goes by op id. Measure op against calculation op is tried in both directions.
    const Case cases[] = {
        {165950, 165951, true, "pairwise same tools and outputs"},
        {165950, 165952, false, "different counts of sub ops"},
        {165950, 165953, false, "one pair of different tools"},
        {100051, 111661, false, "a pair that never matches"},
        {100051, 111660, true, "the same contents under another id"},
        {165001, 165951, false, "measure op against calculation op"},
        {165951, 165001, false, "calculation op against measure op"},
        {165001, 165002, true, "two measure ops"},
        {165001, 165003, false, "two measure ops of different tools"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMatchHelperWrapper::IsMatch(Op(c.nSrc), Op(c.nDst), {}), c.bMatch) << c.szWhy;
    EXPECT_FALSE(UMatchHelperWrapper::IsMatch(nullptr, Op(165002), {}));
}
} // namespace
