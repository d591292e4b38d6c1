// The QA result export, read back by Python's csv module (utf-8-sig) as a
// spreadsheet program reads it.

#include "AurelQAHarness.h"

#include "RecordingPrompts.h"
#include "RunProgram.h"
#include "ScopedCachedNow.h"
#include "UFrmControllerData.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::qa_ids;

namespace
{
// The time the faked clock stands at gives the file name.
const std::string kFileName = "SR_VAVE_QA_2031_7_8_9_10_11.csv";

// Each test loads finished records into controllers, has the processor export them, and compares
// the complete list of rows read back. A missing, extra or reordered row therefore fails the test.
// Prompts and reported asserts are compared in the same exact way.
class QAExportTest : public AurelQAHarness
{
protected:
    // The base set-up runs first, since the folder path is taken from m_folder. The export folder
    // has to be made here because the export does not create one that is absent.
    void SetUp() override
    {
        AurelQAHarness::SetUp();
        m_strFolder = m_folder.File("export");
        std::filesystem::create_directories(m_strFolder);
    }

    // A measurement as a frame brings it back: on the given channel, done.
    UMeasAurelMSCQAController* Loaded(int32_t n_item, int32_t n_chan, UObject* p_parent = nullptr)
    {
        // A null p_parent is passed on to MakeQA as it is. The free-ratio tests pass a group
        // instead, so that their regions share one parent.
        UMeasAurelMSCQAController* p_controller = MakeQA(n_item, p_parent);
        if (p_controller == nullptr)
        {
            // ASSERT macros return without a value and cannot be used in a function that returns a
            // pointer. The failure is recorded here, and the caller's own ASSERT on the null
            // result ends the test.
            ADD_FAILURE() << "no controller of " << n_item;
            return nullptr;
        }
        // The channel travels as a float, the single entry of float segment 0. Load takes it from
        // there, so channel 3 goes in as 3.0 and appears as "3" in the first cell of the row.
        UFrmControllerData data;
        data.m_mapFloatSeg[0] = {static_cast<float>(n_chan)};
        p_controller->Load(data);
        return p_controller;
    }

    // The answer of sub-function 12: 1 when the file holds every result.
    long long Export(const std::string& str_folder)
    {
        // The processor receives the address of a string. The local copy gives it a non-const one
        // that lives until the call has returned.
        std::string str_copy = str_folder;
        return ToProcessor(26135, 12, QAAddr(&str_copy));
    }

    // What the csv module reads: "BOM", "CRLF", then the rows.
    std::vector<std::string> ReadBack()
    {
        // A failing script is recorded without ending the test, so the row comparison that follows
        // still shows what was read.
        std::string str_output;
        const int n_status = RunProgram({"python3", std::string(TEST_DATA_DIR) + "/aurelqa/csv_rows.py",
                                         m_strFolder + "/" + kFileName},
                                        str_output);
        EXPECT_EQ(n_status, 0);
        std::vector<std::string> vec_lines;
        std::istringstream in(str_output);
        // The final newline of the output adds no entry here, so an empty string at the end of an
        // expected list stands for a real blank row. In those lists "|" separates cells: "|VD(%)"
        // is an empty first cell followed by a heading.
        for (std::string str_line; std::getline(in, str_line);)
        {
            vec_lines.push_back(str_line);
        }
        return vec_lines;
    }

    // Counts the entries directly inside the export folder, whatever their names, so a file
    // written under an unexpected name is noticed too.
    size_t FileCount() const
    {
        size_t n_count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_strFolder))
        {
            ++n_count;
        }
        return n_count;
    }

    // googletest builds a new fixture for each test, so the clock and the recorded prompts start
    // afresh and no prompt carries over from an earlier test.
    ScopedCachedNow m_now;
    ScopedRecordingPrompts m_prompts;
    std::string m_strFolder;
};

const ScopedRecordingPrompts::Prompt kFinished{"message", "Export finished", "Information"};
const ScopedRecordingPrompts::Prompt kFailed{"warning", "Export Failed", ""};
} // namespace

TEST_F(QAExportTest, OneDensityOnChannelThree)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_vd = Loaded(ids::kDensity, 3);
    ASSERT_NE(p_vd, nullptr);
    // 12.5 and 3.25 are exact in binary, so the seven decimals in the file show the format without
    // any rounding.
    SetValue(p_vd, ids::kVD, 12.5F, 14000);
    SetValue(p_vd, ids::kVDArea, 3.25F, 4000);
    EXPECT_EQ(Export(m_strFolder), 1);
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"BOM", "CRLF", "VD", "|VD(%)|Area(N/m2)",
                                                    "3|12.5000000|3.2500000", ""}));
    EXPECT_EQ(m_prompts.Prompts(), (std::vector<ScopedRecordingPrompts::Prompt>{kFinished}));
}

