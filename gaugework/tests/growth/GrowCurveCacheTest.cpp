// The growth-curve cache over the growth tables of the fixture: the item
// id encoding, the report settings, the item lists of a two-fetus exam by
// report template, the selection of fetuses with its records and authors,
// the print flags written to the OB presets, copies and the limits.

#include "GrowthFixture.h"
#include "ScopedAssertRecorder.h"
#include "UDBInterface.h"
#include "UGrowCurveCacheInfo.h"
#include "UOBPresetInfoQuery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace growth_test;

namespace
{
using Ids = std::vector<int32_t>;

// Reads the records by position through GetGrowCurveId, so the authors come out in display order.
// They are copied, so the list can still be compared after the cache rebuilds its records.
std::vector<std::string> CacheAuthors(UGrowCurveCacheInfo& cache)
{
    std::vector<std::string> out;
    for (int i = 0; i < cache.GetGrowCurveNum(); ++i)
        out.push_back(cache.GetGrowCurveId(i)->strAuthor);
    return out;
}

// Adds the numbers in the order given, and that order matters: selecting {2, 1} puts fetus 2's
// items ahead of fetus 1's in the display list.
UFetusList Fetuses(std::initializer_list<int32_t> values)
{
    UFetusList list;
    for (int32_t n_fetus : values)
        list.AddFetus(n_fetus);
    return list;
}

class GrowCurveCacheTest : public GrowthFixture
{
protected:
    // Fetus 1: BPD, HC (no growth table), FL and FL left; fetus 2: FL; no
    // fetus: FL right and BPD left.
    void StoreTwoFetusExam()
    {
        // A failing ASSERT leaves only this helper and not the calling test, which would go on
        // with part of the values. The tests' own checks on list sizes then stop it before it
        // indexes.
        ASSERT_TRUE(Live(kBPD, Qualifier(1)));
        // HC is stored so that an item with a value but no growth table takes part. It has to be
        // missing from each expected list.
        ASSERT_TRUE(Live(kHC, Qualifier(1)));
        ASSERT_TRUE(Live(kFL, Qualifier(1)));
        ASSERT_TRUE(Live(kFL, Qualifier(1, 1)));
        ASSERT_TRUE(Live(kFL, Qualifier(2)));
        ASSERT_TRUE(Live(kFL, Qualifier(0, 2)));
        ASSERT_TRUE(Live(kBPD, Qualifier(0, 1)));
    }
    void Bind(UGrowCurveCacheInfo& cache, UReportTemplate* p_template)
    {
        // The two null arguments are the caller's database interface and the patient archives.
        // Without an interface the cache makes its own over the open store. Tests that need either
        // one call InitPatientInfo directly.
        cache.InitPatientInfo(kPatient, 2, kOpenSeries, 1, nullptr, p_template, nullptr);
    }
};
} // namespace

TEST(GrowCurveIdCodingTest, SideIdsEncodeAndDecode)
{
    struct Case
    {
        int32_t nItem;
        int32_t nLocation;
        int32_t nEncoded;
    };
    // A side id is -(item * 100 + location). Item 123 on side 2 gives -(12300 + 2) = -12302, and
    // item 0 on side 1 gives -1, so even item 0 keeps its side.
    for (const Case& c : {Case{123, 2, -12302}, Case{123, 1, -12301}, Case{kFL, 2, -11051702}, Case{0, 1, -1}})
    {
        UMeasQualifier side;
        side.SetValueByCategory(QUAL_LOC, c.nLocation);
        Ids ids = {c.nItem};
        // Rewrites the ids of the list in place; the qualifier supplies only the side.
        UGrowCurveCacheInfo::ConvertToFakeId(ids, side);
        EXPECT_EQ(ids, Ids{c.nEncoded}) << c.nItem;
        int32_t n_id = c.nEncoded;
        // Replaces its argument with the plain item id and returns the side as a qualifier, so it
        // needs a variable of its own and not the constant of the case.
        const UMeasQualifier decoded = UGrowCurveCacheInfo::ConvertToRealId(n_id);
        EXPECT_EQ(n_id, c.nItem);
        EXPECT_EQ(decoded.GetLocationQualifier(), c.nLocation);
        EXPECT_EQ(decoded.GetFetusQualifier(), -1);
    }
    // Plain ids stay plain both ways.
    for (int32_t n_plain : {0, 123})
    {
        // Zero is the border between the two forms: -1 is item 0 with a side, while 0 itself is a
        // plain id and decodes to an untouched qualifier.
        int32_t n_id = n_plain;
        EXPECT_EQ(UGrowCurveCacheInfo::ConvertToRealId(n_id).GetQualifier(), UMeasQualifier().GetQualifier());
        EXPECT_EQ(n_id, n_plain);
    }
    // A fetus number without a location must leave the ids alone, because the coded form has no
    // room for a fetus.
    UMeasQualifier fetus_only;
    fetus_only.SetValueByCategory(QUAL_FETUS, 2);
    Ids ids = {123, 456};
    UGrowCurveCacheInfo::ConvertToFakeId(ids, fetus_only);
    EXPECT_EQ(ids, (Ids{123, 456}));
}

