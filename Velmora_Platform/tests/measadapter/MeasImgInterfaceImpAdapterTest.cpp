/*
 * Checks UMeasImgInterfaceImpAdapter, which answers questions about images from a list of regions
 * it is given and looks them up by id. Many other queries have fixed answers or leave their
 * outputs alone, and these are pinned here so that a change shows. The later tests cover the two
 * plug-ins, SWEla and SRC: the adapter owns them, forwards calls to them and deletes them when
 * they are replaced or when it is destroyed itself. Recording plug-ins write their calls and
 * destruction to logs that the tests read.
 */
#include "RecordingPlugIns.h"

#include "FakeMeasImgInterface.h"
#include "ScopedAssertRecorder.h"
#include "UElasRptTableData.h"
#include "UElasSpcMeasGroupData.h"
#include "UMeasImgInterfaceMng.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace adapter_test;

namespace
{
UImgRegionInfo Region(int n_type, const URect& rect, float f_scale)
{
    // m_ImgId keeps its generated value and m_DistanceScaleY stays unset, so a region made here
    // answers both directions with f_scale.
    UImgRegionInfo region;
    region.m_nImgType = n_type;
    region.m_BoundRect = rect;
    region.m_fDistanceScale = f_scale;
    return region;
}

std::vector<UImgRegionInfo> TwoRegions()
{
    // Each call makes regions with new ids. A test that looks regions up must keep one list or
    // read the ids back from the adapter.
    return {Region(0, URect(0, 0, 400, 300), 0.2F), Region(2, URect(400, 0, 800, 300), 0.4F)};
}
} // namespace

TEST(MeasImgInterfaceImpAdapter, AnswersGeometryFromTheRegions)
{
    UMeasImgInterfaceImpAdapter adapter;
    const std::vector<UImgRegionInfo> regions = TwoRegions();
    adapter.SetImgRegionInfo(regions);

    for (const UImgRegionInfo& region : regions)
    {
        EXPECT_EQ(adapter.GetImgType(region.m_ImgId), region.m_nImgType);
        EXPECT_EQ(adapter.GetImgBoundRect(region.m_ImgId), region.m_BoundRect);
        EXPECT_EQ(adapter.GetBImgDistanceScale(region.m_ImgId), region.m_fDistanceScale);
    }
    // For an id no region has, the answers equal the defaults of an unset region: type 7, an empty
    // rectangle and scale 0.
    const UGUID unknown;
    EXPECT_EQ(adapter.GetImgType(unknown), 7);
    EXPECT_EQ(adapter.GetImgBoundRect(unknown), URect());
    EXPECT_EQ(adapter.GetBImgDistanceScale(unknown), 0.0F);
    // This query takes no id and answers with the scale of the first region, 0.2 and not 0.4.
    EXPECT_EQ(adapter.GetBImgDistanceScale2(), 0.2F);
    EXPECT_TRUE(adapter.CanEnterMeas());
}

// A region with a scale down a column of its own answers it; one without
// has square pixels and answers its scale along a row, as the interface's
// default does for a host that knows one scale.
TEST(MeasImgInterfaceImpAdapter, AnswersTheScaleDownAColumnOrTheOneScale)
{
    UMeasImgInterfaceImpAdapter adapter;
    std::vector<UImgRegionInfo> regions = TwoRegions();
    // Only the second region gets a column scale, so one list covers both the fallback and the
    // separate value.
    regions[1].m_DistanceScaleY = 0.04F;
    adapter.SetImgRegionInfo(regions);
    EXPECT_EQ(adapter.GetBImgDistanceScaleY(regions[0].m_ImgId), 0.2F);
    EXPECT_EQ(adapter.GetBImgDistanceScale(regions[1].m_ImgId), 0.4F);
    EXPECT_EQ(adapter.GetBImgDistanceScaleY(regions[1].m_ImgId), 0.04F);
    EXPECT_EQ(adapter.GetBImgDistanceScaleY(UGUID()), 0.0F);
}

TEST(MeasImgInterfaceImpAdapter, FirstRegionWithTheIdWins)
{
    UMeasImgInterfaceImpAdapter adapter;
    std::vector<UImgRegionInfo> regions = TwoRegions();
    // Both regions now share an id but differ in type (0 and 2) and scale (0.2 and 0.4), so the
    // answers tell which one was found.
    regions[1].m_ImgId = regions[0].m_ImgId;
    adapter.SetImgRegionInfo(regions);
    EXPECT_EQ(adapter.GetImgType(regions[0].m_ImgId), 0);
    EXPECT_EQ(adapter.GetBImgDistanceScale(regions[0].m_ImgId), 0.2F);
}

