/*
 * Exercises the auto EF, LV run and auto trace controllers through their commands, requests and
 * results. Outputs are delivered by ruler output type; a controller turns the types it knows into
 * result items and works out further values, such as ejection fractions, from them. The outcome
 * also depends on the fake image side, the message layer, the measurement store and the user role,
 * so a test sets those first. Some expected numbers are read from tables under TEST_DATA_DIR.
 * Controllers made under an LV study are not deleted singly; the tests delete the study.
 */
#include "SpecialCtlHarness.h"

#include "UAutoEFController.h"
#include "UAutoTraceController.h"
#include "UBaseMeasItemDefEx.h"
#include "ULVController.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStudy.h"
#include "UMeasZuvavirAccessor.h"
#include "URulerMeanTraceCmd.h"
#include "URulerPointLocate.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace special_test;

namespace
{
class CardiacControllerTest : public SpecialCtlHarness
{
protected:
    // Takes back the role accessor before the base tear-down, since a test may stop at an ASSERT
    // with the engineer's role still registered, and later tests would then run with it.
    void TearDown() override
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        SpecialCtlHarness::TearDown();
    }
    // An item that is not a calculation comes back as null from the cast.
    static UCalcItemDefEx* CalcItem(int32_t n_id)
    {
        return dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
    }
    // A study of the LV rows as the parent of LV controllers.
    UMeasStudy* LVStudy() { return new UMeasStudy(m_pParent.get(), ids::kLVStudy, MEAS_VIEW_B); }
};

// The service engineer, as the host's accessor reports the user role.
class CardiacEngineerAccessor : public UMeasZuvavirAccessor
{
public:
    std::string GetCurrenUserRole() override { return "Engineer"; }
};

// The ruler id decides here: for the same op, 131 gives no command, while s_nPointRuler gives a
// point command that starts at the origin.
TEST_F(CardiacControllerTest, AutoEFCommandsOnlyForThePointRuler)
{
    UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
    EXPECT_EQ(Command(p, 131), nullptr);
    std::unique_ptr<URulerCmd> cmd = Command(p, UAutoEFController::s_nPointRuler);
    auto* p_point = dynamic_cast<URulerPointLocate*>(cmd.get());
    ASSERT_NE(p_point, nullptr);
    EXPECT_EQ(p_point->GetPoint(), UPoint(0, 0));
    EXPECT_STREQ(p->GetControllerName(), "AutoEFController");
    delete p;
}

// Answers are numbers, 1 for yes and 0 for no. The from-file answer follows the image side's flag,
// so both settings are run; the other two answers stay the same in either.
TEST_F(CardiacControllerTest, AutoEFAnswersItsRulersQuestions)
{
    for (const bool b_from_file : {false, true})
    {
        m_pImg->bAutoEFFromFile = b_from_file;
        UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
        EXPECT_EQ(Ask(p, UAutoEFController::s_nReqIsAutoEF), 1);
        EXPECT_EQ(Ask(p, UAutoEFController::s_nReqIsCine), 0);
        EXPECT_EQ(Ask(p, UAutoEFController::s_nReqIsFromFile), b_from_file ? 1 : 0);
        delete p;
    }
    // No image side: not from a file.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    // The fixture's pointer is dropped together with the registration, so that nothing uses the
    // fake after it has been taken out.
    m_pImg = nullptr;
    UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
    EXPECT_EQ(Ask(p, UAutoEFController::s_nReqIsFromFile), 0);
    delete p;
}

