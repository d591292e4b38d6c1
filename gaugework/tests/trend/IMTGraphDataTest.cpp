// The intima-media history of the IMT data provider: the current op and
// its qualifier texts, one record per exam with the open exam's value in
// place of its archived copy, the database sessions of the earlier exams
// (closed again, the data index passed through, no file made for a missing
// one), the automatic IMT merge, the table texts and the qualifier choice.

#include "TrendFixture.h"

#include "ScopedAssertRecorder.h"
#include "UIMTGraphDataProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

// The first four ids are the values of op 113268 and the last is the mean of op 113269. The final
// digit repeats from op to op, so the means are 9903, 9913, 9923 and 9933.
constexpr int32_t kCCAMax = 9901;
constexpr int32_t kCCAMin = 9902;
constexpr int32_t kCCAMean = 9903;
constexpr int32_t kCCASD = 9904;
constexpr int32_t kBulbMean = 9913;

// The provider keeps these texts in a sorted set, so their order as strings decides the order of
// some results, as the qualifier choice test shows.
std::string IMTText(int n_loc, int n_wall, int n_angle)
{
    return Qualifier({{QUAL_LOC, n_loc}, {QUAL_WALL, n_wall}, {QUAL_ANGLE, n_angle}});
}

// How many descriptors of this process name an exam file of the folder.
int OpenExamFiles(const std::string& str_folder)
{
    int n_open = 0;
    // On Linux each entry here is a symbolic link from a descriptor number to what it has open.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        // The error_code form does not throw when a link cannot be read, for instance because its
        // descriptor has gone in the meantime; such an entry is skipped.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        // The folder must match exactly, so str_folder may not end in a slash. The rfind call with
        // position 0 tests for a leading "exam", which also counts companion files whose names go
        // on after the exam file's.
        if (!error && target.parent_path() == str_folder && target.filename().string().rfind("exam", 0) == 0)
            ++n_open;
    }
    return n_open;
}

// Adds no state to the base fixture; gtest takes the suite name from this class.
class IMTGraphDataTest : public TrendFixture
{
};

TEST_F(IMTGraphDataTest, NoDataChoosesTheOpAfterTheFourAndOffersOnlyLocations)
{
    UIMTGraphDataProvider provider(Open());
    // With no data the search runs past the four ops and stops at 113272, which is not in
    // GetOpIds. A caller cannot take the current op for a valid one without checking.
    EXPECT_EQ(provider.GetCurrentOp(), 113272);
    EXPECT_EQ(provider.GetOpIds(), (std::vector<int32_t>{113268, 113269, 113270, 113271}));
    EXPECT_TRUE(provider.GetQualifiers().empty());
    // The ids are the last op's.
    EXPECT_EQ(provider.GetMaxId(), 9931);
    EXPECT_EQ(provider.GetMeanId(), 9933);
    // Layout 1 offers both sides even without data.
    EXPECT_EQ(provider.GetLocationOptions(1).size(), 2U);
    EXPECT_TRUE(provider.GetWallOptions().empty());
    EXPECT_TRUE(provider.GetAngleOptions().empty());
    EXPECT_EQ(provider.GetLocation(), 2);
    // Here -1 means that no wall or angle was chosen at construction. A later pick that finds
    // nothing gives 0 instead.
    EXPECT_EQ(provider.GetWall(), -1);
    EXPECT_EQ(provider.GetAngle(), -1);
}

TEST_F(IMTGraphDataTest, TheFirstOpWithDataIsCurrentAndItsChoiceIsTheSmallest)
{
    // Op 113268 has no values, so the search goes on to 113269. Of the right texts, with wall 2 at
    // angles 4 and 3, the smaller angle is taken; angle 5 belongs to the left side.
    History(2, UDate(2023, 5, 1),
            {{kBulbMean, IMTText(2, 2, 4), 0, 3002, 0.7f},
             {kBulbMean, IMTText(2, 2, 3), 0, 3002, 0.6f},
             {kBulbMean, IMTText(1, 1, 5), 0, 3002, 0.5f}});
    UIMTGraphDataProvider provider(Open());
    EXPECT_EQ(provider.GetCurrentOp(), 113269);
    EXPECT_EQ(provider.GetMeanId(), kBulbMean);
    EXPECT_EQ(provider.GetQualifiers().size(), 3U);
    EXPECT_EQ(provider.GetLocation(), 2);
    EXPECT_EQ(provider.GetWall(), 2);
    EXPECT_EQ(provider.GetAngle(), 3);
    bool b_right = false, b_left = false, b_right_many = false, b_left_many = false;
    // The last two flags tell whether a side has more than one text: right has angles 4 and 3,
    // left has just one text.
    provider.GetSidePresence(b_right, b_left, b_right_many, b_left_many);
    EXPECT_TRUE(b_right);
    EXPECT_TRUE(b_left);
    EXPECT_TRUE(b_right_many);
    EXPECT_FALSE(b_left_many);
}

