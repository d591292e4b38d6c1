// The QA measurement controller in a real control tree, with the QA
// processor answering its channel requests.

#include "AurelQAHarness.h"

#include "UFrmControllerData.h"
#include "UMeasAurelMSCQAExtraFrameData.h"
#include "UMeasParamMng.h"
#include "URulerAdditionalInfoCmd.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace meas_test;
namespace ids = meas_test::qa_ids;

namespace
{
// Adds to the harness a processor that is not started, canned image answers, and readers for
// results and curve notices. The tests make controllers with MakeQA or FinishedDistance and then
// look at what the recorders caught.
class QAControllerTest : public AurelQAHarness
{
protected:
    void SetUp() override
    {
        AurelQAHarness::SetUp();
        // Not started: the processor serves the channel requests only.
        MakeProcessor(false);
    }

    // Reads the first value of the item's result as a float; further values in the same result are
    // ignored.
    static float ValueOf(UMeasAurelMSCQAController* p_controller, int32_t n_item)
    {
        UUnivMeasData data;
        if (!p_controller->GetResult(n_item, data) || data.m_vecData.empty())
        {
            // Stands for "no result at all". It differs from the -1 that a failed distance writes,
            // so a missing result cannot pass for a failed one.
            return -12345.0F;
        }
        return data.m_vecData.front().m_value.fValue;
    }

    // Kind 0 is a published curve and kind 1 a reset one, as the tests below use them. The entries
    // are copies in order of arrival, so back() is the latest and later clearing of the recorder
    // does not touch them.
    std::vector<CurveNoticeRecorder::Entry> NoticesOf(int32_t n_kind) const
    {
        std::vector<CurveNoticeRecorder::Entry> vec_of;
        for (const CurveNoticeRecorder::Entry& entry : m_pCurves->vecNotices)
        {
            if (entry.nKind == n_kind)
            {
                vec_of.push_back(entry);
            }
        }
        return vec_of;
    }

    // Sets the answers of the image side, so it has to run before the distance is finished. It
    // leaves bQAImage, bProcessOk and fMMPerPixel as they are; a test that needs other values sets
    // them itself.
    void CannedDistance()
    {
        m_pImg->nMax = 30;
        m_pImg->nMin = 10;
        m_pImg->nMean = 20;
        m_pImg->nMaxIndex = 1;
        m_pImg->nMaxCurve = 0;
        m_pImg->nMinIndex = 0;
        m_pImg->nMinCurve = 1;
        // Position and value alternate: the pairs (0, 10), (1, 20), (2, 30) must be published as
        // the values 10, 20, 30.
        m_pImg->vecProfile = {0.0F, 10.0F, 1.0F, 20.0F, 2.0F, 30.0F};
        // The fit curves use the same pairs but differ in length, two samples and one, so code
        // that assumes equal lengths would show up.
        m_pImg->vecFitCurves = {{0.0F, 11.0F, 1.0F, 31.0F}, {0.0F, 9.0F}};
    }
};

struct RegionCase
{
    const char* szText;
    // False when one number is too large; the whole region is then lost, not just the point with
    // that number.
    bool bUsable;
    std::vector<UPoint> vecPoints;
};
} // namespace

TEST(QARegionText, NumbersPairIntoPointsAndOversizedNumbersSpoilTheRegion)
{
    // Whatever is not a digit separates numbers, the minus sign included, so "-5,7" gives (5, 7).
    // Five numbers give two points and the fifth is dropped. 32767 is the largest number accepted;
    // in "1,2,99999999999999999999999,4" even the good pair (1, 2) is discarded.
    const std::vector<RegionCase> vec_cases{
        {"12,40,13,41,14", true, {UPoint(12, 40), UPoint(13, 41)}},
        {"-5,7", true, {UPoint(5, 7)}},
        {"(x=3 y=4)(x=5 y=6)", true, {UPoint(3, 4), UPoint(5, 6)}},
        {"", true, {}},
        {"7", true, {}},
        {"32767,0", true, {UPoint(32767, 0)}},
        {"32768,0", false, {}},
        {"1,2,99999999999999999999999,4", false, {}},
        {"007,08", true, {UPoint(7, 8)}},
    };
    for (const RegionCase& c : vec_cases)
    {
        SCOPED_TRACE(c.szText);
        // Starts with a point in it, so the parser must replace the old content rather than append
        // to it, also when it refuses the text.
        std::vector<UPoint> vec_points{UPoint(1, 1)};
        EXPECT_EQ(UMeasAurelMSCQAController::ParseRegionText(c.szText, vec_points), c.bUsable);
        EXPECT_EQ(vec_points, c.vecPoints);
    }
}