// An output is given as type, value, whether it has a value, and unit. Types 0 and 2 become the
// EDV4 and EDV2 results; type 1 has no value and must leave no ESV4 record at all, not even a zero
// one.
TEST_F(CardiacControllerTest, AutoEFTakesOnlyOutputsWithValuesAndResetsOnRequest)
{
    UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
    // With wParam 0, lParam picks the meaning: 0 asks whether there is a result, answered with 0
    // or 1, and a negative value resets.
    EXPECT_EQ(Ask(p, UAutoEFController::s_nReqResetOrAskResult, 0, 0), 0);
    DeliverOutputs(p, {{0, 120.0F, true, 13000}, {1, 0.0F, false, 13000}, {2, 90.0F, true, 13000}});
    EXPECT_FLOAT_EQ(ResultValue(p, ids::kEDV4), 120.0F);
    EXPECT_FLOAT_EQ(ResultValue(p, ids::kEDV2), 90.0F);
    bool b_esv_record = false;
    for (const UUnivMeasData& data : p->GetResult())
        b_esv_record = b_esv_record || data.m_nItemId == ids::kESV4;
    EXPECT_FALSE(b_esv_record) << "an output without a value became a result";
    EXPECT_EQ(Ask(p, UAutoEFController::s_nReqResetOrAskResult, 0, 0), 1);

    // The cleared-results and 26515 requests change nothing here.
    const size_t n_results = p->GetResult().size();
    // Emptied here so that the count at the end sees the one results-changed request caused by the
    // reset, and not any from the delivery above.
    m_pParent->vecRequests.clear();
    Ask(p, UMeasStepController::s_nReqRulerResultCleared);
    Ask(p, 26515);
    EXPECT_EQ(p->GetResult().size(), n_results);
    EXPECT_TRUE(m_pParent->vecRequests.empty());

    // A negative lParam resets everything.
    Ask(p, UAutoEFController::s_nReqResetOrAskResult, 0, -1);
    EXPECT_TRUE(p->GetResult().empty());
    EXPECT_EQ(Ask(p, UAutoEFController::s_nReqResetOrAskResult, 0, 0), 0);
    EXPECT_EQ(m_pParent->Count(UMeasStepController::s_nReqResultsChanged), 1U);
    delete p;
}

// What the image side reports for a view: Simpson's biplane volume over 20
// discs whose diameters follow half a sine over the long axis.
float SimpsonBiplaneVolume(double d_length, double d_a, double d_b)
{
    double d_sum = 0.0;
    for (int i = 0; i < 20; ++i)
    {
        // Each disc is sampled at its middle, hence the + 0.5: disc 0 gives sin(0.025 pi), about
        // 0.078, and disc 10 gives about 0.997.
        const double d_s = std::sin(M_PI * (i + 0.5) / 20.0);
        d_sum += d_a * d_s * d_b * d_s;
    }
    // The 20 squared sines add up to 10, so the result equals pi / 8 * length * a * b: a length of
    // 8 with diameters of 4 and 4 gives about 50.27.
    return static_cast<float>(M_PI / 4.0 * d_length / 20.0 * d_sum);
}

// A table row holds a length and two diameters for each of four views, then the four volumes, then
// the two expected fractions. The volume of view i is delivered as output type i.
TEST_F(CardiacControllerTest, AutoEFWorksOutTheEjectionFractionOfEachView)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/autoef/autoef-values.tsv");
    std::string str_line;
    // The first line is read and dropped; the cases start at the second.
    std::getline(in, str_line);
    int n_cases = 0;
    while (std::getline(in, str_line))
    {
        SCOPED_TRACE(str_line);
        ++n_cases;
        std::istringstream row(str_line);
        double d_views[4][3];
        double d_volumes[4];
        double d_ef4 = 0.0;
        double d_ef2 = 0.0;
        for (auto& view : d_views)
            row >> view[0] >> view[1] >> view[2];
        for (double& d_volume : d_volumes)
            row >> d_volume;
        row >> d_ef4 >> d_ef2;
        std::vector<Output> vec_outputs;
        for (int i = 0; i < 4; ++i)
        {
            const float f_volume = SimpsonBiplaneVolume(d_views[i][0], d_views[i][1], d_views[i][2]);
            // Compares the fake with the table first, so that a wrong input volume is not mistaken
            // for a wrong fraction from the controller.
            EXPECT_NEAR(f_volume, d_volumes[i], d_volumes[i] * 1e-5) << "the fake's volume " << i;
            vec_outputs.push_back({static_cast<int16_t>(i), f_volume, true, 13000});
        }
        // Each view's EF from the controller's own volumes: the four-chamber
        // one on a four-chamber slice, the two-chamber one on a two-chamber
        // slice.
        for (const int n_slice : {0, 1})
        {
            // Set before the controller is made and fed, since the slice type decides which
            // fraction is looked for. The same four outputs go in both times.
            m_pImg->nSliceType = n_slice;
            UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
            DeliverOutputs(p, vec_outputs);
            const int32_t n_ef = n_slice == 0 ? ids::kEF4 : ids::kEF2;
            const double d_expected = n_slice == 0 ? d_ef4 : d_ef2;
            EXPECT_NEAR(ResultValue(p, n_ef), d_expected, d_expected * 1e-4) << "slice " << n_slice;
            delete p;
        }
    }
    // A table that cannot be opened would skip the loop and pass without a single check. The fixed
    // count catches that, and has to change along with the number of rows.
    EXPECT_EQ(n_cases, 3);
}