TEST(MeasImgInterfaceImpAdapter, EmptyRegionListAnswersNothing)
{
    UMeasImgInterfaceImpAdapter adapter;
    std::vector<UGUID> imgs;
    EXPECT_TRUE(adapter.GetGlobalImgList(imgs).empty());
    EXPECT_EQ(adapter.GetBImgDistanceScale2(), 0.0F);
    // Measuring can be entered only once there is a region; with the two regions used above the
    // answer is true.
    EXPECT_FALSE(adapter.CanEnterMeas());
    EXPECT_EQ(adapter.GetImgType(UGUID()), 7);
}

TEST(MeasImgInterfaceImpAdapter, ImageListsAppendTheRegionIdsInOrder)
{
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetImgRegionInfo(TwoRegions());
    // The ids are read from the adapter's own list, since a second TwoRegions() would carry other
    // ids.
    const std::vector<UImgRegionInfo>& regions = adapter.GetImgRegionInfo();
    const UGUID earlier;

    // The list starts with an id in it, to show that the region ids are added behind existing
    // entries and nothing is cleared.
    std::vector<UGUID> global = {earlier};
    const std::vector<UGUID> answer = adapter.GetGlobalImgList(global);
    const std::vector<UGUID> expected = {earlier, regions[0].m_ImgId, regions[1].m_ImgId};
    EXPECT_EQ(global, expected);
    EXPECT_EQ(answer, expected);

    std::vector<UGUID> relative = {earlier};
    // The id passed belongs to no region, and the full list still comes back: the answer does not
    // depend on it.
    adapter.GetRelativeImgList(UGUID(), relative);
    EXPECT_EQ(relative, expected);
}

TEST(MeasImgInterfaceImpAdapter, RegionListCanBeChangedInPlaceAndReplaced)
{
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetImgRegionInfo(TwoRegions());
    // The accessor gives the adapter's own list, not a copy, so the next query must already see
    // the new scale.
    adapter.GetImgRegionInfo()[0].m_fDistanceScale = 0.9F;
    EXPECT_EQ(adapter.GetBImgDistanceScale2(), 0.9F);

    adapter.SetImgRegionInfo({Region(1, URect(1, 2, 3, 4), 0.5F)});
    ASSERT_EQ(adapter.GetImgRegionInfo().size(), 1U);
    EXPECT_EQ(adapter.GetBImgDistanceScale2(), 0.5F);
}

TEST(MeasImgInterfaceImpAdapter, UpdateImgBoundRectGUIDRenamesTheRegionsInOrder)
{
    ScopedAssertRecorder asserts;
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetImgRegionInfo(TwoRegions());
    // Two default UGUIDs differ. Were they equal, the lookup of ids[1] below would stop at the
    // first region and give type 0 instead of 2.
    const std::vector<UGUID> ids = {UGUID(), UGUID()};
    adapter.UpdateImgBoundRectGUID(ids);
    EXPECT_EQ(asserts.Count(), 0U);
    EXPECT_EQ(adapter.GetImgRegionInfo()[0].m_ImgId, ids[0]);
    EXPECT_EQ(adapter.GetImgRegionInfo()[1].m_ImgId, ids[1]);
    EXPECT_EQ(adapter.GetImgType(ids[1]), 2);
}

TEST(MeasImgInterfaceImpAdapter, UpdateImgBoundRectGUIDWithOtherCountsRenamesWhatBothHave)
{
    struct CountCase
    {
        size_t nIds;
        size_t nRenamed;
    };
    // The adapter has two regions, so the smaller of the two counts is renamed: one id leaves the
    // second region as it was, and the last of three ids is ignored.
    for (const CountCase& count_case : {CountCase{1, 1}, CountCase{3, 2}, CountCase{0, 0}})
    {
        SCOPED_TRACE(count_case.nIds);
        ScopedAssertRecorder asserts;
        UMeasImgInterfaceImpAdapter adapter;
        adapter.SetImgRegionInfo(TwoRegions());
        // This has to be a copy, for a reference would show the new ids after the update and the
        // check for unchanged regions would prove nothing.
        const std::vector<UImgRegionInfo> before = adapter.GetImgRegionInfo();
        std::vector<UGUID> ids;
        for (size_t i = 0; i < count_case.nIds; ++i)
            ids.emplace_back();
        adapter.UpdateImgBoundRectGUID(ids);
        // The recorder returns the text of the failed condition, so rewording that condition in
        // the adapter means changing this string too. A mismatch is reported once, and the
        // renaming still goes ahead.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_vImgRegionInfo.size() == guids.size()"});
        ASSERT_EQ(adapter.GetImgRegionInfo().size(), 2U);
        for (size_t i = 0; i < 2; ++i)
        {
            const UGUID expected = i < count_case.nRenamed ? ids[i] : before[i].m_ImgId;
            EXPECT_EQ(adapter.GetImgRegionInfo()[i].m_ImgId, expected) << i;
        }
    }
}