TEST_F(QAControllerTest, ControllersAskForTheirChannelsAndGiveThemBack)
{
    // An unfinished measurement in the tree keeps the table from being
    // reset when the key states are brought up to date.
    ASSERT_NE(MakeQA(ids::kDensity), nullptr);
    // Below a parent that keeps no channels of its own.
    UMeasAurelMSCQAController* p_first = MakeQA(ids::kAutoDist, m_pParent.get());
    ASSERT_NE(p_first, nullptr);
    // The density controller made before does not use up this number, because distances and
    // densities count their channels apart.
    EXPECT_EQ(p_first->GetChanIndex(), 1);
    EXPECT_EQ(p_first->GetChanIndexText(), "1");
    EXPECT_TRUE(p_first->CanBeDeletedDirectly());
    // A claim through the ruler's apply-channel request records it.
    p_first->GetRulerController()->ApplyChannel();
    UMeasAurelMSCQAController* p_second = MakeQA(ids::kAutoDist);
    // Channel 1 is recorded as held by the request just made, so the second distance is given 2;
    // making it before that request would not test this.
    EXPECT_EQ(p_second->GetChanIndex(), 2);
    // Group 0 holds the distances, and list index 0 is channel 1.
    const UMeasAurelMSCQAChanTable::ChanMap& map_one =
        UMeasAurelMSCQAChanTable::GetChanTable()->GetChanUsedStats()[0].chanObjMapList[0];
    ASSERT_EQ(map_one.count(ids::kAutoDist), 1U);
    EXPECT_EQ(map_one.at(ids::kAutoDist), p_first);

    // Cleared just before the deletion, so that everything counted below was sent by it.
    m_pGroups->vecGroups.clear();
    m_pCurves->vecNotices.clear();
    // Has to be read while the controller still exists, for the comparison after the delete.
    const int32_t n_group = p_first->GetGroupId();
    delete p_first;
    // The destructor alone must give the channel back; no release is requested here.
    EXPECT_TRUE(UMeasAurelMSCQAChanTable::GetChanTable()->GetChanUsedStats()[0].chanObjMapList[0].empty());
    // The curve of channel 1 (zero-based 0) is reset, and only this
    // controller's lines leave the result window.
    ASSERT_EQ(NoticesOf(1).size(), 1U);
    EXPECT_EQ(NoticesOf(1)[0].data.m_nChannel, 0);
    EXPECT_FALSE(NoticesOf(1)[0].data.m_bValid);
    // The second distance has the same measure id, so exactly one entry with the first one's group
    // id also shows that the second one's lines were left alone.
    size_t n_own = 0;
    for (const ResultGroupRecorder::Entry& entry : m_pGroups->vecGroups)
    {
        if (entry.group.m_nMeasId == ids::kAutoDist)
        {
            ++n_own;
            EXPECT_EQ(entry.group.m_nGroupId, n_group);
            // A group sent without items is what takes its lines out of the result window.
            EXPECT_TRUE(entry.group.m_vecItem.empty());
        }
    }
    EXPECT_EQ(n_own, 1U);
}

// Follows one successful distance from the region text through the image side's answer to the
// listed figures and the curve notice.
TEST_F(QAControllerTest, AFinishedDistanceWritesTheFiguresAndPublishesItsCurve)
{
    CannedDistance();
    // 0.5 mm per pixel is 500 um per pixel, far coarser than three samples could cover, which
    // makes the two ways of counting samples differ clearly.
    m_pImg->fMMPerPixel = 0.5F;
    UMeasAurelMSCQAController* p_dist = FinishedDistance("0,0,40,0");
    ASSERT_NE(p_dist, nullptr);
    EXPECT_TRUE(p_dist->IsCompleted());
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMax), 30.0F);
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMin), 10.0F);
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMean), 20.0F);
    const std::vector<CurveNoticeRecorder::Entry> vec_curves = NoticesOf(0);
    ASSERT_FALSE(vec_curves.empty());
    // Refers into the local copy, which lives to the end of the test. The last notice is taken
    // because more than one may have been sent.
    const UMeasAurelMSCQACurveSrcData& curve = vec_curves.back().data;
    EXPECT_EQ(curve.m_vecProfile, (std::vector<float>{10.0F, 20.0F, 30.0F}));
    // The positions are stripped from each fit curve and their unequal lengths are kept, without
    // padding.
    EXPECT_EQ(curve.m_vecFitCurves, (std::vector<std::vector<float>>{{11.0F, 31.0F}, {9.0F}}));
    EXPECT_EQ(curve.m_nMaxIndex, 1);
    EXPECT_EQ(curve.m_nMinCurve, 1);
    // The line is 40 pixels of 500 um: 20000 um, but the profile holds
    // three samples, and the sample count follows the profile.
    EXPECT_EQ(curve.m_nSampleCount, 3);
    // Notices count channels from 0 and the controller from 1, so channel 1 is published as 0.
    EXPECT_EQ(curve.m_nChannel, p_dist->GetChanIndex() - 1);
    EXPECT_TRUE(curve.m_bVisible);
    EXPECT_TRUE(curve.m_bValid);
    // The image side was given the line's points.
    ASSERT_FALSE(m_pImg->vecQACalls.empty());
    EXPECT_EQ(m_pImg->vecQACalls[0].vecPoints, (std::vector<UPoint>{UPoint(0, 0), UPoint(40, 0)}));
}