TEST(GrowCurveIdCodingTest, TrendFormatsGiveCurvesPerPage)
{
    // Only formats 1 and 2 put several curves on a page; any other tried here, negative ones
    // included, falls back to one. Spelling out std::pair in the first entry fixes the element
    // type for the bare braces after it.
    for (auto [n_format, n_curves] : {std::pair{1, 2}, {2, 4}, {0, 1}, {3, 1}, {-5, 1}})
    {
        EXPECT_EQ(UGrowCurveCacheInfo::ConvertTrendFormat(n_format), n_curves) << n_format;
        UGrowCurveCacheInfo cache;
        cache.SetTrendFormat(n_format);
        EXPECT_EQ(cache.GetPageGrowCurveNum(), n_curves) << n_format;
    }
}

TEST_F(GrowCurveCacheTest, ReportSettingsAreReadAndWrittenThroughTheAccessor)
{
    m_pReports->settings.m_eTrendFormat = 2;
    m_pReports->settings.m_uGrowComparePrint = 1;
    UGrowCurveCacheInfo cache;
    EXPECT_EQ(cache.GetTrendFormat(), 2);
    EXPECT_TRUE(cache.IsGrowComparePrint());
    cache.SetGrowComparePrint(false);
    EXPECT_FALSE(cache.IsGrowComparePrint());
    // The counter shows that one setter call makes exactly one write. It is compared again at the
    // end, where the same setter without an accessor must leave it at 1.
    EXPECT_EQ(m_pReports->nSettingsWrites, 1);
    EXPECT_EQ(m_pReports->settings.m_eTrendFormat, 0);
    EXPECT_EQ(m_pReports->settings.m_uLeadingFlag, 0);
    EXPECT_EQ(m_pReports->settings.m_uGrowComparePrint, 0);
    EXPECT_EQ(m_pReports->settings.m_uTrailingFlag, 1);

    // Without an accessor the defaults stay and nothing is written.
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UGrowCurveCacheInfo alone;
    EXPECT_EQ(alone.GetTrendFormat(), 3);
    EXPECT_FALSE(alone.IsGrowComparePrint());
    // The setter still changes the cache's own copy of the flag, so the getter follows it even
    // though there is nowhere to store it.
    alone.SetGrowComparePrint(true);
    EXPECT_TRUE(alone.IsGrowComparePrint());
    EXPECT_EQ(m_pReports->nSettingsWrites, 1);
}