TEST(MeasImgInterfaceImpAdapter, FixedAnswersOfFeaturesTheProgramsLack)
{
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetImgRegionInfo(TwoRegions());
    const UGUID img = adapter.GetImgRegionInfo()[0].m_ImgId;

    // The answer is true even for an id that no region has, so it cannot be used to test whether
    // an id is in the list.
    EXPECT_TRUE(adapter.IsImgExist(UGUID()));
    EXPECT_TRUE(adapter.TryToFreezeUltraSys());
    EXPECT_TRUE(adapter.TryToUnfreezeUltraSys());
    EXPECT_TRUE(adapter.TryToStopAutoPlay());
    EXPECT_FALSE(adapter.IsECGImgLapWithBImg());
    EXPECT_FALSE(adapter.IsSupportIMT(img));
    EXPECT_FALSE(adapter.HasTEImg());
    EXPECT_FALSE(adapter.IsEnterAutoEF());
    EXPECT_FALSE(adapter.CanBindImg(img));
    EXPECT_FALSE(adapter.IsKeenEAOn(img));
    EXPECT_EQ(adapter.GetMImgTimeScale(img), 0.0F);
    EXPECT_EQ(adapter.GetMImgDistanceScale(img), 0.0F);
    EXPECT_EQ(adapter.GetMImgStartDepth(img), 0.0F);
    EXPECT_EQ(adapter.GetDImgTimeScale(img), 0.0F);
    EXPECT_EQ(adapter.GetDImgVolocityScale(img), 0.0F);
    EXPECT_EQ(adapter.GetECGImgTimeScale(img), 0.0F);
    EXPECT_EQ(adapter.GetBImgQASROILength(img), 0.0);
    EXPECT_EQ(adapter.GetDImgBaseLinePos(img), 0);
    EXPECT_EQ(adapter.GetKeenPFRefCoord(img), -1);
    EXPECT_EQ(adapter.GetKeenPFRestFrmNo(img), -1);
    EXPECT_EQ(adapter.GetKeenPFValsalvaFrmNo(img), -1);
    EXPECT_EQ(adapter.GetCineCurFrmNumber(img), -1);
    EXPECT_EQ(adapter.GetCurExamMode(), UMeasImgInterface::ExamModeFromName("ADULT_ABD_EXAM"));
    const UGUID exam_mode = adapter.GetCurExamMode();
    // The exam mode id is the name itself written into 16 bytes: 14 characters, then two zero
    // bytes.
    EXPECT_EQ(std::memcmp(exam_mode.BytePointer(), "ADULT_ABD_EXAM\0\0", 16), 0);
}

TEST(MeasImgInterfaceImpAdapter, PageNumberIsMinusOneOnlyForMinusOne)
{
    UMeasImgInterfaceImpAdapter adapter;
    struct PageCase
    {
        int32_t nPage;
        int32_t nAnswer;
    };
    // Only -1 itself is passed back. The case of -2 shows that other negative pages give 0, so the
    // test is for equality and not for a sign.
    for (const PageCase& page_case : {PageCase{-1, -1}, PageCase{5, 0}, PageCase{0, 0}, PageCase{-2, 0}})
        EXPECT_EQ(adapter.GetPageNo(UGUID(), page_case.nPage), page_case.nAnswer) << page_case.nPage;
}