// Four ways to fail must look the same from outside: -1 in all three figures, no published curve
// and at least one reset. They differ only in whether the image back end was asked.
TEST_F(QAControllerTest, AFailedDistanceWritesMinusOneAndResetsTheCurve)
{
    struct Case
    {
        const char* szName;
        std::string strRegion;
        bool bQAImage;
        bool bProcessOk;
        // True only where the checks on image and region pass and the processing itself fails.
        bool bBackEndAsked;
    };
    // "5,5" is a single point and so has no length. In "0,0,40000,0" the number 40000 is above
    // 32767 and spoils the region. Both are turned down before the back end is called.
    for (const Case& c : {Case{"back end fails", "0,0,40,0", true, false, true},
                          Case{"no QA image", "0,0,40,0", false, true, false},
                          Case{"zero perimeter", "5,5", true, true, false},
                          Case{"number beyond 16 bits", "0,0,40000,0", true, true, false}})
    {
        SCOPED_TRACE(c.szName);
        CannedDistance();
        m_pImg->bQAImage = c.bQAImage;
        m_pImg->bProcessOk = c.bProcessOk;
        m_pImg->vecQACalls.clear();
        // The recorder lives across the passes. Clearing it here also removes any notice sent by
        // the delete at the end of the last pass, which could otherwise satisfy the reset check.
        m_pCurves->vecNotices.clear();
        UMeasAurelMSCQAController* p_dist = FinishedDistance(c.strRegion);
        ASSERT_NE(p_dist, nullptr);
        EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMax), -1.0F);
        EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMin), -1.0F);
        EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMean), -1.0F);
        EXPECT_TRUE(NoticesOf(0).empty());
        EXPECT_FALSE(NoticesOf(1).empty());
        EXPECT_EQ(!m_pImg->vecQACalls.empty(), c.bBackEndAsked);
        delete p_dist;
    }
}

// A line whose profile came back but along which no vessel width was
// measured (a largest width of 0) lists no figures: 0 would read as a
// vessel without width. Its profile is still published for the chart.
TEST_F(QAControllerTest, ADistanceThatMeasuredNoWidthListsNoFiguresButShowsItsProfile)
{
    CannedDistance();
    // These must follow CannedDistance, which would put 30, 10 and 20 back. bProcessOk is left
    // alone, so this is not the failing back end of the test above.
    m_pImg->nMax = 0;
    m_pImg->nMin = 0;
    m_pImg->nMean = 0;
    m_pImg->vecFitCurves.clear();
    UMeasAurelMSCQAController* p_dist = FinishedDistance("0,0,40,0");
    ASSERT_NE(p_dist, nullptr);
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMax), -1.0F);
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMin), -1.0F);
    EXPECT_FLOAT_EQ(ValueOf(p_dist, ids::kMean), -1.0F);
    const std::vector<CurveNoticeRecorder::Entry> vec_curves = NoticesOf(0);
    // Exactly one notice is wanted, so the curve is neither withheld nor sent twice.
    ASSERT_EQ(vec_curves.size(), 1U);
    EXPECT_EQ(vec_curves.back().data.m_vecProfile, (std::vector<float>{10.0F, 20.0F, 30.0F}));
}