// The open exam (series 1) is archived too: its store's value replaces the
// archived one. Exam 3 has only a mean; exams 2 and 4 share a date and keep
// their order.
TEST_F(IMTGraphDataTest, OneRecordPerExamInDateOrderWithTheOpenExamOnce)
{
    const std::string q = IMTText(2, 2, 3);
    // The exams are added as 4, 3, 2, so the date order expected below cannot come from the order
    // of adding.
    History(4, UDate(2022, 1, 10), {{kCCAMax, q, 0, 3002, 0.9f}, {kCCAMean, q, 0, 3002, 0.8f}});
    History(3, UDate(2021, 6, 1), {{kCCAMean, q, 0, 3002, 0.75f}});
    // Added after exam 4 of the same date, yet expected before it: record 1 has this minimum of
    // 0.4 and record 2 the maximum of 0.9 from exam 4.
    History(2, UDate(2022, 1, 10), {{kCCAMin, q, 0, 3002, 0.4f}, {kCCASD, q, 0, 3002, 0.05f}}, 8);
    // The archived 0.2 must not appear anywhere; the live 0.66 takes its place, and the open exam
    // still gives one record.
    History(kOpenSeries, m_OpenDate, {{kCCAMean, q, 0, 3002, 0.2f}});
    ASSERT_TRUE(Live(kCCAMean, q, 0.66f, 3002));
    ASSERT_TRUE(Live(kCCAMax, q, 0.7f, 3002));
    UIMTGraphDataProvider provider(Open());
    std::vector<UIMTData> vec_data;
    provider.PrepareGraphData(kPatient, 2, 2, 3, nullptr, vec_data);
    ASSERT_EQ(vec_data.size(), 4U);
    EXPECT_EQ(vec_data[0].date, UDate(2021, 6, 1));
    EXPECT_FLOAT_EQ(vec_data[0].mean, 0.75f);
    // A missing value is exactly -1, so it is compared without a tolerance.
    EXPECT_EQ(vec_data[0].max, -1.0f);
    EXPECT_EQ(vec_data[0].min, -1.0f);
    EXPECT_EQ(vec_data[0].sd, -1.0f);
    EXPECT_EQ(vec_data[1].date, UDate(2022, 1, 10));
    EXPECT_FLOAT_EQ(vec_data[1].min, 0.4f);
    EXPECT_FLOAT_EQ(vec_data[1].sd, 0.05f);
    EXPECT_EQ(vec_data[1].max, -1.0f);
    EXPECT_FLOAT_EQ(vec_data[2].max, 0.9f);
    EXPECT_EQ(vec_data[3].date, m_OpenDate);
    EXPECT_FLOAT_EQ(vec_data[3].mean, 0.66f);
    EXPECT_FLOAT_EQ(vec_data[3].max, 0.7f);
    // Every history query passed the data index -10 unchanged.
    ASSERT_EQ(m_pReports->vecDataIndexes.size(), 4U);
    for (int32_t n_index : m_pReports->vecDataIndexes)
        EXPECT_EQ(n_index, -10);
    // The columns are date, max, min, mean and SD. The -1 marks become empty cells, and there is
    // no header row here; the curve interface has it in its own table.
    const std::vector<std::vector<std::string>> vec_rows = FormatIMTTableRows(vec_data);
    ASSERT_EQ(vec_rows.size(), 4U);
    EXPECT_EQ(vec_rows[0], (std::vector<std::string>{"20210601", "", "", "0.75", ""}));
    EXPECT_EQ(vec_rows[1], (std::vector<std::string>{"20220110", "", "0.40", "", "0.05"}));
    EXPECT_EQ(vec_rows[3], (std::vector<std::string>{"20240320", "0.70", "", "0.66", ""}));
}