// The controller gets the shown views by a message to the layer and asks the image side for the
// slice type of the first one. Slice type 0 allows own data for EF4, 1 for EF2 and 2 for neither.
TEST_F(CardiacControllerTest, AutoEFUsesOwnDataForTheShownViewOnly)
{
    const UGUID view = meas_test::FakeMeasImgInterface::MakeImg(7, 0).id;
    m_pLayer->Hook(UAutoEFController::s_nMsgBViews, [view](UMessage& m) {
        // LParam carries the address of an array that the hook fills in place, so it needs room
        // for two ids. The second is set to zero, which leaves one shown view.
        auto* p_views = reinterpret_cast<UGUID*>(static_cast<intptr_t>(m.LParam));
        p_views[0] = view;
        p_views[1] = UGUID(0);
    });
    const struct
    {
        int slice;
        bool b_a4c;
        bool b_a2c;
    } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slice);
        m_pImg->nSliceType = c.slice;
        // Cleared per case, or front() could be an entry from an earlier case.
        m_pImg->vecSliceAsked.clear();
        EXPECT_EQ(p->CalcUseSelfDataOnly(CalcItem(ids::kEF4)), c.b_a4c);
        EXPECT_EQ(p->CalcUseSelfDataOnly(CalcItem(ids::kEF2)), c.b_a2c);
        ASSERT_FALSE(m_pImg->vecSliceAsked.empty());
        EXPECT_EQ(m_pImg->vecSliceAsked.front(), view);
    }
    EXPECT_FALSE(p->CalcUseSelfDataOnly(nullptr));
    // Without an image side the four-chamber test decides.
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    // With no slice type to ask for, the answers are those of slice type 0 above.
    EXPECT_TRUE(p->CalcUseSelfDataOnly(CalcItem(ids::kEF4)));
    EXPECT_FALSE(p->CalcUseSelfDataOnly(CalcItem(ids::kEF2)));
    delete p;
}

// Three states are run in turn. A ruler that is not finished posts a stop message to the manager;
// a finished one outside auto EF has nothing to clear; a finished one inside auto EF is cleared on
// the image side, without a message.
TEST_F(CardiacControllerTest, AutoEFDeletingTheRulerStopsOrClearsAutoEF)
{
    UAutoEFController* p = Make<UAutoEFController>(ids::kAutoEFOp, UAutoEFController::s_nPointRuler);
    p->DeleteStartedRuler();
    std::vector<meas_test::RecordedMessage> posted = Posted(UAutoEFController::s_nMeasManagerId);
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].nMessage, UAutoEFController::s_nMsgStopAutoEF);
    EXPECT_EQ(m_pImg->nClearAutoEF, 0);
    UMail::TheMailBox.Clear();

    // Finishing the ruler is what moves the controller to completed; the ASSERT below confirms it,
    // because the second half relies on that state.
    p->GetRulerController()->OnRulerDone();
    ASSERT_TRUE(p->IsCompleted());
    // Drops whatever finishing the ruler posted, so that the last check sees messages from
    // DeleteStartedRuler alone.
    UMail::TheMailBox.Clear();
    p->DeleteStartedRuler();
    EXPECT_EQ(m_pImg->nClearAutoEF, 0) << "not in auto EF: nothing to clear";
    m_pImg->bEnterAutoEF = true;
    p->DeleteStartedRuler();
    EXPECT_EQ(m_pImg->nClearAutoEF, 1);
    EXPECT_TRUE(Posted(UAutoEFController::s_nMeasManagerId).empty());
    delete p;
}