// Runs the same distance under two configurations. The first must leave one file whose rights,
// name and bytes are all checked; the second must leave no folder.
TEST_F(QAControllerTest, TheDebugFileIsWrittenWithTheKeyAbsentAndNotWithZero)
{
    const std::string str_reports = m_folder.File("reports");
    const std::string str_debug = str_reports + "/aurel_msc_qa";
    // The curves are a patient's: the folders made and the file are the
    // owner's alone, whatever the umask.
    const mode_t old_mask = ::umask(022);
    // Puts the old mask back on every way out, including a failed ASSERT, which returns from the
    // test at once. The mask belongs to the whole process and would otherwise affect later tests.
    struct RestoreMask
    {
        mode_t mask;
        ~RestoreMask() { ::umask(mask); }
    } restore{old_mask};
    for (const char* sz_key : {"", "ExportAurelMSCQACurveAlgorithmDataForDebug=0\n"})
    {
        // The folders have to be made again in each pass; rights left on an existing folder would
        // say nothing about how the controller creates it.
        std::filesystem::remove_all(str_reports);
        SCOPED_TRACE(sz_key);
        std::filesystem::remove_all(str_debug);
        BindConfigWith(std::string("TEMP_REPORT_PATH=") + str_reports + "\n" + sz_key);
        // The call is static and works on state shared by the controllers, so it has to come after
        // the new configuration is bound and before the next distance is finished.
        UMeasAurelMSCQAController::ResetDebugExportForTesting();
        CannedDistance();
        // 0.001 mm per pixel is 1 um per pixel, the 1.000000 in the expected text. The 40 pixel
        // line would be 40 um long, yet the length written is 3, following the three profile
        // samples.
        m_pImg->fMMPerPixel = 0.001F;
        UMeasAurelMSCQAController* p_dist = FinishedDistance("0,0,40,0");
        ASSERT_NE(p_dist, nullptr);
        const bool b_expected = *sz_key == '\0';
        // With the export off even the folder must be missing, not merely empty.
        ASSERT_EQ(std::filesystem::exists(str_debug), b_expected);
        if (!b_expected)
        {
            continue;
        }
        std::vector<std::filesystem::path> vec_files;
        for (const auto& entry : std::filesystem::directory_iterator(str_debug))
        {
            vec_files.push_back(entry.path());
        }
        ASSERT_EQ(vec_files.size(), 1U);
        // lstat looks at the entry itself and would not follow a link. The mask 07777 drops the
        // file type and keeps the permission bits with the set-id and sticky bits, so an extra bit
        // of that sort fails too.
        const auto mode_of = [](const std::filesystem::path& path) {
            struct stat st = {};
            EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
            return st.st_mode & 07777;
        };
        EXPECT_EQ(mode_of(str_reports), 0700U);
        EXPECT_EQ(mode_of(str_debug), 0700U);
        EXPECT_EQ(mode_of(vec_files[0]), 0600U);
        const std::string str_name = vec_files[0].filename().string();
        // Only the end of the name is fixed here, with the channel counted from 1; what stands
        // before it is left open.
        const std::string str_suffix = "_Curve_" + std::to_string(p_dist->GetChanIndex()) + ".csv";
        // Without this check a shorter name would make the unsigned subtraction below wrap round.
        ASSERT_GE(str_name.size(), str_suffix.size());
        EXPECT_EQ(str_name.substr(str_name.size() - str_suffix.size()), str_suffix);
        std::ifstream in(vec_files[0], std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        // Rows run as far as the longest column, the profile. Each series takes an index, a value
        // and a blank column; row 1 has 20 and 31 but leaves the second fit curve blank, since
        // that has one sample, and row 2 has only the 30.
        EXPECT_EQ(content.str(), "Meas input data:\r\n"
                                 ",ROI coords: ,(x=0 y=0),(x=40 y=0)\r\n"
                                 ",The physical length of image per pixle(um): 1.000000\r\n"
                                 ",The length of ROI(um): 3\r\n"
                                 "\r\n"
                                 "Image output data:\r\n"
                                 ",Max value: 30,Min value: 10,Mean value: 20\r\n"
                                 ",Max value index: 1 ,Max value in fit curve: 0\r\n"
                                 ",Min value index: 0 ,min value in fit curve: 1\r\n"
                                 "\r\n"
                                 ",0,10.000000,,0,11.000000,,0,9.000000,\r\n"
                                 ",1,20.000000,,1,31.000000,,,\r\n"
                                 ",2,30.000000,,,,,\r\n");
    }
}

// Each kind of measurement must answer the ruler's settings request with its own keys plus two
// shared ones, and with nothing else.
TEST_F(QAControllerTest, RulerSettingsFollowTheKind)
{
    // Set before the controllers are made; the shell ratio must hand on this thickness at the end
    // of the loop.
    UMeasParamMng::GetInstance()->SetStrainShellThick(2.5F);
    struct Case
    {
        int32_t nItem;
        std::vector<std::string> vecKeys;
    };
    const std::vector<std::string> vec_common{"calc_output_result_on_finish", "re_activation_mode"};
    for (const Case& c : {Case{ids::kAutoDist, {"ruler_color", "ruler_line_width"}}, Case{ids::kManualDist, {}},
                          Case{ids::kDensity, {}},
                          Case{ids::kRatioFix, {"shell_thickness_method", "shell_can_be_selected"}},
                          Case{ids::kRatioShell,
                               {"shell_thickness_method", "shell_thickness_value", "shape_need_close",
                                "shell_can_be_selected"}},
                          Case{ids::kRegion1, {"shape_need_close"}}})
    {
        SCOPED_TRACE(c.nItem);
        UMeasAurelMSCQAController* p_controller = MakeQA(c.nItem);
        ASSERT_NE(p_controller, nullptr);
        // The receiver creates the command and returns its address as a number in Result, so the
        // caller owns it and deletes it at the end of the pass.
        UChildMessage request{0, 26517, 1, 0, 0};
        p_controller->HandleChildRequest(&request);
        auto* p_cmd = reinterpret_cast<URulerAdditionalInfoCmd*>(static_cast<intptr_t>(request.Result));
        ASSERT_NE(p_cmd, nullptr);
        EXPECT_EQ(p_cmd->GetCmdName(), "AurelMSCQA");
        // The exact count catches a surplus key, which looking up the expected ones would not. For
        // the shell ratio it is 4 + 2 = 6.
        EXPECT_EQ(p_cmd->GetCount(), c.vecKeys.size() + vec_common.size());
        for (const std::string& str_key : c.vecKeys)
        {
            EXPECT_TRUE(p_cmd->HasKey(str_key)) << str_key;
        }
        int32_t n_value = 0;
        EXPECT_TRUE(p_cmd->GetInt("re_activation_mode", n_value));
        EXPECT_EQ(n_value, 1);
        // The other kinds carry no thickness value, so there is nothing to compare for them.
        if (c.nItem == ids::kRatioShell)
        {
            float f_thick = 0.0F;
            std::string str_method;
            EXPECT_TRUE(p_cmd->GetFloat("shell_thickness_value", f_thick));
            EXPECT_EQ(f_thick, 2.5F);
            EXPECT_TRUE(p_cmd->GetText("shell_thickness_method", str_method));
            EXPECT_EQ(str_method, "on_doing");
        }
        delete p_cmd;
    }
}

// Walks the first three channels, then removes the processor to see what a controller without a
// channel does.
TEST_F(QAControllerTest, TheDistanceColourIsTheChannelsAndMissingWithoutAChannel)
{
    const std::vector<int32_t> vec_colours{0xFFFF00, 0xAE84FE, 0x0EF000};
    for (int32_t n_chan = 1; n_chan <= 3; ++n_chan)
    {
        UMeasAurelMSCQAController* p_dist = MakeQA(ids::kAutoDist);
        ASSERT_EQ(p_dist->GetChanIndex(), n_chan);
        // Records the channel as held, so that the next pass is given the following one.
        Claim(p_dist);
        URulerAdditionalInfoCmd cmd;
        // Unlike request 26517, this one carries the address of the caller's own command, which is
        // filled in place; it lives on the stack and is not deleted.
        UChildMessage request{0, 26586, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&cmd)), 0};
        p_dist->HandleChildRequest(&request);
        int32_t n_colour = 0;
        EXPECT_TRUE(cmd.GetInt("ruler_color", n_colour));
        EXPECT_EQ(n_colour, vec_colours[static_cast<size_t>(n_chan - 1)]);
        float f_width = 0.0F;
        EXPECT_TRUE(cmd.GetFloat("ruler_line_width", f_width));
        EXPECT_EQ(f_width, 0.1F);
    }
    // Without the processor no channel is handed out (-1): no colour, and
    // the colour table is never read outside its eight entries.
    DeleteProcessor();
    UMeasAurelMSCQAController* p_lost = MakeQA(ids::kAutoDist);
    EXPECT_EQ(p_lost->GetChanIndex(), -1);
    URulerAdditionalInfoCmd cmd;
    // Called directly, without a request, to show that the key is left out altogether rather than
    // given a default colour.
    p_lost->FillRulerSettings(cmd);
    EXPECT_FALSE(cmd.HasKey("ruler_color"));
    int32_t n_colour = 0;
    // 0 and 9 are the nearest numbers outside the channels 1 to 8.
    EXPECT_FALSE(UMeasAurelMSCQAController::GetChanColor(0, n_colour));
    EXPECT_FALSE(UMeasAurelMSCQAController::GetChanColor(9, n_colour));
}