TEST_F(QAExportTest, SectionsInOrderWithUnitsAndMissingValues)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_dist = Loaded(ids::kAutoDist, 2);
    ASSERT_NE(p_dist, nullptr);
    // The values are set as maximum, minimum, mean but expected as minimum, maximum, mean: the
    // column order does not follow the order of setting.
    SetValue(p_dist, ids::kMax, 30.0F, 3005);
    SetValue(p_dist, ids::kMin, 10.0F, 3005);
    SetValue(p_dist, ids::kMean, 20.25F, 3005);
    // Each call adds one manual distance. Its rows are numbered from 1 in the order of the calls,
    // not by channel, and the whole numbers are written without decimals: 40 becomes "1|40" and 55
    // becomes "2|55".
    for (int n_value : {40, 55})
    {
        ToProcessor(26687, 0, QAAddr(&n_value));
    }
    UMeasAurelMSCQAController* p_vd = Loaded(ids::kDensity, 1);
    ASSERT_NE(p_vd, nullptr);
    SetValue(p_vd, ids::kVD, 1.0F / 3.0F, 14000);
    // The last argument marks the value as missing. The cell must then read "--" and not
    // 0.0000000, which would pass for a measured zero.
    SetValue(p_vd, ids::kVDArea, 0.0F, 4000, false);
    UMeasAurelMSCQAController* p_fix = Loaded(ids::kRatioFix, 4);
    ASSERT_NE(p_fix, nullptr);
    const std::vector<float> vec_fix{10.0F, 2.0F, 5.0F, 1.0F, 2.0F, 0.5F};
    for (size_t i = 0; i < vec_fix.size(); ++i)
    {
        // The six values go to the consecutive ids 132936 to 132941. The condition picks 4000 for
        // i = 1 and i = 3, the two area columns, and 14000 for the rest; i = 5 is odd but is a
        // ratio, hence the test for i < 4.
        SetValue(p_fix, 132936 + static_cast<int32_t>(i), vec_fix[i], i % 2 == 1 && i < 4 ? 4000 : 14000);
    }
    // Not finished: not exported.
    ASSERT_NE(MakeQA(ids::kRatioShell), nullptr);
    Export(m_strFolder);
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"BOM",
                                                    "CRLF",
                                                    "Distance(Auto)",
                                                    "|min_diam(um)|max_diam(um)|ave_diam(um)",
                                                    "2|10.0000000|30.0000000|20.2500000",
                                                    "",
                                                    "Distance(Manual#01)",
                                                    "|Dist(um)",
                                                    "1|40",
                                                    "2|55",
                                                    "",
                                                    "VD",
                                                    "|VD(%)|Area(N/m2)",
                                                    "1|0.3333333|--",
                                                    "",
                                                    "VD Ratio-Fix",
                                                    "|p-VD(%)|Area(N/m2)|c-VD(%)|Area(N/m2)|VDR(p/c)|VDR(c/p)",
                                                    "4|10.0000000|2.0000000|5.0000000|1.0000000|2.0000000|0.5000000",
                                                    ""}));
    EXPECT_EQ(m_prompts.Prompts(), (std::vector<ScopedRecordingPrompts::Prompt>{kFinished}));
}