// Started at the first op of the group, the controller takes in the ops after it as well. Output
// types follow the op order from 0 to 3, but the fifth op has type 87 instead of 4, which is why
// an output of type 4 finds no item.
TEST_F(CardiacControllerTest, LVRunFillsTheSuccessiveOpsFromOneRulerSequence)
{
    UMeasStudy* p_study = LVStudy();
    ULVController* p = Make<ULVController>(ids::kRVAWdOp, 1, p_study);
    EXPECT_EQ(p->GetOpList(),
              (std::vector<int32_t>{ids::kRVAWdOp, ids::kRVIDdOp, ids::kIVSdOp, ids::kLVIDdOp, ids::kLVPWdOp}));
    std::map<int32_t, int32_t> map_output;
    p->GetOutputType2Id(map_output);
    EXPECT_EQ(map_output, (std::map<int32_t, int32_t>{
                              {0, ids::kRVAWd}, {1, ids::kRVIDd}, {2, ids::kIVSd}, {3, ids::kLVIDd}, {87, ids::kLVPWd}}));
    // The main results, then the other shown results of the ops.
    EXPECT_EQ(p->GetDisplayList(), (std::vector<int32_t>{ids::kRVAWd, ids::kRVIDd, ids::kIVSd, ids::kLVIDd,
                                                         ids::kLVPWd, ids::kLVIDdExtra}));
    // Distinct values, so a wrong map shows; type 4 finds no item.
    DeliverOutputs(p, {{0, 0.41F}, {1, 2.1F}, {2, 0.93F}, {3, 4.87F}, {87, 1.02F}, {4, 9.9F}});
    // LVIDdExtra is in the display list but has no output type in this run, so no value is
    // expected for it.
    const std::map<int32_t, float> expected = {{ids::kRVAWd, 0.41F}, {ids::kRVIDd, 2.1F}, {ids::kIVSd, 0.93F},
                                               {ids::kLVIDd, 4.87F}, {ids::kLVPWd, 1.02F}};
    for (const auto& [n_item, f_value] : expected)
        EXPECT_FLOAT_EQ(ResultValue(p, n_item), f_value) << n_item;
    // Besides the LV run's calculations, nothing else.
    const long n_dimensions = std::count_if(p->GetResult().begin(), p->GetResult().end(),
                                            [&](const UUnivMeasData& data) { return expected.count(data.m_nItemId) != 0; });
    // All five values were found above, so a count of five rules out a second record for any of
    // them. The total then leaves exactly four calculated records: 5 + 4 = 9.
    EXPECT_EQ(n_dimensions, static_cast<long>(expected.size()));
    EXPECT_EQ(p->GetResult().size(), expected.size() + 4);
    // The controller is not deleted on its own here; it was made with the study as its parent.
    delete p_study;
}

// One case of the LV run's value table (lvrun/lv-values.tsv, written by
// lv_values.py from the published forms).
struct LVRunCase
{
    // Dimensions are in centimetres whatever strUnit says; the unit tells how the test delivers
    // them.
    float fIVSd, fLVIDd, fLVPWd, fLVIDs;
    std::string strUnit;
    // Expected results, the same for either delivery unit, so they are compared without scaling.
    double dEDV, dEF, dFS, dMass;
};

// Gives an empty list when the table cannot be opened, so the caller has to check the size before
// it loops.
std::vector<LVRunCase> LVRunCases()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/lvrun/lv-values.tsv");
    std::vector<LVRunCase> vec_cases;
    std::string str_line;
    std::getline(in, str_line);
    while (std::getline(in, str_line))
    {
        std::istringstream row(str_line);
        // The reference holds for this pass alone, as the next emplace_back may move the elements.
        LVRunCase& c = vec_cases.emplace_back();
        row >> c.fIVSd >> c.fLVIDd >> c.fLVPWd >> c.fLVIDs >> c.strUnit >> c.dEDV >> c.dEF >> c.dFS >> c.dMass;
    }
    return vec_cases;
}

// Relative 1e-4 (single precision through the calculator).
void ExpectLVValue(float f_actual, double d_expected, const char* sz_name)
{
    // The tolerance grows with the expected value: 120 allows 0.012 either way. An expected 0
    // would demand an exact match.
    EXPECT_NEAR(f_actual, d_expected, std::abs(d_expected) * 1e-4) << sz_name;
}