TEST_F(IMTGraphDataTest, OpenStoreUnusedOrForAnotherPatientAddsNothing)
{
    const std::string q = IMTText(1, 1, 2);
    History(2, UDate(2022, 1, 10), {{kCCAMean, q, 0, 3002, 0.8f}});
    ASSERT_TRUE(Live(kCCAMean, q, 0.66f, 3002));
    // The records for the report's patient with the open store used or
    // not, and for another patient (who has no archived exams either).
    struct Case
    {
        // The counts add up from one archived exam and one open one: 2 with both, 1 when the open
        // store is not used, 0 for the other patient.
        bool used;
        int32_t patient;
        size_t records;
    };
    for (const Case& c : {Case{true, kPatient, 2U}, Case{false, kPatient, 1U}, Case{true, kPatient + 1, 0U}})
    {
        // Set before the provider is made, so that construction and query see the same state.
        m_pReports->bOpenStoreUsed = c.used;
        UIMTGraphDataProvider provider(Open());
        // Names the op outright, so the number of records does not depend on which op the provider
        // chose for itself.
        provider.SetChildOpIds(113268);
        std::vector<UIMTData> vec_data;
        provider.PrepareGraphData(c.patient, 1, 1, 2, nullptr, vec_data);
        EXPECT_EQ(vec_data.size(), c.records) << c.used << c.patient;
    }
}

TEST_F(IMTGraphDataTest, SessionsAreClosedAndAMissingFileIsNotMade)
{
    const std::string q = IMTText(2, 2, 3);
    History(2, UDate(2022, 1, 10), {{kCCAMean, q, 0, 3002, 0.8f}});
    // Exam 3 has a file but no values, so it must be opened and closed without giving a record.
    m_pReports->MakeExam(kPatient, 3, At(UDate(2022, 2, 1)), "", {});
    const std::string str_missing = m_folder.File("gone/exam4.db");
    // Entered in the exam list directly, so the accessor names a file whose folder does not exist
    // either.
    m_pReports->vecExams.push_back({kPatient, 4, At(UDate(2022, 3, 1)), str_missing});
    UIMTGraphDataProvider provider(Open());
    std::vector<UIMTData> vec_data;
    provider.PrepareGraphData(kPatient, 2, 2, 3, nullptr, vec_data);
    ASSERT_EQ(vec_data.size(), 1U);
    // Counted while the provider is still alive, so the sessions must be closed by the query
    // itself and not by the destructor.
    EXPECT_EQ(OpenExamFiles(m_folder.Path()), 0);
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("gone")));
    std::vector<URIMTData> vec_rimt;
    // The automatic IMT history goes through the exams again on its own, so the descriptors are
    // counted a second time after it.
    provider.GetRIMTHistoryData(kPatient, 2, vec_rimt);
    EXPECT_TRUE(vec_rimt.empty());
    EXPECT_EQ(OpenExamFiles(m_folder.Path()), 0);
}

TEST_F(IMTGraphDataTest, AutomaticIMTByLocationWithMissingValues)
{
    const std::string left = SideText(1);
    // This exam has no Std value, which leaves two means against one SD. The right mean in the
    // exam below must stay out of the left history.
    History(2, UDate(2022, 1, 10),
            {{Id("B.GEN.QIMT.Mean"), left, 0, 3002, 0.612f}, {Id("B.GEN.QIMT.ROI.Length"), left, 0, 3002, 10.04f}});
    History(3, UDate(2021, 1, 10),
            {{Id("B.GEN.QIMT.Mean"), left, 0, 3002, 0.5f},
             {Id("B.GEN.QIMT.Std"), left, 0, 3002, 0.0214f},
             {Id("B.GEN.QIMT.ROI.Length"), left, 0, 3002, 9.96f},
             {Id("B.GEN.QIMT.Mean"), SideText(2), 0, 3002, 0.9f}});
    // In place before the history is read, because the size mismatch is reported during that call.
    ScopedAssertRecorder asserts;
    UIMTGraphDataProvider provider(Open());
    std::vector<URIMTData> vec_data;
    provider.GetRIMTHistoryData(kPatient, 1, vec_data);
    ASSERT_EQ(vec_data.size(), 2U);
    EXPECT_EQ(vec_data[0].date, UDate(2021, 1, 10));
    EXPECT_FLOAT_EQ(vec_data[0].sd, 0.0214f);
    EXPECT_EQ(vec_data[1].sd, -1.0f);
    // The recorded text is the asserted condition itself, so renaming the variables in the merge
    // code changes this expectation. The two ROI lengths match the two means and add no report.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"v_Mean_data.size() == v_SD_data.size()"}));
    const std::vector<std::vector<std::string>> vec_rows = FormatRIMTTableRows(vec_data);
    // Mean and SD are written with three decimals and the ROI length with one: 0.0214 gives 0.021,
    // and both 9.96 and 10.04 give 10.0.
    EXPECT_EQ(vec_rows[0], (std::vector<std::string>{"20210110", "0.500mm", "0.021mm", "10.0mm"}));
    EXPECT_EQ(vec_rows[1], (std::vector<std::string>{"20220110", "0.612mm", "", "10.0mm"}));
    std::set<std::string> set_texts;
    provider.GetQIMTMeanData(kPatient, set_texts);
    // The texts of both sides are collected whatever location was asked for before, and the left
    // one, stored in two exams, appears once.
    EXPECT_EQ(set_texts, (std::set<std::string>{left, SideText(2)}));
}