TEST_F(GrowCurveCacheTest, ATwoFetusExamGivesThreeItemListsInTheCustomStudy)
{
    StoreTwoFetusExam();
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);
    EXPECT_EQ(cache.GetFetusNum(), 2);
    // There is one list per fetus and a last one for values without a fetus, so two fetuses give
    // three. Index 0 is fetus 1.
    ASSERT_EQ(cache.GetFetusItems().size(), 3u);
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kBPD, kFL, SideId(kFL, 1)}));
    EXPECT_EQ(cache.GetFetusItems()[1], (Ids{kFL}));
    EXPECT_EQ(cache.GetFetusItems()[2], (Ids{SideId(kFL, 2), SideId(kBPD, 1)}));
    EXPECT_TRUE(cache.HasValidGrowCurve());
    // One record per id, with the presets' author and print flag.
    ASSERT_EQ(cache.GetFetusCurveIds()[0].size(), 3u);
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].nItemId, kBPD);
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].strAuthor, "OB.BPD_Hadlock");
    // The third record belongs to the left FL. A side id has no preset of its own and takes the
    // author of its plain item.
    EXPECT_EQ(cache.GetFetusCurveIds()[0][2].strAuthor, "OB.FL_Hadlock");
    EXPECT_TRUE(cache.GetFetusCurveIds()[0][0].bPrint);
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].eSDType, 2);
    // After a rebuild nothing is selected.
    EXPECT_TRUE(cache.GetFetusList().IsUnInit());
    EXPECT_EQ(cache.GetGrowCurveNum(), 0);
}

TEST_F(GrowCurveCacheTest, TemplatesDecideWhichItemsAreShown)
{
    StoreTwoFetusExam();
    UReportTemplate standard = MakeTemplate(kStandardStudy);
    UGrowCurveCacheInfo cache;
    Bind(cache, &standard);
    // A template that shows no growth items empties the lists but does not remove them, so
    // indexing by fetus still works. HasValidGrowCurve therefore has to look for items and not
    // count lists.
    EXPECT_EQ(cache.GetFetusItems(), (std::vector<Ids>{{}, {}, {}}));
    EXPECT_FALSE(cache.HasValidGrowCurve());

    // An HTML template lists its curves in its own order.
    UReportTemplate html = MakeTemplate(kStandardStudy);
    html.SetHtmlReportTemplate(true);
    // The template sets order and choice, but only among items that have a value and a growth
    // table. HC drops out, fetus 2 gets FL alone, and the left FL moves behind the plain ids
    // although it is listed second.
    html.SetHtmlGrowthCurveItems({kFL, SideId(kFL, 1), kHC, kBPD});
    cache.ChangeRptTemplate(&html);
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kFL, kBPD, SideId(kFL, 1)}));
    EXPECT_EQ(cache.GetFetusItems()[1], (Ids{kFL}));

    // Without a template nothing is kept.
    ScopedAssertRecorder recorder;
    cache.ChangeRptTemplate(nullptr);
    EXPECT_EQ(recorder.Reported().front(), "p_rpt_template");
    // Only the presence of this report is checked, not its position, so further reports between it
    // and the first one do not fail the test.
    EXPECT_NE(std::find(recorder.Reported().begin(), recorder.Reported().end(), "false"), recorder.Reported().end());
    EXPECT_FALSE(cache.HasValidGrowCurve());
}

TEST_F(GrowCurveCacheTest, FetalWeightItemsMoveToTheFrontOrLeaveWhenNotDisplayed)
{
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    ASSERT_TRUE(Live(kEFW, Qualifier(1), 800.0f));
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kEFW, kBPD}));

    // The presets are read and written as a whole list, so it is fetched first and one entry
    // changed; this keeps the other weight items as they were.
    UOBPresetInfoQuery::ItemList vec_weights;
    UOBPresetInfoQuery::GetFWMeasItem(vec_weights);
    for (Ob_Formula_Item& item : vec_weights)
        if (item.nMeasId == kEFW)
            item.IsDisplay = false;
    UOBPresetInfoQuery::SetFWMeasItem(vec_weights);
    // No measured value has changed, so the cache is told to read the presets again. EFW still has
    // its value and is dropped only because of its display flag.
    cache.RefreshItem();
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kBPD}));
}