TEST(MeasImgInterfaceImpAdapter, OutputsOfFixedAnswersAreSetOrLeftAsSpecified)
{
    UMeasImgInterfaceImpAdapter adapter;
    const UGUID img;

    // Starts as true, so that false afterwards proves the output was written.
    bool b_on = true;
    adapter.GetAutoFHRSwitchState(b_on);
    EXPECT_FALSE(b_on);

    // From here on the outputs start with distinct non-zero values, because these calls must leave
    // them as they are. A caller has to set its own defaults before asking.
    int n_cols = 3;
    int n_rows = 4;
    adapter.GetImgLayout(n_cols, n_rows);
    EXPECT_EQ(n_cols, 3);
    EXPECT_EQ(n_rows, 4);

    float f_frequency = 1.5F;
    int n_unit = 9;
    EXPECT_FALSE(adapter.GetFLQLAANormFreqAndUnit(img, f_frequency, n_unit));
    EXPECT_EQ(f_frequency, 1.5F);
    EXPECT_EQ(n_unit, 9);

    int16_t edge[2] = {7, 8};
    adapter.SetKeenVTIDImgSpeedEdge(img, 0, 1, edge);
    EXPECT_EQ(edge[0], 7);
    int starts[1] = {5};
    int ends[1] = {6};
    adapter.GetDImgValidCyclePosInfo(img, 0, 10, starts, ends, 1);
    EXPECT_EQ(starts[0], 5);
    EXPECT_EQ(ends[0], 6);

    // Both vectors must keep their contents: the calls neither clear nor extend them.
    std::vector<UElasSpcMeasGroupData> groups(2);
    adapter.GetFLQSubModeData(img, groups, true);
    EXPECT_EQ(groups.size(), 2U);
    std::vector<int> options = {1, 2};
    adapter.GetOvaryFollicleMeasOptions(img, options);
    EXPECT_EQ(options, (std::vector<int>{1, 2}));
    double d_area = 1.0;
    int n_count = 2;
    double d_a = 3.0;
    double d_b = 4.0;
    double d_c = 5.0;
    adapter.CalcLAAShapeResult(&img, nullptr, 0, d_area, n_count, d_a, d_b, d_c, nullptr);
    EXPECT_EQ(d_area, 1.0);
    EXPECT_EQ(n_count, 2);
    EXPECT_EQ(d_c, 5.0);
    // There is no result to check here; the call only has to return.
    adapter.NotifyVTEReportDataBeClear();
}

TEST(MeasImgInterfaceImpAdapter, ActiveBImageIsAFreshIdentifierEachTime)
{
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetImgRegionInfo(TwoRegions());
    // The id is made anew by each call and matches no region, so it must not be used to look up
    // geometry in this adapter: it would get the answers for an unknown id.
    const UGUID first = adapter.GetActiveBImg();
    const UGUID second = adapter.GetActiveBImg();
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsNull());
    for (const UImgRegionInfo& region : adapter.GetImgRegionInfo())
        EXPECT_NE(region.m_ImgId, first);
}

// ---- plug-ins: ownership ----

TEST(MeasImgInterfaceImpAdapter, DestructionDeletesEachPlugInOnce)
{
    // The plug-ins write to their logs when they are destroyed, so the logs are declared outside
    // the block and outlive the adapter.
    PlugInLog swela_log;
    PlugInLog src_log;
    {
        UMeasImgInterfaceImpAdapter adapter;
        // The adapter takes ownership and deletes the plug-in, so it must come from new and must
        // not be deleted by the test.
        adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, swela_log));
        adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, src_log));
        EXPECT_EQ(swela_log.nDestroyed, 0);
        EXPECT_EQ(src_log.nDestroyed, 0);
    }
    EXPECT_EQ(swela_log.nDestroyed, 1);
    EXPECT_EQ(src_log.nDestroyed, 1);
}

TEST(MeasImgInterfaceImpAdapter, ReleasedByTheHolderTogetherWithItsPlugIns)
{
    PlugInLog swela_log;
    PlugInLog src_log;
    // Allocated with new and never deleted here, because the holder takes it over on registration.
    // A local adapter would be destroyed twice.
    auto* p_adapter = new UMeasImgInterfaceImpAdapter();
    p_adapter->SetSWElaMeasImgInterfaceImp(new RecordingSWEla(p_adapter, swela_log));
    p_adapter->SetSRCMeasImgInterfaceImp(new RecordingSRC(p_adapter, src_log));
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_adapter);
    // Replacing the installed interface releases the adapter.
    {
        // The counts are read while the replacement is still installed, so they show that the
        // replacing itself released the adapter, and the adapter in turn its plug-ins.
        meas_test::ScopedImgInterface replacement;
        EXPECT_EQ(swela_log.nDestroyed, 1);
        EXPECT_EQ(src_log.nDestroyed, 1);
    }
}