TEST_F(IMTGraphDataTest, WithoutReportAccessorTheOpenStoreAlone)
{
    const std::string q = IMTText(1, 2, 4);
    History(2, UDate(2022, 1, 10), {{kCCAMean, q, 0, 3002, 0.8f}});
    ASSERT_TRUE(Live(kCCAMean, q, 0.66f, 3002));
    // Done before the provider is made, so even its choice of op has to come from the open store.
    // The archived 0.8 is then out of reach and gives no record.
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
    UIMTGraphDataProvider provider(Open());
    EXPECT_EQ(provider.GetCurrentOp(), 113268);
    EXPECT_EQ(provider.GetQualifiers(), (std::set<std::string>{q}));
    std::vector<UIMTData> vec_data;
    provider.PrepareGraphData(kPatient, 1, 2, 4, nullptr, vec_data);
    ASSERT_EQ(vec_data.size(), 1U);
    EXPECT_FLOAT_EQ(vec_data[0].mean, 0.66f);
}

TEST_F(IMTGraphDataTest, ChildIdsOfAnOpOnlyAndInGraphOrder)
{
    UMeasDefManagerEx::GetInstance();
    // Three distinct start values, so that an id which the call overwrites or swaps would show.
    int32_t n_max = 1, n_min = 2, n_mean = 3;
    // 9903 is the id of a value and not of an op, and 555555 is neither; in both cases the outputs
    // keep what the caller put in.
    GetChildOpIdsByPosition(9903, n_max, n_min, n_mean);
    EXPECT_EQ(std::vector<int32_t>({n_max, n_min, n_mean}), (std::vector<int32_t>{1, 2, 3}));
    GetChildOpIdsByPosition(555555, n_max, n_min, n_mean);
    EXPECT_EQ(std::vector<int32_t>({n_max, n_min, n_mean}), (std::vector<int32_t>{1, 2, 3}));
    GetChildOpIdsByPosition(113270, n_max, n_min, n_mean);
    EXPECT_EQ(std::vector<int32_t>({n_max, n_min, n_mean}), (std::vector<int32_t>{9921, 9922, 9923}));
}