// The cursor type decides which of two requests is answered: type 0 gives a marker number and type
// 1 a marker text, and the other request gets 0.
TEST_F(QAControllerTest, MarkerRequestsAnswerByTheCursorType)
{
    UMeasAurelMSCQAController* p_dist = MakeQA(ids::kDensity);
    ASSERT_NE(p_dist, nullptr);
    int n_number = 0;
    for (int32_t n_cursor : {0, 1})
    {
        SCOPED_TRACE(n_cursor);
        struct CursorPreset : StepPresetAccessor
        {
            int32_t nCursor = 0;
            int32_t GetCursorType() override { return nCursor; }
        };
        auto* p_preset = new CursorPreset();
        p_preset->nCursor = n_cursor;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
        // Without this the 1 written in the first pass would still be here and the second pass
        // could not show that nothing was written.
        n_number = 0;
        // The number comes back through the address passed in, and Result only tells whether it
        // was set.
        UChildMessage number{0, 26572, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&n_number)), 0};
        p_dist->HandleChildRequest(&number);
        // Here Result itself is the answer: the address of the text, or 0 when there is none.
        UChildMessage text{0, 26587, 0, 0, 0};
        p_dist->HandleChildRequest(&text);
        if (n_cursor == 0)
        {
            EXPECT_EQ(number.Result, 1);
            EXPECT_EQ(n_number, 1);
            EXPECT_EQ(text.Result, 0);
        }
        else
        {
            EXPECT_EQ(number.Result, 0);
            EXPECT_EQ(n_number, 0);
            // Stops before the next line would read through a null address.
            ASSERT_NE(text.Result, 0);
            EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<intptr_t>(text.Result)), "1");
        }
    }
    // The loop registered its own presets, so the fixture's pointer to an earlier one is dropped
    // and not used again.
    m_pPreset = nullptr;
}