TEST_F(QAExportTest, FreeRatioRegionsAreMergedByChannel)
{
    MakeProcessor();
    // The three region controllers hang under one group, and the export merges them into one row
    // per channel.
    auto* p_group = new UMeasStudy(m_pStudy, ids::kFreeGroup, MEAS_VIEW_B);
    UMeasAurelMSCQAController* p_roi1_ch1 = Loaded(ids::kRegion1, 1, p_group);
    UMeasAurelMSCQAController* p_roi2_ch1 = Loaded(ids::kRegion2, 1, p_group);
    UMeasAurelMSCQAController* p_roi1_ch2 = Loaded(ids::kRegion1, 2, p_group);
    ASSERT_TRUE(p_roi1_ch1 != nullptr && p_roi2_ch1 != nullptr && p_roi1_ch2 != nullptr);
    SetValue(p_roi1_ch1, 132942, 10.0F, 14000);
    SetValue(p_roi1_ch1, 132943, 2.0F, 4000);
    SetValue(p_roi1_ch1, 132944, 0.5F, 14000);
    SetValue(p_roi1_ch1, 132945, 2.0F, 14000);
    // Region 1 holds the id of region 2's density as missing. The merged row for channel 1 must
    // still show the 20.0 set on region 2 below.
    SetValue(p_roi1_ch1, 132946, 0.0F, 14000, false);
    SetValue(p_roi2_ch1, 132946, 20.0F, 14000);
    SetValue(p_roi2_ch1, 132947, 4.0F, 4000);
    // Channel 2 has no second region, so its row keeps both roi2 columns and fills them with "--",
    // leaving the ratios under their own headings.
    SetValue(p_roi1_ch2, 132942, 11.0F, 14000);
    SetValue(p_roi1_ch2, 132943, 3.0F, 4000);
    SetValue(p_roi1_ch2, 132944, 0.6F, 14000);
    SetValue(p_roi1_ch2, 132945, 1.5F, 14000);
    Export(m_strFolder);
    EXPECT_EQ(ReadBack(),
              (std::vector<std::string>{
                  "BOM", "CRLF", "VD Ratio-Free",
                  "|roi1-VD(%)|roi1-Area(N/m2)|roi2-VD(%)|roi2-Area(N/m2)|VDR(VD1/VD2)|VDR(VD2/VD1)",
                  "1|10.0000000|2.0000000|20.0000000|4.0000000|0.5000000|2.0000000",
                  "2|11.0000000|3.0000000|--|--|0.6000000|1.5000000"}));
}

// The sheet holds what the result window lists and nothing else: a result
// a controller keeps without listing it (here ratios the second region
// holds, which in these definitions only the first region lists) never
// stands in for a value the listing region lacks.
TEST_F(QAExportTest, AResultAControllerKeepsWithoutListingItIsNotExported)
{
    MakeProcessor();
    auto* p_group = new UMeasStudy(m_pStudy, ids::kFreeGroup, MEAS_VIEW_B);
    UMeasAurelMSCQAController* p_roi1 = Loaded(ids::kRegion1, 1, p_group);
    UMeasAurelMSCQAController* p_roi2 = Loaded(ids::kRegion2, 1, p_group);
    ASSERT_TRUE(p_roi1 != nullptr && p_roi2 != nullptr);
    SetValue(p_roi1, 132942, 10.0F, 14000);
    SetValue(p_roi1, 132943, 2.0F, 4000);
    // The listing region lacks both ratios, while the second region is given 0.9 and 1.1 below.
    // Those two numbers must not turn up in the sheet, where both cells read "--".
    SetValue(p_roi1, 132944, 0.0F, 14000, false);
    SetValue(p_roi1, 132945, 0.0F, 14000, false);
    SetValue(p_roi2, 132946, 20.0F, 14000);
    SetValue(p_roi2, 132947, 4.0F, 4000);
    SetValue(p_roi2, 132944, 0.9F, 14000);
    SetValue(p_roi2, 132945, 1.1F, 14000);
    // Confirms what the case rests on: of the four ids set on region 2, the window is given none
    // but its own density and area.
    UMeasResultGroup window;
    p_roi2->PrepareGroupData(window);
    for (const UMeasResultItem& item : window.m_vecItem)
    {
        EXPECT_TRUE(item.GetItemId() == 132946 || item.GetItemId() == 132947) << item.GetItemId();
    }
    EXPECT_EQ(Export(m_strFolder), 1);
    EXPECT_EQ(ReadBack(),
              (std::vector<std::string>{
                  "BOM", "CRLF", "VD Ratio-Free",
                  "|roi1-VD(%)|roi1-Area(N/m2)|roi2-VD(%)|roi2-Area(N/m2)|VDR(VD1/VD2)|VDR(VD2/VD1)",
                  "1|10.0000000|2.0000000|20.0000000|4.0000000|--|--"}));
}

TEST_F(QAExportTest, NothingFinishedOrNoFolderWritesNothingAndSaysNothing)
{
    MakeProcessor();
    Export(m_strFolder);
    EXPECT_EQ(FileCount(), 0U);
    // With a loaded record present, the two exports below differ from the first one: now it is the
    // folder that is absent or empty.
    ASSERT_NE(Loaded(ids::kDensity, 1), nullptr);
    Export(m_strFolder + "/gone");
    Export(std::string());
    EXPECT_EQ(FileCount(), 0U);
    EXPECT_FALSE(std::filesystem::exists(m_strFolder + "/gone"));
    EXPECT_TRUE(m_prompts.Prompts().empty());
}