// The qualifier texts of the left side as stored: walls Far and Near; the
// Far text sorts first, so the walls come in text order, not value order.
TEST_F(IMTGraphDataTest, QualifierChoiceByTable)
{
    const std::string far4 = IMTText(1, 2, 4);
    const std::string far2 = IMTText(1, 2, 2);
    const std::string near6 = IMTText(1, 1, 6);
    // Checks the premise of the wall order {2, 1} below. If the texts sorted the other way, that
    // expectation would have to turn round as well.
    ASSERT_LT(far4, near6);
    History(2, UDate(2022, 1, 10),
            {{kCCAMean, far4, 0, 3002, 0.8f}, {kCCAMean, far2, 0, 3002, 0.8f}, {kCCAMax, near6, 0, 3002, 0.9f}});
    // Repeats a Far text under another value id and in another exam; it must not bring a second
    // wall 2 or angle 4 into the lists.
    History(3, UDate(2022, 2, 10), {{kCCAMin, far4, 0, 3002, 0.5f}});
    reportmgr_test::ReportNlsTable nls({{"Far#2", "FAR"}, {"Left", "L"}, {"Right", "R"}});
    UIMTGraphDataProvider provider(Open());
    std::vector<int32_t> vec_ids;
    provider.GetWallIdsByLoc(1, vec_ids);
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{2, 1}));
    provider.GetWallIdsByLoc(2, vec_ids);
    // The vector still held two ids from the call before, so a side without data must clear it.
    EXPECT_TRUE(vec_ids.empty());
    provider.GetAngleIdsByLocWall(1, 2, vec_ids);
    EXPECT_EQ(vec_ids, (std::vector<int32_t>{2, 4}));

    // With (true, false) the side shown is 1, and with (false, false) further down it is 0.
    // SetSideCaption follows before the location is read.
    provider.SetShownSides(true, false);
    provider.SetSideCaption();
    EXPECT_EQ(provider.GetLocation(), 1);
    struct Case
    {
        bool largest;
        int32_t wall;
        int32_t angle;
        int32_t index;
    };
    // The flag works in opposite ways for wall and angle. True takes the largest wall, Far, but
    // the smallest of its angles 2 and 4; false takes the smallest wall, Near, whose one angle is
    // 6.
    for (const Case& c : {Case{true, 2, 2, 0}, Case{false, 1, 6, 0}})
    {
        // The wall is picked first, because PickAngle looks among the angles of the current wall.
        provider.PickWall(c.largest);
        provider.PickAngle(c.largest);
        EXPECT_EQ(provider.GetWall(), c.wall) << c.largest;
        EXPECT_EQ(provider.GetAngle(), c.angle) << c.largest;
        EXPECT_EQ(provider.GetAngleOptionIndex(), c.index) << c.largest;
    }
    // With Far set by hand, false now has two angles to choose from and takes the larger, 4, at
    // position 1 of the sorted options.
    provider.SetWall(2);
    provider.PickAngle(false);
    EXPECT_EQ(provider.GetAngle(), 4);
    EXPECT_EQ(provider.GetAngleOptionIndex(), 1);
    const std::vector<IMT_QUALIFIER_OPTION> walls = provider.GetWallOptions();
    ASSERT_EQ(walls.size(), 2U);
    // The options are sorted by value, Near before Far, unlike GetWallIdsByLoc, which keeps the
    // text order.
    EXPECT_EQ(walls[0].value, 1);
    EXPECT_EQ(walls[1].value, 2);
    EXPECT_EQ(walls[1].caption, "FAR");
    const std::vector<IMT_QUALIFIER_OPTION> angles = provider.GetAngleOptions();
    ASSERT_EQ(angles.size(), 2U);
    EXPECT_EQ(angles[0].value, 2);
    // Layout 1 offers both sides, any other the side shown.
    ASSERT_EQ(provider.GetLocationOptions(1).size(), 2U);
    EXPECT_EQ(provider.GetLocationOptions(1)[1].caption, "R");
    ASSERT_EQ(provider.GetLocationOptions(2).size(), 1U);
    EXPECT_EQ(provider.GetLocationOptions(2)[0].value, 1);
    provider.SetShownSides(false, false);
    // With no side shown there is still one option, with value 0 and a blank caption, so reading
    // the first entry works.
    EXPECT_EQ(provider.GetLocationOptions(4)[0].value, 0);
    EXPECT_TRUE(provider.GetLocationOptions(4)[0].caption.empty());
    // The right side has no texts here, so both picks reset to 0 and do not keep wall 2 and angle
    // 4 from before.
    provider.SetLocation(2);
    provider.PickWall(true);
    provider.PickAngle(true);
    EXPECT_EQ(provider.GetWall(), 0);
    EXPECT_EQ(provider.GetAngle(), 0);
}

TEST_F(IMTGraphDataTest, MergeKeepsDateOrderAndLaterRecordsOfADateAfter)
{
    // The time is the day number multiplied by the milliseconds of a day. The cast comes before
    // the multiplication, because a result of about 2.1e14 does not fit into 32 bits.
    const auto value = [](int32_t n_series, int n_julian, double d_value)
    {
        UReportHistValue v;
        v.m_nSeriesIndex = n_series;
        v.m_dValue = d_value;
        v.m_nExamTime = static_cast<int64_t>(n_julian) * UReportHistValue::s_nMsPerDay;
        return v;
    };
    ScopedAssertRecorder asserts;
    std::vector<URIMTData> vec_out;
    // The lists are means, SDs and ROI lengths. The last two have day 0, so they can be matched by
    // series index alone, and the date of a record comes from its mean.
    UIMTGraphDataProvider::MergeRIMTData({value(1, 2460010, 0.5), value(2, 2460000, 0.6), value(3, 2460010, 0.7)},
                                         {value(3, 0, 0.03)}, {value(1, 0, 9.0), value(2, 0, 8.0), value(3, 0, 7.0)},
                                         vec_out);
    ASSERT_EQ(vec_out.size(), 3U);
    // Day 2460000 comes first; the two records of day 2460010 follow in the order of input, series
    // 1 with 0.5 and then series 3 with 0.7.
    EXPECT_FLOAT_EQ(vec_out[0].mean, 0.6f);
    EXPECT_FLOAT_EQ(vec_out[1].mean, 0.5f);
    EXPECT_FLOAT_EQ(vec_out[2].mean, 0.7f);
    EXPECT_FLOAT_EQ(vec_out[2].sd, 0.03f);
    // The length 8.0 belongs to series 2, which is second in the input but first by date, so the
    // match must survive the sorting.
    EXPECT_FLOAT_EQ(vec_out[0].roiLength, 8.0f);
    // One SD against three means is reported once; the three ROI lengths fit and add nothing.
    EXPECT_EQ(asserts.Count(), 1U);
}
} // namespace