// Fills every field with a value that can be told apart, checks the saved segments one by one,
// then loads them into a new controller and follows the record to the processor.
TEST_F(QAControllerTest, SaveAndLoadCarryEveryKey)
{
    // The running function takes the record over.
    DeleteProcessor();
    // Made with the default argument, in place of the one from SetUp that was made with false.
    MakeProcessor();
    UMeasParamMng::GetInstance()->SetRulerLineWidth(0.75F);
    UMeasAurelMSCQAController* p_source = MakeQA(ids::kAutoDist);
    ASSERT_NE(p_source, nullptr);
    Claim(p_source);
    Finish(p_source);
    EXPECT_FALSE(p_source->IsTakeParamOnFinish());
    EXPECT_EQ(p_source->GetRulerLineWidth(), 0.75F);
    // The argument true makes the record if there is none; with false, as used at the end, a
    // missing record is answered with null.
    UMeasAurelMSCQAExtraFrameData* p_extra = p_source->GetExtraFrameData(true);
    p_extra->valid = true;
    p_extra->modeValue = 4.0F;
    p_extra->secondValue = 6;
    p_extra->visibleMap[0] = false;
    p_extra->rectMap[3] = {1.0F, 2.0F, 3.0F, 4.0F};
    // Keys 3 and 5 leave a gap, so a save that wrote positions instead of keys would be noticed.
    p_extra->rectMap[5] = {5.0F, 6.0F, 7.0F, 8.0F};
    p_extra->firstSwitch = true;
    p_extra->secondSwitch = false;
    p_extra->hiddenSwitch = true;
    p_extra->pairList = {{1, 2}, {3, 4}};

    UFrmControllerData data;
    p_source->Save(data);
    const auto& seg = data.m_mapFloatSeg;
    EXPECT_EQ(seg.at(0), (std::vector<float>{1.0F}));
    EXPECT_EQ(seg.at(1), (std::vector<float>{0.75F}));
    // A key and its flag as two floats: entry 0, not visible.
    EXPECT_EQ(seg.at(5), (std::vector<float>{0.0F, 0.0F}));
    EXPECT_EQ(seg.at(2), (std::vector<float>{4.0F}));
    EXPECT_EQ(seg.at(3), (std::vector<float>{6.0F}));
    // Five numbers for each rectangle, the key followed by its four values, in rising order of the
    // keys: 3 with 1 to 4, then 5 with 5 to 8.
    EXPECT_EQ(seg.at(4), (std::vector<float>{3.0F, 1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 5.0F, 6.0F, 7.0F, 8.0F}));
    EXPECT_EQ(seg.at(6), (std::vector<float>{1.0F}));
    EXPECT_EQ(seg.at(7), (std::vector<float>{0.0F}));
    EXPECT_EQ(seg.at(8), (std::vector<float>{1.0F}));
    EXPECT_EQ(seg.at(10), (std::vector<float>{1.0F, 2.0F, 3.0F, 4.0F}));
    // Segment 9 carries the shell thickness, which a distance does not have, so the key must be
    // absent rather than hold 0.
    EXPECT_EQ(seg.count(9), 0U);

    // A frame of another exam: the source is gone, the line width differs.
    delete p_source;
    // Differs from the saved 0.75, so the width read back after the load can only come from the
    // record.
    UMeasParamMng::GetInstance()->SetRulerLineWidth(0.2F);
    UMeasAurelMSCQAController* p_loaded = MakeQA(ids::kAutoDist);
    ASSERT_NE(p_loaded, nullptr);
    ASSERT_EQ(p_loaded->GetChanIndex(), 1);
    // Saved on another channel than the one the new controller was given.
    data.m_mapFloatSeg[0] = {3.0F};
    // Moves the controller from the channel it was given, 1, to the saved 3, and claims it.
    p_loaded->Load(data);
    EXPECT_EQ(p_loaded->GetChanIndex(), 3);
    EXPECT_EQ(p_loaded->GetChanIndexText(), "3");
    EXPECT_FALSE(p_loaded->IsTakeParamOnFinish());
    EXPECT_FALSE(p_loaded->IsChanVisible());
    // Loading writes the saved width into the shared parameters, not just into the controller.
    EXPECT_EQ(UMeasParamMng::GetInstance()->GetRulerLineWidth(), 0.75F);
    // The saved channel is claimed again.
    const UMeasAurelMSCQAChanTable::ChanMap& map_three =
        UMeasAurelMSCQAChanTable::GetChanTable()->GetChanUsedStats()[0].chanObjMapList[2];
    ASSERT_EQ(map_three.count(ids::kAutoDist), 1U);
    EXPECT_EQ(map_three.at(ids::kAutoDist), p_loaded);
    // The processor took a copy of the record, every field.
    const UMeasAurelMSCQAExtraFrameData* p_copy = m_pProcessor->GetExtraFrameData();
    ASSERT_NE(p_copy, nullptr);
    EXPECT_TRUE(p_copy->valid);
    EXPECT_EQ(p_copy->modeValue, 4.0F);
    EXPECT_EQ(p_copy->secondValue, 6);
    EXPECT_EQ(p_copy->rectMap, (std::map<int, std::vector<float>>{{3, {1, 2, 3, 4}}, {5, {5, 6, 7, 8}}}));
    EXPECT_TRUE(p_copy->firstSwitch);
    EXPECT_FALSE(p_copy->secondSwitch);
    EXPECT_TRUE(p_copy->hiddenSwitch);
    EXPECT_EQ(p_copy->pairList, (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(p_copy->visibleMap, (std::map<int, bool>{{0, false}}));
    // The controller keeps none once handed over.
    EXPECT_EQ(p_loaded->GetExtraFrameData(false), nullptr);
    EXPECT_EQ(m_pAsserts->Count(), 0U) << ::testing::PrintToString(m_pAsserts->Reported());
}

TEST_F(QAControllerTest, IncompleteEntriesAreSkippedAndShortRectanglesPadded)
{
    DeleteProcessor();
    MakeProcessor();
    UMeasAurelMSCQAController* p_source = MakeQA(ids::kDensity);
    ASSERT_NE(p_source, nullptr);
    UMeasAurelMSCQAExtraFrameData* p_extra = p_source->GetExtraFrameData(true);
    p_extra->valid = true;
    p_extra->rectMap[2] = {9.0F, 8.0F};
    UFrmControllerData saved;
    p_source->Save(saved);
    // The missing values are filled with 0, so the entry keeps its five numbers and a reader can
    // still step through the segment.
    EXPECT_EQ(saved.m_mapFloatSeg.at(4), (std::vector<float>{2.0F, 9.0F, 8.0F, 0.0F, 0.0F}));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"(coordSet.size() >= len)"}));

    UFrmControllerData data;
    data.m_mapFloatSeg[0] = {2.0F};
    // The first five numbers form rectangle 1; the remaining 7 and 5 are too few for another and
    // are dropped without spoiling the first.
    data.m_mapFloatSeg[4] = {1.0F, 1.0F, 2.0F, 3.0F, 4.0F, 7.0F, 5.0F};
    // 1 and 2 make a pair, and the 3 without a partner is dropped.
    data.m_mapFloatSeg[10] = {1.0F, 2.0F, 3.0F};
    // A segment that is present but has no numbers must leave the field at 0 and not be read.
    data.m_mapFloatSeg[3] = {};
    UMeasAurelMSCQAController* p_loaded = MakeQA(ids::kDensity);
    p_loaded->Load(data);
    const UMeasAurelMSCQAExtraFrameData* p_copy = m_pProcessor->GetExtraFrameData();
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->rectMap, (std::map<int, std::vector<float>>{{1, {1, 2, 3, 4}}}));
    EXPECT_EQ(p_copy->pairList, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(p_copy->secondValue, 0);
}