// The run delivers the diastolic dimensions, while the systolic one has to come from the store; EF
// and FS need both.
TEST_F(CardiacControllerTest, LVRunWorksOutTeichholzFSAndMassFromItsResults)
{
    constexpr int32_t kLVIDs = 170317;
    constexpr int32_t kEDVTeich = 170320;
    constexpr int32_t kEFTeich = 170322;
    constexpr int32_t kFS = 170323;
    constexpr int32_t kMass = 170324;
    const std::vector<LVRunCase> vec_cases = LVRunCases();
    ASSERT_EQ(vec_cases.size(), 4U);
    for (const LVRunCase& c : vec_cases)
    {
        SCOPED_TRACE(std::to_string(c.fLVIDd) + " " + c.strUnit);
        // The systolic dimension measured before, in the store.
        UUnivMeasData lvids = meas_test::CrossRecord(kLVIDs, c.fLVIDs);
        // Has to be in the store before the outputs are delivered, as the calculated results are
        // read right after that. Asserted, because without the record EF and FS would fail for an
        // unrelated reason.
        ASSERT_TRUE(m_pDb->SaveData(&lvids, false, nullptr));
        UMeasStudy* p_study = LVStudy();
        ULVController* p = Make<ULVController>(ids::kRVAWdOp, 1, p_study);
        // A row in mm is delivered ten times larger with unit code 3002, a row in cm unchanged
        // with 3001: an LVIDd of 5 cm arrives as 50 in the first case.
        const bool b_mm = c.strUnit == "mm";
        const float f_scale = b_mm ? 10.0F : 1.0F;
        const int32_t n_unit = b_mm ? 3002 : 3001;
        // Distinct values for every output, so a wrong map changes the
        // numbers.
        DeliverOutputs(p, {{0, 0.41F * f_scale, true, n_unit},
                           {1, 2.1F * f_scale, true, n_unit},
                           {2, c.fIVSd * f_scale, true, n_unit},
                           {3, c.fLVIDd * f_scale, true, n_unit},
                           {87, c.fLVPWd * f_scale, true, n_unit}});
        // Kept in the ruler's unit; the calculations take it in cm.
        ExpectLVValue(ResultValue(p, ids::kLVIDd), c.fLVIDd * f_scale, "LVIDd as reported");
        // No f_scale from here on, so a result must not depend on the delivery unit. With
        // Teichholz's 7 / (2.4 + D) * D^3, a D of 5 cm gives about 118, while an unconverted 50
        // would give about 16698.
        ExpectLVValue(ResultValue(p, kEDVTeich), c.dEDV, "EDV");
        ExpectLVValue(ResultValue(p, kEFTeich), c.dEF, "EF");
        ExpectLVValue(ResultValue(p, kFS), c.dFS, "FS");
        ExpectLVValue(ResultValue(p, kMass), c.dMass, "LV mass");
        delete p_study;
    }
}

TEST_F(CardiacControllerTest, LVTablesByParentAndOp)
{
    // From the middle of the group: the op and those after it.
    UMeasStudy* p_study = LVStudy();
    // In this shorter run the types are numbered afresh from the starting op and the last op takes
    // 2; the 87 of the full run does not appear.
    ULVController* p_mid = Make<ULVController>(ids::kIVSdOp, 1, p_study);
    std::map<int32_t, int32_t> map_output;
    p_mid->GetOutputType2Id(map_output);
    EXPECT_EQ(map_output, (std::map<int32_t, int32_t>{{0, ids::kIVSd}, {1, ids::kLVIDd}, {2, ids::kLVPWd}}));
    // A study op that is no LV op: nothing.
    ULVController* p_other = Make<ULVController>(ids::kShadowOp, 1, p_study, kGroupId + 1);
    // The map still has the three entries from the call before, so finding it empty shows that the
    // method replaces the content instead of adding to it.
    p_other->GetOutputType2Id(map_output);
    EXPECT_TRUE(map_output.empty());
    EXPECT_TRUE(p_other->GetOpList().empty());
    EXPECT_TRUE(p_other->GetDisplayList().empty());
    delete p_study;
    // Outside a study: the op's own results by output type.
    ULVController* p_single = Make<ULVController>(ids::kLVIDdOp, 1);
    p_single->GetOutputType2Id(map_output);
    // LVIDdExtra has an output type of its own here, 1, whereas a study run lists it for display
    // without one.
    EXPECT_EQ(map_output, (std::map<int32_t, int32_t>{{0, ids::kLVIDd}, {1, ids::kLVIDdExtra}}));
    EXPECT_EQ(p_single->GetOpList(), std::vector<int32_t>{ids::kLVIDdOp});
    delete p_single;
}

// Outputs arrive for RVAWd, RVIDd and LVPWd. IVSd and LVIDd have no result and RVIDd's is made
// invalid, so two of the five ops count as finished.
TEST_F(CardiacControllerTest, LVFinishedOpsNeedAValidMainResult)
{
    UMeasStudy* p_study = LVStudy();
    ULVController* p = Make<ULVController>(ids::kRVAWdOp, 1, p_study);
    DeliverOutputs(p, {{0, 0.41F}, {1, 2.1F}, {87, 1.02F}});
    // RVIDd's result is present but not valid.
    for (UUnivMeasData& data : p->GetResult())
    {
        if (data.m_nItemId == ids::kRVIDd)
            data.m_bValid = false;
    }
    std::vector<int32_t> vec_ops;
    p->GetFinishedOp(vec_ops);
    EXPECT_EQ(vec_ops, (std::vector<int32_t>{ids::kRVAWdOp, ids::kLVPWdOp}));
    delete p_study;
}