TEST_F(QAExportTest, TwoRecordsOnOneChannelSkipTheSectionAndTheExportFails)
{
    // Made before the processor, the two claims of channel 1 find no table.
    for (int n = 0; n < 2; ++n)
    {
        UMeasAurelMSCQAController* p_vd = Loaded(ids::kDensity, 1);
        ASSERT_NE(p_vd, nullptr);
        SetValue(p_vd, ids::kVD, 10.0F + static_cast<float>(n), 14000);
    }
    MakeProcessor();
    // Drops whatever was reported while the records and the processor were made, so that the exact
    // comparison below sees the export's reports alone.
    m_pAsserts->Clear();
    Export(m_strFolder);
    // The file is still created with its byte-order mark, but neither the heading nor one of the
    // two records gets into it.
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"BOM", "CRLF"}));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"ret"}));
    EXPECT_EQ(m_prompts.Prompts(), (std::vector<ScopedRecordingPrompts::Prompt>{kFailed}));
}

// A section left out because two of its records share a channel makes the
// export fail although other sections were written: the file does not hold
// every result.
TEST_F(QAExportTest, ASectionLeftOutBesideAWrittenOneFailsTheExport)
{
    for (int n = 0; n < 2; ++n)
    {
        UMeasAurelMSCQAController* p_vd = Loaded(ids::kDensity, 1);
        ASSERT_NE(p_vd, nullptr);
        SetValue(p_vd, ids::kVD, 10.0F + static_cast<float>(n), 14000);
    }
    MakeProcessor();
    // One manual distance gives the export a section it can write beside the density section that
    // it has to leave out.
    for (int n_value : {40})
    {
        ToProcessor(26687, 0, QAAddr(&n_value));
    }
    m_pAsserts->Clear();
    EXPECT_EQ(Export(m_strFolder), 0);
    EXPECT_EQ(ReadBack(), (std::vector<std::string>{"BOM", "CRLF", "Distance(Manual#01)", "|Dist(um)", "1|40", ""}));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"ret"}));
    EXPECT_EQ(m_prompts.Prompts(), (std::vector<ScopedRecordingPrompts::Prompt>{kFailed}));
}

TEST_F(QAExportTest, AFileTheDiskRefusesIsReportedAsFailed)
{
    MakeProcessor();
    UMeasAurelMSCQAController* p_vd = Loaded(ids::kDensity, 1);
    ASSERT_NE(p_vd, nullptr);
    SetValue(p_vd, ids::kVD, 12.5F, 14000);
    // The file may grow to the byte-order mark only: the rest is refused as
    // a full disk would refuse it.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the export can notice.
    const auto fn_saved = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // The UTF-8 byte-order mark is three bytes long. Only the soft limit is lowered; the hard
    // limit stays, so the process may raise the soft one again afterwards.
    tiny.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    Export(m_strFolder);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The handler comes back after the limit is restored; the other way round, a write in between
    // could end the process. The prompts are checked last, so that a failure there cannot leave
    // the limit in force for later tests.
    std::signal(SIGXFSZ, fn_saved);
    EXPECT_EQ(m_prompts.Prompts(), (std::vector<ScopedRecordingPrompts::Prompt>{kFailed}));
}

// A result id without an item definition keeps its column with an empty
// unit; the units after it stay over their own columns.
TEST_F(QAExportTest, AResultWithoutDefinitionHasAnEmptyUnitInItsOwnColumn)
{
    std::vector<std::string> vec_skipping;
    // The unknown id makes the call return false and is skipped, so three ids yield two units. By
    // position, "N/m2" would then stand over the second column instead of the third.
    EXPECT_FALSE(UMeasAurelMSCQAMsgProcessor::GetUnitNameByUserDef({ids::kVD, 999999, ids::kVDArea}, vec_skipping));
    EXPECT_EQ(vec_skipping, (std::vector<std::string>{"%", "N/m2"}));
    m_pAsserts->Clear();
    // One entry comes back per id: the unknown one gets an empty string and the area unit stays
    // third. The failed lookup is reported once.
    EXPECT_EQ(UMeasAurelMSCQAMsgProcessor::ColumnUnitNames({ids::kVD, 999999, ids::kVDArea}),
              (std::vector<std::string>{"%", "", "N/m2"}));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"GetUnitNameByUserDef( resultIds, unitNames )"}));
    // The units follow the order of the ids passed in, not a fixed order.
    EXPECT_EQ(UMeasAurelMSCQAMsgProcessor::ColumnUnitNames({ids::kVDArea, ids::kVD}),
              (std::vector<std::string>{"N/m2", "%"}));
}