TEST_F(GrowCurveCacheTest, SelectingFetusesBuildsTheDisplayList)
{
    StoreTwoFetusExam();
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);

    // Fetus 3 is beyond the exam's two.
    cache.SetFetusList(Fetuses({3}));
    EXPECT_EQ(cache.GetFetusList().GetFetusNum(), 0);
    // The items without fetus alone, their side ids ascending.
    EXPECT_EQ(*cache.GetGrowCurveItem(), (Ids{-11051702, -11051401}));

    // Fetus 2 is named first on purpose, to show that the order of selection and not the fetus
    // number decides whose items lead.
    cache.SetFetusList(Fetuses({2, 1}));
    EXPECT_EQ(cache.GetFetusList().GetFetusNum(), 2);
    // Fetus 2's items, fetus 1's new ones, then the items without fetus;
    // each run of side ids ascending.
    EXPECT_EQ(*cache.GetGrowCurveItem(), (Ids{kFL, kBPD, -11051702, -11051701, -11051401}));
    // The lists hold 1 + 3 + 2 = 6 ids. FL occurs for both fetuses and is shown once, which leaves
    // 5.
    ASSERT_EQ(cache.GetGrowCurveNum(), 5);
    // Records and ids are parallel by position; callers take an index from one and use it in the
    // other.
    for (int i = 0; i < cache.GetGrowCurveNum(); ++i)
        EXPECT_EQ(cache.GetGrowCurveId(i)->nItemId, (*cache.GetGrowCurveItem())[static_cast<size_t>(i)]);
    EXPECT_EQ(CacheAuthors(cache), (std::vector<std::string>{"OB.FL_Hadlock", "OB.BPD_Hadlock", "OB.FL_Hadlock",
                                                             "OB.FL_Hadlock", "OB.BPD_Hadlock"}));
}

TEST_F(GrowCurveCacheTest, ASecondSelectionOfTheSameFetusKeepsTheRecords)
{
    StoreTwoFetusExam();
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);
    cache.SetFetusList(Fetuses({1}));
    ASSERT_GE(cache.GetGrowCurveNum(), 1);
    // GetGrowCurveId hands out the cache's own record, so writing through it changes the cache.
    // The pointer is fetched anew for each use, as a later selection may rebuild the records.
    cache.GetGrowCurveId(0)->strAuthor = "Chosen";
    cache.GetGrowCurveId(0)->bPrint = false;
    cache.SetFetusList(Fetuses({1}));
    EXPECT_EQ(cache.GetGrowCurveId(0)->strAuthor, "Chosen");
    EXPECT_FALSE(cache.GetGrowCurveId(0)->bPrint);

    // A changed display list takes the earlier records' authors too.
    cache.SetFetusList(Fetuses({1, 2}));
    EXPECT_EQ(cache.GetGrowCurveId(0)->strAuthor, "Chosen");

    // Binding again with nothing changed keeps the selection and records.
    Bind(cache, &m_template);
    EXPECT_EQ(cache.GetFetusList().GetFetusNum(), 2);
    EXPECT_EQ(cache.GetGrowCurveId(0)->strAuthor, "Chosen");

    // A new value rebuilds: the old current fetus keeps its chosen author.
    ASSERT_TRUE(Live(kBPD, Qualifier(2)));
    Bind(cache, &m_template);
    // The rebuild also drops the selection, so the display list is empty and the kept author can
    // be seen only in the records per fetus.
    EXPECT_EQ(cache.GetGrowCurveNum(), 0);
    ASSERT_FALSE(cache.GetFetusCurveIds()[0].empty());
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].nItemId, kBPD);
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].strAuthor, "Chosen");
    // Fetus 2's BPD is new and fetus 2 was not the current fetus, so its record starts from the
    // preset author and not from the one chosen for fetus 1.
    EXPECT_EQ(cache.GetFetusCurveIds()[1][0].strAuthor, "OB.BPD_Hadlock");

    // A rebuild the host asks for keeps no author.
    UGrowCurveCacheInfo::m_bPresetReturn = true;
    // Fetus 1 is selected again first, so that there is a current fetus whose author could be
    // carried over. No value changes before the next bind, so the flag alone brings about the
    // rebuild.
    cache.SetFetusList(Fetuses({1}));
    Bind(cache, &m_template);
    // The flag is static and thus shared by all caches. The bind that acts on it clears it, so one
    // request gives one rebuild.
    EXPECT_FALSE(UGrowCurveCacheInfo::m_bPresetReturn);
    EXPECT_EQ(cache.GetFetusCurveIds()[0][0].strAuthor, "OB.BPD_Hadlock");
}