TEST(MeasImgInterfaceImpAdapter, ReplacingAPlugInDeletesTheOldOneAndKeepsTheSameOne)
{
    ScopedAssertRecorder asserts;
    PlugInLog first_swela;
    PlugInLog second_swela;
    PlugInLog first_src;
    PlugInLog second_src;
    {
        UMeasImgInterfaceImpAdapter adapter;
        auto* p_swela = new RecordingSWEla(&adapter, first_swela);
        auto* p_src = new RecordingSRC(&adapter, first_src);
        adapter.SetSWElaMeasImgInterfaceImp(p_swela);
        // Setting the plug-in that is already installed must not delete it, or the adapter would
        // keep a dangling pointer. The GetElastoType call below shows that it still answers.
        adapter.SetSWElaMeasImgInterfaceImp(p_swela);
        adapter.SetSRCMeasImgInterfaceImp(p_src);
        adapter.SetSRCMeasImgInterfaceImp(p_src);
        EXPECT_EQ(first_swela.nDestroyed, 0);
        EXPECT_EQ(first_src.nDestroyed, 0);
        EXPECT_EQ(adapter.GetElastoType(), kIntAnswer);

        // The old plug-in is deleted during the call that replaces it, not later with the adapter,
        // which is why the counts are checked inside the block.
        adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, second_swela));
        adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, second_src));
        EXPECT_EQ(first_swela.nDestroyed, 1);
        EXPECT_EQ(first_src.nDestroyed, 1);
        EXPECT_TRUE(adapter.IsElastoOn());
        EXPECT_TRUE(adapter.IsFramePosInPlayRange());
        // The list holds just the one call made after the replacement, so installing a plug-in
        // records nothing and the earlier GetElastoType went to the old one.
        EXPECT_EQ(second_swela.vecCalls, std::vector<std::string>{Call("IsElastoOn")});
        EXPECT_EQ(second_src.vecCalls, std::vector<std::string>{Call("IsFramePosInPlayRange")});
    }
    // The counts of the replaced plug-ins are still 1 after the adapter is gone, so nothing was
    // deleted twice.
    EXPECT_EQ(first_swela.nDestroyed, 1);
    EXPECT_EQ(second_swela.nDestroyed, 1);
    EXPECT_EQ(first_src.nDestroyed, 1);
    EXPECT_EQ(second_src.nDestroyed, 1);
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST(MeasImgInterfaceImpAdapter, NullPlugInIsReportedAndRemovesTheOldOne)
{
    ScopedAssertRecorder asserts;
    PlugInLog swela_log;
    PlugInLog src_log;
    UMeasImgInterfaceImpAdapter adapter;
    adapter.SetSWElaMeasImgInterfaceImp(new RecordingSWEla(&adapter, swela_log));
    adapter.SetSRCMeasImgInterfaceImp(new RecordingSRC(&adapter, src_log));
    // Passing null is reported as an error, yet it still takes effect: the old plug-in is deleted
    // and its slot left empty.
    adapter.SetSWElaMeasImgInterfaceImp(nullptr);
    adapter.SetSRCMeasImgInterfaceImp(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_swela_interface", "p_src_interface"}));
    EXPECT_EQ(swela_log.nDestroyed, 1);
    EXPECT_EQ(src_log.nDestroyed, 1);
    // With no plug-in installed these queries answer false instead of calling through a null
    // pointer.
    EXPECT_FALSE(adapter.IsElastoOn());
    EXPECT_FALSE(adapter.IsFinegrainQAImage());
}

TEST(MeasImgInterfaceImpAdapter, PlugInsKeepTheirAdapter)
{
    // The probes inherit the constructors of the plug-in bases and only add a way to read
    // m_pAdapter.
    struct SWElaProbe : USWElaMeasImgInterface
    {
        using USWElaMeasImgInterface::USWElaMeasImgInterface;
        UMeasImgInterfaceImpAdapter* Adapter() const { return m_pAdapter; }
    };
    struct SRCProbe : USRCMeasImgInterface
    {
        using USRCMeasImgInterface::USRCMeasImgInterface;
        UMeasImgInterfaceImpAdapter* Adapter() const { return m_pAdapter; }
    };
    UMeasImgInterfaceImpAdapter adapter;
    // The probes are local objects and so are never handed to the adapter, which would delete
    // them.
    const SWElaProbe swela(&adapter);
    const SRCProbe src(&adapter);
    // A copy points to the same adapter as its source. The pointer is only a link back and not
    // ownership, so destroying the probes leaves the adapter alone.
    const SWElaProbe swela_copy(swela);
    const SRCProbe src_copy(src);
    EXPECT_EQ(swela_copy.Adapter(), &adapter);
    EXPECT_EQ(src_copy.Adapter(), &adapter);
}