TEST_F(QAControllerTest, AnEmptyFrameRecordIsReportedAndChangesNothing)
{
    UMeasAurelMSCQAController* p_loaded = MakeQA(ids::kDensity);
    // Kept for comparison, since a load would otherwise replace it with the saved channel.
    const int32_t n_chan = p_loaded->GetChanIndex();
    UFrmControllerData data;
    p_loaded->Load(data);
    EXPECT_EQ(p_loaded->GetChanIndex(), n_chan);
    EXPECT_EQ(m_pProcessor->GetExtraFrameData(), nullptr);
    ASSERT_FALSE(m_pAsserts->Reported().empty());
    // Compares the text of the failed condition, so rewording that condition in the controller
    // means changing this line too.
    EXPECT_EQ(m_pAsserts->Reported()[0], "!data.m_mapFloatSeg.empty()");
}

TEST_F(QAControllerTest, AShellRatioLoadsItsThicknessAndDrawsTheShellOnlyWhenThick)
{
    for (float f_thick : {0.0F, 2.0F})
    {
        SCOPED_TRACE(f_thick);
        // Starts from the opposite of the expected state: on for thickness 0, off for 2. The load
        // must therefore change it, and one that left the state alone would fail in both passes.
        UMeasParamMng::GetInstance()->SetStrainShellState(!(f_thick != 0.0F));
        m_pLayer->vecMessages.clear();
        UMeasAurelMSCQAController* p_shell = MakeQA(ids::kRatioShell);
        ASSERT_NE(p_shell, nullptr);
        UFrmControllerData data;
        data.m_mapFloatSeg[0] = {1.0F};
        data.m_mapFloatSeg[9] = {f_thick};
        p_shell->Load(data);
        EXPECT_EQ(p_shell->GetShellThickness(), f_thick);
        EXPECT_EQ(UMeasParamMng::GetInstance()->GetStrainShellState(), f_thick != 0.0F);
        // Message 26677 must be sent once for a thickness of 2 and not at all for 0.
        EXPECT_EQ(m_pLayer->Count(26677), f_thick != 0.0F ? 1U : 0U);
        // Saved into a fresh record, so the thickness found there comes from the controller and
        // not from the loaded data.
        UFrmControllerData again;
        p_shell->Save(again);
        EXPECT_EQ(again.m_mapFloatSeg.at(9), (std::vector<float>{f_thick}));
        delete p_shell;
    }
}