TEST_F(GrowCurveCacheTest, PrintFlagsOfOneIdAreWrittenOnceEitherOneTurningThemOn)
{
    StoreTwoFetusExam();
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);
    cache.SetFetusList(Fetuses({1}));
    ASSERT_GE(cache.GetGrowCurveNum(), 2);
    ASSERT_EQ(cache.GetGrowCurveId(0)->nItemId, kBPD);
    ASSERT_EQ(cache.GetGrowCurveId(1)->nItemId, kFL);
    // Two records of BPD, the first off and the second on; FL off alone.
    cache.GetGrowCurveId(0)->bPrint = false;
    // Only the record's id is changed, which makes two records of BPD that disagree. The save must
    // combine them: off and on give on, whichever comes first.
    cache.GetGrowCurveId(1)->nItemId = kBPD;
    cache.GetGrowCurveId(1)->bPrint = true;
    // The preset has to start as on, or finding it off after the save would prove nothing.
    ASSERT_TRUE(UOBPresetInfoQuery::IsFGItemPrint(kFL));
    // The left FL is looked up by id because the side ids are sorted behind the plain ones. -1
    // stands for not found and is ruled out before it is used as an index.
    int n_fl = -1;
    for (int i = 0; i < cache.GetGrowCurveNum(); ++i)
        if (cache.GetGrowCurveId(i)->nItemId == SideId(kFL, 1))
            n_fl = i;
    ASSERT_GE(n_fl, 0);
    cache.GetGrowCurveId(n_fl)->nItemId = kFL;
    cache.GetGrowCurveId(n_fl)->bPrint = false;
    cache.SaveItemPrintInfo();
    EXPECT_TRUE(UOBPresetInfoQuery::IsFGItemPrint(kBPD));
    EXPECT_FALSE(UOBPresetInfoQuery::IsFGItemPrint(kFL));

    // The record is set against the saved preset, so the value read back after the refresh can
    // only come from the presets.
    cache.GetGrowCurveId(n_fl)->bPrint = true;
    cache.RefreshItemPrintInfo(kFL);
    EXPECT_FALSE(cache.GetGrowCurveId(n_fl)->bPrint);
}

TEST_F(GrowCurveCacheTest, LimitsAreReportedAndTouchNothingOutside)
{
    UGrowCurveCacheInfo cache;
    ScopedAssertRecorder recorder;
    EXPECT_EQ(cache.GetGrowCurveId(0), nullptr);
    // A negative index is caught by the same check as one past the end, and both give null.
    EXPECT_EQ(cache.GetGrowCurveId(-1), nullptr);
    EXPECT_EQ(cache.GetGrowCurveNum(3), -1);
    // The whole list is compared, so each of the three calls must report exactly once and in this
    // order.
    EXPECT_EQ(recorder.Reported(), (std::vector<std::string>{"n_trendIndex < n_size", "n_trendIndex < n_size",
                                                             "false"}));
}

TEST_F(GrowCurveCacheTest, WithoutAReportAccessorTheOpenStoreAloneIsRead)
{
    StoreTwoFetusExam();
    // The accessor is taken away before the cache is built, so the fetus count and the items below
    // can come only from the open store, and the trend format is the default 3.
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UGrowCurveCacheInfo cache;
    Bind(cache, &m_template);
    EXPECT_EQ(cache.GetFetusNum(), 2);
    ASSERT_EQ(cache.GetFetusItems().size(), 3u);
    EXPECT_EQ(cache.GetFetusItems()[1], (Ids{kFL}));
    EXPECT_EQ(cache.GetTrendFormat(), 3);
}