// A colon is cut at the very start of the text, while one further in stays. The wParam tells the
// parent whether there is a text: 1 with one, 0 for null.
TEST_F(CardiacControllerTest, LVHelpTextReachesTheParentWithoutItsColon)
{
    const struct
    {
        const char* sz_text;
        int16_t n_wparam;
        const char* sz_expected;
    } cases[] = {{":Measure LVIDd", 1, "Measure LVIDd"}, {"Measure: IVSd", 1, "Measure: IVSd"}, {nullptr, 0, ""}};
    ULVController* p = Make<ULVController>(ids::kLVIDdOp, 1);
    for (const auto& c : cases)
    {
        // Traces the expected text, as the input itself may be null.
        SCOPED_TRACE(c.sz_expected);
        m_pParent->vecRequests.clear();
        Ask(p, meas_test::ControllerParentFake::s_nReqHelpText, 0, Addr(c.sz_text));
        std::vector<meas_test::RecordedRequest> requests = m_pParent->Of(meas_test::ControllerParentFake::s_nReqHelpText);
        ASSERT_EQ(requests.size(), 1U);
        EXPECT_EQ(requests[0].nWParam, c.n_wparam);
        EXPECT_EQ(requests[0].strText, c.sz_expected);
        // lParam is compared for the null text alone; with a text it is an address, and the
        // recorded string is compared instead.
        if (c.sz_text == nullptr)
        {
            EXPECT_EQ(requests[0].nLParam, 0);
        }
    }
    delete p;
}

// Outside a study both outputs of the op give a result. The second is then made invalid, so saving
// has to write the LVIDd row and skip LVIDdExtra.
TEST_F(CardiacControllerTest, LVSaveRequestStoresTheValidValues)
{
    ULVController* p = Make<ULVController>(ids::kLVIDdOp, 1);
    DeliverOutputs(p, {{0, 4.5F}, {1, 3.25F}});
    for (UUnivMeasData& data : p->GetResult())
    {
        if (data.m_nItemId == ids::kLVIDdExtra)
            data.m_bValid = false;
    }
    Ask(p, ULVController::s_nReqSaveValid);
    ASSERT_EQ(StoredRows(ids::kLVIDd).size(), 1U);
    EXPECT_TRUE(StoredRows(ids::kLVIDdExtra).empty());
    std::vector<meas_test::RecordedMessage> posted = Posted(ULVController::s_nMeasManagerId);
    // The save posts a single message to the manager, the one that refreshes the marks.
    ASSERT_EQ(posted.size(), 1U);
    EXPECT_EQ(posted[0].nMessage, ULVController::s_nMsgRefreshMarks);
    delete p;
}

// An op with mean results draws the mean trace with either trace ruler and without the engineer's
// role; the plain trace op does so for the engineer alone. Both get the same command type, and its
// flag tells them apart. Ruler 1 gives no command, even for the op with mean results.
TEST_F(CardiacControllerTest, AutoTraceDrawsTheMeanTraceForMeanResultsOrTheEngineer)
{
    const struct
    {
        int32_t n_op;
        int32_t n_ruler;
        bool b_engineer;
        int n_expected; // -1: no command
    } cases[] = {
        {ids::kAutoTraceOp, UAutoTraceController::s_nAutoTraceRuler, false, 1},
        {ids::kAutoTraceOp, UAutoTraceController::s_nTraceRuler, false, 1},
        {ids::kTraceOp, UAutoTraceController::s_nTraceRuler, false, 0},
        {ids::kTraceOp, UAutoTraceController::s_nTraceRuler, true, 1},
        {ids::kAutoTraceOp, 1, false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.n_op) + " ruler " + std::to_string(c.n_ruler));
        // Registered in each pass, with null for an ordinary user, so that the engineer of the
        // fourth case does not carry over into the last one.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(c.b_engineer ? new CardiacEngineerAccessor() : nullptr);
        UAutoTraceController* p = Make<UAutoTraceController>(c.n_op, c.n_ruler);
        std::unique_ptr<URulerCmd> cmd = Command(p, c.n_ruler);
        if (c.n_expected < 0)
        {
            EXPECT_EQ(cmd, nullptr);
        }
        else
        {
            auto* p_trace = dynamic_cast<URulerMeanTraceCmd*>(cmd.get());
            ASSERT_NE(p_trace, nullptr);
            EXPECT_EQ(p_trace->IsDrawMeanTrace(), c.n_expected == 1);
        }
        delete p;
    }
}
} // namespace