TEST_F(QAControllerTest, NegativeRatiosAreHiddenFromTheResultWindowAndTheExport)
{
    UMeasAurelMSCQAController* p_ratio = MakeQA(ids::kRatioFix);
    ASSERT_NE(p_ratio, nullptr);
    SetValue(p_ratio, 132936, 12.0F, 14000);
    // The one negative value; 12 and 0.5 beside it show that only the negative ratio is affected.
    SetValue(p_ratio, 132940, -1.0F, 14000);
    SetValue(p_ratio, 132941, 0.5F, 14000);
    UMeasResultGroup group;
    p_ratio->PrepareGroupData(group);
    EXPECT_EQ(group.m_nChannel, p_ratio->GetChanIndex());
    std::map<int32_t, bool> map_shown;
    for (const UMeasResultItem& item : group.m_vecItem)
    {
        map_shown[item.GetItemId()] = item.m_bValid;
        EXPECT_TRUE(item.m_nValueRangeTag == 0 || item.m_nValueRangeTag == 4);
    }
    // at() throws for a missing item, so the hidden ratio must still be in the group, only marked
    // as not valid.
    EXPECT_TRUE(map_shown.at(132936));
    EXPECT_FALSE(map_shown.at(132940));
    EXPECT_TRUE(map_shown.at(132941));
    // The results listed for the export hold a value exactly where the
    // window shows one; the controller's own results stay as they were.
    const std::vector<UUnivMeasData> vec_listed = p_ratio->GetListedResults();
    // The sizes must agree as well, or a list that left out the hidden item would pass the loop
    // below.
    EXPECT_EQ(vec_listed.size(), map_shown.size());
    for (const UUnivMeasData& data : vec_listed)
    {
        ASSERT_EQ(map_shown.count(data.m_nItemId), 1U) << data.m_nItemId;
        EXPECT_EQ(data.m_bValid, map_shown.at(data.m_nItemId)) << data.m_nItemId;
    }
    // Hiding works on copies: in the controller's own results even the ratio of -1 stays valid.
    for (const UUnivMeasData& data : p_ratio->GetResult())
    {
        EXPECT_TRUE(data.m_bValid) << data.m_nItemId;
    }
}