TEST_F(GrowCurveCacheTest, EarlierExamsAddTheirItemsAndAHiddenStoreIsNotRead)
{
    ASSERT_TRUE(Live(kBPD, Qualifier(1)));
    const std::string str_file = m_folder.File("exam5.db");
    ASSERT_TRUE(m_pReports->MakeExam(kPatient, 5, UDateTime(UDate(2024, 1, 10), UTime(9, 0, 0, 0)), str_file,
                                     {{kFL, Qualifier(1), 0, 3002, 20.0f}}));
    UGrowCurveCacheInfo cache;
    int n_archives = 0;
    // The pointer is the address of an int and not a real UPatientArchives, so nothing on this
    // path may read through it.
    auto* p_archives = reinterpret_cast<UPatientArchives*>(&n_archives);
    cache.InitPatientInfo(kPatient, 2, kOpenSeries, 1, nullptr, &m_template, p_archives);
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kBPD, kFL}));

    // Hidden: no interface, one fetus, and the earlier exams' items alone.
    m_pReports->bStoreHidden = true;
    cache.InitPatientInfo(kPatient, 3, kOpenSeries, 1, nullptr, &m_template, p_archives);
    // With the open store hidden the fetus count falls to 1, which gives 1 + 1 = 2 lists. BPD was
    // only in the open store and disappears; FL comes from the earlier exam's file.
    EXPECT_EQ(cache.GetFetusNum(), 1);
    ASSERT_EQ(cache.GetFetusItems().size(), 2u);
    EXPECT_EQ(cache.GetFetusItems()[0], (Ids{kFL}));

    // With series data the patient record is read all the same.
    m_pReports->bHasSeriesData = true;
    // The count changes without a new InitPatientInfo call, so it is worked out when asked for and
    // not kept from the last bind.
    EXPECT_EQ(cache.GetFetusNum(), 2);
}

TEST_F(GrowCurveCacheTest, ACopyOutlivesItsSourceAndUsesTheCallersInterface)
{
    StoreTwoFetusExam();
    // The source lives on the heap so that it can be destroyed before the copies are used; a copy
    // still pointing to the source's own interface would then fail.
    auto p_source = std::make_unique<UGrowCurveCacheInfo>();
    Bind(*p_source, &m_template);
    UGrowCurveCacheInfo copy(*p_source);
    UGrowCurveCacheInfo assigned;
    assigned = *p_source;
    p_source.reset();
    // The copies make their own interfaces over the open store.
    EXPECT_EQ(copy.GetFetusNum(), 2);
    EXPECT_EQ(assigned.GetFetusNum(), 2);
    EXPECT_EQ(copy.GetFetusItems()[1], (Ids{kFL}));

    // Declared before the caches that use it, so it is destroyed after them. The caches borrow
    // this interface and must not delete it.
    UDBInterface caller(m_pLive);
    UGrowCurveCacheInfo bound;
    bound.InitPatientInfo(kPatient, 2, kOpenSeries, 1, &caller, &m_template, nullptr);
    UGrowCurveCacheInfo shared(bound);
    EXPECT_EQ(shared.GetFetusNum(), 2);
    UGrowCurveCacheInfo& self = shared;
    // Assigning a cache to itself must keep its interface usable; an assignment that let go of the
    // old state before copying would lose it here.
    shared = self;
    EXPECT_EQ(shared.GetFetusNum(), 2);
}

TEST_F(GrowCurveCacheTest, TheInstanceIsMadeOnceForEveryThread)
{
    // Each thread writes its own slot, so the two need no lock. The slots are read only after both
    // joins, which also make the writes visible here.
    UGrowCurveCacheInfo* p_seen[2] = {nullptr, nullptr};
    std::thread first([&] { p_seen[0] = UGrowCurveCacheInfo::GetInstance(); });
    std::thread second([&] { p_seen[1] = UGrowCurveCacheInfo::GetInstance(); });
    first.join();
    second.join();
    EXPECT_NE(p_seen[0], nullptr);
    EXPECT_EQ(p_seen[0], p_seen[1]);
    EXPECT_EQ(UGrowCurveCacheInfo::GetInstance(), p_seen[0]);
}
