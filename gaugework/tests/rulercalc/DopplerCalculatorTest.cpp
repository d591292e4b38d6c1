// The spectrum mark and colour velocity calculators against the case table
// the NumPy script works out (velocities, gradients, indices, times, heart
// rates, accelerations, slopes, colour decoding and profiles), and their
// first-point, record-count and output-list rules.

#include "DrawerShapeInfo.h"
#include "LineCalcTestKit.h"
#include "MRIntegralDrawerShapeInfo.h"
#include "MVPhtDrawerShapeInfo.h"
#include "RIDrawerShapeInfo.h"
#include "TextTableRows.h"
#include "TimeDrawerShapeInfo.h"
#include "UMPResultCalculator.h"
#include "UPWTimeVelResultCalculator.h"
#include "URIResultCalculator.h"
#include "URulerCalcValues.h"
#include "URulerCalculatorFactory.h"
#include "UTimeResultCalculator.h"
#include "UVeloCProfileResultCalculator.h"
#include "UVeloCResultCalculator.h"
#include "UVeloRatioResultCalculator.h"
#include "UVeloResultCalculator.h"
#include "VeloCDrawerShapeInfo.h"
#include "VeloCProfileDrawerShapeInfo.h"
#include "VeloDrawerShapeInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace line_calc_test;

namespace
{
// Splits on runs of whitespace, so doubled spaces or tabs yield no empty words, and an empty or
// blank text gives an empty list.
std::vector<std::string> DopplerWords(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Keeps the order of the numbers, since the callers address them by position. std::stoi throws on
// a word that does not start with a number, which fails the running test.
std::vector<int> DopplerInts(const std::string& text)
{
    std::vector<int> values;
    for (const std::string& w : DopplerWords(text))
        values.push_back(std::stoi(w));
    return values;
}

// One result a table row or a case asks for. The value stays text because it is read in three
// ways: "inv" for the unknown value, a whole number for meaning 21, and a float for the rest.
struct DopplerExpected
{
    int32_t nMeaning;
    std::string strValue;
};

// Turns "32:50 35:1" into {32, "50"} and {35, "1"}, keeping the order, which ExpectDopplerResults
// compares too.
std::vector<DopplerExpected> DopplerExpectedResults(const std::string& text)
{
    // A lone "-" stands for a row that must give no results. It has to be caught here, as
    // std::stoi would throw on it.
    std::vector<DopplerExpected> out;
    if (text == "-")
        return out;
    for (const std::string& w : DopplerWords(text))
    {
        const size_t colon = w.find(':');
        out.push_back({std::stoi(w.substr(0, colon)), w.substr(colon + 1)});
    }
    return out;
}

// How the rows of one kind are run: the ruler type the calculator is created for, the view it
// works in, and the meanings asked of it.
struct DopplerKind
{
    int nRulerType;
    MEAS_VIEW_TYPE eView;
    std::vector<int32_t> vecWant;
};

// Keyed by the first field of a table row. The view also decides how the setup field is read, and
// the last test of the table loop walks this map to see that each kind had rows. A new kind
// therefore needs an entry here, a branch in MakeRecords and at least one row.
const std::map<std::string, DopplerKind>& DopplerKinds()
{
    // Built on the first call and shared afterwards, so iterators from separate calls belong to
    // the same map and may be compared, as the table test does with find() and end().
    static const std::map<std::string, DopplerKind> kinds = {
        {"ri", {24, MEAS_VIEW_D, {69, 33, 41, 34, 29, 30, 42, 43, 53, 50, 51, 45}}},
        {"mp", {124, MEAS_VIEW_D, {33, 41, 88, 43, 29, 30, 53, 50, 51, 45, 255}}},
        {"accel", {19, MEAS_VIEW_D, {36, 72, 37, 73, 38, 39, 40, 69}}},
        {"pht", {37, MEAS_VIEW_D, {19, 32, 40}}},
        {"mr", {35, MEAS_VIEW_D, {19, 142}}},
        {"velo", {18, MEAS_VIEW_D, {32, 35, 69, 41, 42, 43, 88, 70, 45}}},
        {"time", {9, MEAS_VIEW_D, {19, 21, 48, 49, 69}}},
        {"ratio", {113, MEAS_VIEW_D, {32, 35, 69, 84, 85}}},
        {"timevel", {164, MEAS_VIEW_D, {19, 32}}},
        {"colour", {20, MEAS_VIEW_C, {4, 28}}},
        {"profile", {133, MEAS_VIEW_C, {4, 15, 41, 44, 116}}},
    };
    return kinds;
}

// Takes the x at index i and the y right after it. The index is not checked, so i + 1 must lie
// inside the list; both numbers are narrowed to 16 bits.
UPoint DopplerPoint(const std::vector<int>& v, size_t i)
{
    return UPoint(int16_t(v[i]), int16_t(v[i + 1]));
}

// Builds the shape records of a table row and keeps them alive while the calculator reads them
// through plain pointers.
class DopplerCalcTest : public LineCalcTest
{
protected:
    // The records of a row's marks, for the calculator of its kind.
    void MakeRecords(const std::string& kind, const std::vector<int>& m, int16_t n_cursor, bool b_vertical_scan)
    {
        // Frees the records of the row before. The pointers in m_vecShapes dangle from here until
        // they are rebuilt at the end, so nothing in between may use them.
        m_vecOwned.clear();
        // Takes ownership of the record at once; the order of the calls becomes the order in which
        // the calculator gets the records.
        auto add = [this](DrawerShapeInfo* p) { m_vecOwned.emplace_back(p); };
        if (kind == "ri")
            add(new RIDrawerShapeInfo(DopplerPoint(m, 0), DopplerPoint(m, 2)));
        else if (kind == "mp")
        {
            // Six marks make three points, held in a plain record's point list rather than in a
            // type of its own.
            auto* p = new DrawerShapeInfo();
            p->m_vecPoints = {DopplerPoint(m, 0), DopplerPoint(m, 2), DopplerPoint(m, 4)};
            add(p);
        }
        else if (kind == "accel")
            add(new TwoAnchorDrawerShapeInfo(ULine(DopplerPoint(m, 0), DopplerPoint(m, 2))));
        else if (kind == "pht")
        {
            auto* p = new MVPhtDrawerShapeInfo();
            // Four numbers are a finished line. Any other count is a ruler with its first point
            // alone, which takes the first two numbers.
            if (m.size() == 4)
                p->SetLine(ULine(DopplerPoint(m, 0), DopplerPoint(m, 2)));
            else
                p->SetFirstPoint(DopplerPoint(m, 0));
            add(p);
        }
        else if (kind == "mr")
            add(new MRIntegralDrawerShapeInfo(DopplerPoint(m, 0), DopplerPoint(m, 2)));
        else if (kind == "velo")
            add(new VeloDrawerShapeInfo(DopplerPoint(m, 1)));
        else if (kind == "time")
            add(new TimeDrawerShapeInfo(ULine(DopplerPoint(m, 1), DopplerPoint(m, 3)), int16_t(m[0])));
        else if (kind == "ratio")
        {
            // Two separate records, not one with two points. Their order matters: the calculator
            // tells the first velocity from the second by position.
            add(new VeloDrawerShapeInfo(DopplerPoint(m, 0)));
            add(new VeloDrawerShapeInfo(DopplerPoint(m, 2)));
        }
        else if (kind == "timevel")
        {
            // The time record must come first and the velocity second, the same order the test
            // with missing records relies on.
            add(new TimeDrawerShapeInfo(ULine(DopplerPoint(m, 0), DopplerPoint(m, 2)), 1));
            add(new VeloDrawerShapeInfo(DopplerPoint(m, 4)));
        }
        else if (kind == "colour")
        {
            // The mark sits on pixel (50, 50), the one the table test paints with the row's colour
            // code; move one and the other has to follow. The scan line is fixed and upright, so
            // between rows only the cursor angle changes.
            auto* p = new VeloCDrawerShapeInfo();
            p->m_point = UPoint(50, 50);
            p->m_scanLine = ULine(50, 250, 50, 50);
            p->m_nCursorAngle = n_cursor;
            add(p);
        }
        else if (kind == "profile")
        {
            // The marks start with x, y and end x. The y serves both ends, so the profile is
            // always level, and the scan line is either upright or level, giving two different
            // directions between beam and profile.
            auto* p = new VeloCProfileDrawerShapeInfo();
            p->m_profileLine = ULine(int16_t(m[0]), int16_t(m[1]), int16_t(m[2]), int16_t(m[1]));
            p->m_scanLine = b_vertical_scan ? ULine(60, 300, 60, 100) : ULine(10, 300, 200, 300);
            p->m_nCursorAngle = n_cursor;
            add(p);
        }
        // Rebuilt from the owned records in the same order, replacing the pointers to the freed
        // ones.
        m_vecShapes.clear();
        for (const auto& p : m_vecOwned)
            m_vecShapes.push_back(p.get());
    }

    // Owns the records of the current row; they live until the next MakeRecords call or the end of
    // the test.
    std::vector<std::unique_ptr<DrawerShapeInfo>> m_vecOwned;
    // Borrowed pointers to the records in m_vecOwned, laid out as the array the calculators take.
    std::vector<DrawerShapeInfo*> m_vecShapes;
};

// Checks the complete list: a missing, extra or misplaced meaning fails just as a wrong value
// does. A failed ASSERT only leaves this helper, so a calling loop still goes on to its next case.
void ExpectDopplerResults(const UMeasResultSet& set, const std::vector<DopplerExpected>& expected)
{
    std::vector<int32_t> want_meanings;
    for (const DopplerExpected& e : expected)
        want_meanings.push_back(e.nMeaning);
    // Has to stop on a mismatch, because the loop below pairs results with expectations by index
    // and would otherwise ask for results that do not exist.
    ASSERT_EQ(Meanings(set), want_meanings);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const UMeasResult* p_result = set.GetResult(int(i));
        const std::string what = "meaning " + std::to_string(expected[i].nMeaning);
        // Meaning 21 holds a whole-number rate together with a cycle count, so it is read with its
        // own getter and the rate is compared exactly.
        if (expected[i].nMeaning == 21)
        {
            int32_t rate = 0;
            int16_t cycle = 0;
            ASSERT_TRUE(p_result->GetHRValue(rate, cycle)) << what;
            EXPECT_EQ(rate, std::stoi(expected[i].strValue)) << what;
            continue;
        }
        float value = 0.0F;
        ASSERT_TRUE(p_result->GetFloat(value)) << what;
        // The unknown value is a fixed marker and must match exactly, without the tolerance used
        // for worked-out values. The text "inv" is no number either, so std::stof would throw on
        // it.
        if (expected[i].strValue == "inv")
            EXPECT_EQ(value, rulercalc::kInvalidFloat) << what;
        else
            line_calc_test::ExpectClose(std::stof(expected[i].strValue), value, what);
    }
}
} // namespace

TEST_F(DopplerCalcTest, EveryCaseOfTheTableGivesTheScriptsResultsInItsOrder)
{
    m_img->MakeMatrix(256, 256);
    // Rows seen for each kind. It is checked after the loop, so that a table lacking a kind cannot
    // pass unnoticed.
    std::map<std::string, int> counts;
    for (const text_table::Row& row :
         text_table::ReadRows(std::string(TEST_DATA_DIR) + "/rulercalc/doppler-cases.tsv", 4))
    {
        // A profile row carries a number for each pixel, so a failure message shows only the first
        // 160 characters of a row.
        SCOPED_TRACE(row.strLine.substr(0, 160));
        const std::string& kind = row.vecFields[0];
        const auto it = DopplerKinds().find(kind);
        // An unknown kind ends the whole test, since the iterator is dereferenced right below.
        ASSERT_NE(it, DopplerKinds().end()) << kind;
        const std::vector<std::string> setup = DopplerWords(row.vecFields[1]);
        const std::vector<int> marks = DopplerInts(row.vecFields[2]);
        int16_t n_cursor = 0;
        bool b_vertical = true;
        if (it->second.eView == MEAS_VIEW_D)
        {
            // The nine words are the velocity scale, the base line, the reversal flag, the time
            // scale, the calibration angle and the four numbers of the spectrum's rectangle.
            ASSERT_EQ(setup.size(), 9U);
            m_img->fDVelocityScale = std::stof(setup[0]);
            m_img->nDBaseLine = std::stoi(setup[1]);
            m_img->bVRev = setup[2] == "1";
            m_img->fDTimeScale = std::stof(setup[3]);
            m_img->nDCalibrateAngle = std::stoi(setup[4]);
            m_img->spectrumRect = URect(int16_t(std::stoi(setup[5])), int16_t(std::stoi(setup[6])),
                                        int16_t(std::stoi(setup[7])), int16_t(std::stoi(setup[8])));
        }
        else
        {
            // Colour rows start with the two ends of the speed scope. A profile row goes on with
            // the distance scale, the cursor angle and the scan line's direction.
            m_img->fCLowSpeed = std::stof(setup[0]);
            m_img->fCHighSpeed = std::stof(setup[1]);
            if (kind == "colour")
            {
                // The first mark is the colour code of the pixel and the second the cursor angle,
                // which MakeRecords gets as a parameter rather than from the marks.
                m_img->SetPixel(50, 50, 0, uint8_t(marks[0]));
                n_cursor = int16_t(marks[1]);
            }
            else
            {
                m_img->fBDistanceScale = std::stof(setup[2]);
                n_cursor = int16_t(std::stoi(setup[3]));
                b_vertical = setup[4] == "v";
                // After x, y and end x comes one code per pixel, both ends included. For a line
                // from 10 to 12 the codes are marks 3, 4 and 5, so the list must hold end minus
                // start plus 1 of them.
                for (int x = marks[0]; x <= marks[2]; ++x)
                    m_img->SetPixel(x, marks[1], 0, uint8_t(marks[size_t(3 + x - marks[0])]));
            }
        }
        // A "velo" row names its own ruler type in its first mark, so the type 18 in the kinds'
        // table is not used here, and its point starts at the second mark.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(kind == "velo" ? marks[0] : it->second.nRulerType);
        Want(it->second.vecWant);
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        ASSERT_NE(calc, nullptr);
        calc->SetCalculatorParam(Image(), it->second.eView);
        MakeRecords(kind, marks, n_cursor, b_vertical);
        // Read before the calculation because the colour rows need their expected angle, the first
        // result listed, to know whether an assertion is due.
        const std::vector<DopplerExpected> expected = DopplerExpectedResults(row.vecFields[3]);
        // Angles that cannot be corrected for are reported by the point
        // calculator.
        if (kind == "colour" && !UVeloCResultCalculator::IsCorrectableAngle(std::stof(expected[0].strValue)))
            m_vecExpectedAsserts.push_back("f_vel_angle >=0 && f_vel_angle < 81");
        calc->CalculateResult(m_vecShapes.data(), int(m_vecShapes.size()));
        ExpectDopplerResults(calc->GetResultSet(), expected);
        ++counts[kind];
    }
    // Looking up a kind that had no row inserts a count of 0, which fails here.
    for (const auto& [kind, info] : DopplerKinds())
        EXPECT_GT(counts[kind], 0) << kind;
    // Exactly 517 colour rows; a shortened table would otherwise still pass with the rows it has
    // left.
    EXPECT_EQ(counts["colour"], 2 * 256 + 5);
}

TEST_F(DopplerCalcTest, TheVelocityTypesAddOnlyTheMeaningsTheirTypeLists)
{
    // With a scale of 1 and the base line at 200, the mark at y = 150 lies 50 rows away and gives
    // the velocity 50 expected below.
    m_img->fDVelocityScale = 1.0F;
    m_img->nDBaseLine = 200;
    struct
    {
        int type;
        std::vector<int32_t> added;
    } cases[] = {{131, {41}}, {18, {41, 42}}, {132, {42}}, {123, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.type);
        // Both meanings are asked for in each case, so whatever is absent from the results was
        // left out because of the ruler's type.
        Want({41, 42});
        auto calc = Make<UVeloResultCalculator>(MEAS_VIEW_D);
        VeloDrawerShapeInfo record(UPoint(10, 150));
        DrawerShapeInfo* shapes[] = {&record};
        calc->CalculateResult(shapes, 1);
        EXPECT_EQ(Meanings(calc->GetResultSet()), c.added);
        for (int32_t meaning : c.added)
            EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), meaning), 50.0F);
        // The first-point results go through the same rule.
        calc->ClearResult();
        // Starts again from an emptied result set with only the first point and no record at all.
        calc->InitShapeValue(UPoint(10, 150), nullptr);
        // The first point may bring other meanings as well; only the four velocity ones are
        // compared, in the order they were added.
        std::vector<int32_t> kept;
        for (int32_t meaning : Meanings(calc->GetResultSet()))
        {
            if (meaning == 41 || meaning == 42 || meaning == 43 || meaning == 88)
                kept.push_back(meaning);
        }
        // Type 18 also lists 88 and 43 at its first point, though only 41 and 42 were asked for.
        // The other types list the same meanings as in the full calculation.
        const std::vector<int32_t> typed = c.type == 18 ? std::vector<int32_t>{41, 42, 88, 43} : c.added;
        EXPECT_EQ(kept, typed);
    }
    // A record without a point must give nothing, not even an unknown value. Type 18 is used
    // because it adds both 41 and 42 when there is a mark.
    VeloDrawerShapeInfo no_mark;
    DrawerShapeInfo* shapes[] = {&no_mark};
    m_info.m_eRulerType = static_cast<RULER_TYPE>(18);
    auto calc = Make<UVeloResultCalculator>(MEAS_VIEW_D);
    calc->CalculateResult(shapes, 1);
    EXPECT_TRUE(Meanings(calc->GetResultSet()).empty());
}

TEST_F(DopplerCalcTest, FirstPointResultsOfTheIndexRulersLeaveTheLaterPointsUnknown)
{
    m_img->fDVelocityScale = 0.5F;
    m_img->nDBaseLine = 300;
    struct
    {
        // For each ruler type: the meanings asked for, those of them present after the first point
        // in ascending order, and those present that must hold the unknown value.
        int type;
        std::vector<int32_t> list;
        std::vector<int32_t> after;
        std::vector<int32_t> invalid;
    } cases[] = {
        // The two-point ruler puts the diastolic velocities back as unknown.
        {24, {42, 43, 44, 41}, {41, 42, 43}, {42, 43}},
        // The three-point ruler drops them.
        {124, {42, 88, 43, 44, 41}, {41}, {}},
        // The time and velocity ruler's velocity waits for its mark.
        {164, {32, 19}, {19, 32}, {19, 32}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.type);
        Want(c.list);
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        calc->SetCalculatorParam(Image(), MEAS_VIEW_D);
        calc->InitShapeValue(UPoint(40, 60), nullptr);
        std::vector<int32_t> listed;
        // Meanings that were not asked for are left aside, and the rest is sorted, so this
        // comparison is about presence and not about order.
        for (int32_t meaning : Meanings(calc->GetResultSet()))
        {
            if (std::find(c.list.begin(), c.list.end(), meaning) != c.list.end())
                listed.push_back(meaning);
        }
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.after);
        for (int32_t meaning : c.invalid)
            EXPECT_EQ(FloatOf(calc->GetResultSet(), meaning), rulercalc::kInvalidFloat) << meaning;
        if (c.type == 24)
        {
            // The point at y = 60 lies 240 rows from the base line at 300, and 240 times 0.5 is
            // 120.
            EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), 41), 120.0F);
        }
        if (c.type == 164)
        {
            // Read from the unsorted results, since the sorting above has lost their order.
            EXPECT_EQ(Meanings(calc->GetResultSet()).back(), 32) << "the unknown velocity comes last";
        }
    }
}

TEST_F(DopplerCalcTest, TheTimeRulersFirstPointCarriesAnUnknownRateWithTheRecordsCycles)
{
    m_info.m_eRulerType = static_cast<RULER_TYPE>(9);
    // The second list leaves out 21, which shows that the rate appears only when it is asked for.
    for (const auto& list : {std::vector<int32_t>{21, 19}, std::vector<int32_t>{19}})
    {
        Want(list);
        auto calc = Make<UTimeResultCalculator>(MEAS_VIEW_M);
        TimeDrawerShapeInfo record;
        // A count other than 1, so that the 3 found below can be traced to this record.
        record.m_nHRCycle = 3;
        calc->InitShapeValue(UPoint(10, 10), &record);
        const bool wanted = list.front() == 21;
        std::vector<int32_t> meanings = Meanings(calc->GetResultSet());
        EXPECT_EQ(std::count(meanings.begin(), meanings.end(), 21), wanted ? 1 : 0);
        if (!wanted)
            continue;
        int32_t rate = 0;
        int16_t cycle = 0;
        // The rate is the last result even though 21 was asked for first, hence the index of the
        // last entry.
        ASSERT_TRUE(calc->GetResultSet().GetResult(int(meanings.size()) - 1)->GetHRValue(rate, cycle));
        EXPECT_EQ(rate, rulercalc::kInvalidInt);
        EXPECT_EQ(cycle, 3);
    }
}

TEST(DopplerHeartRateTest, RatesThatNoWholeNumberHoldsAreUnknown)
{
    // The rate is 60000 ms times the cycles over the time: 60000 / 500 is 120, and 120000 / 700 is
    // 171.4, given as 171. A time of zero or an unknown time gives the unknown rate.
    EXPECT_EQ(UTimeResultCalculator::HeartRate(1, 500.0F), 120);
    EXPECT_EQ(UTimeResultCalculator::HeartRate(2, 700.0F), 171);
    EXPECT_EQ(UTimeResultCalculator::HeartRate(1, 0.0F), rulercalc::kInvalidInt);
    EXPECT_EQ(UTimeResultCalculator::HeartRate(1, rulercalc::kInvalidFloat), rulercalc::kInvalidInt);
    // 32767 cycles over 1e-5 ms would be far beyond any 32-bit rate.
    EXPECT_EQ(UTimeResultCalculator::HeartRate(32767, 1e-5F), rulercalc::kInvalidInt);
}

TEST_F(DopplerCalcTest, PairCalculatorsGivenFewerRecordsReadNoneThatIsMissing)
{
    m_img->fDVelocityScale = 1.0F;
    m_img->nDBaseLine = 200;
    m_img->fDTimeScale = 2.0F;
    // The mark lies 50 rows from the base line, which gives the 50 of meaning 32; the span is 50
    // pixels at 2 each, which gives the 100 of meaning 19.
    VeloDrawerShapeInfo velo(UPoint(10, 150));
    TimeDrawerShapeInfo span(ULine(10, 100, 60, 100), 1);
    struct
    {
        int type;
        std::vector<DrawerShapeInfo*> shapes;
        std::vector<DopplerExpected> expected;
        // Whether the calculator reports the wrong record count through an assertion. The velocity
        // pair (113) does, while the time and velocity pair (164) just leaves the missing values
        // unknown.
        bool reported;
    } cases[] = {
        {113, {&velo}, {{32, "50"}, {35, "1"}, {69, "0"}, {84, "inv"}, {85, "inv"}}, true},
        {113, {}, {{32, "inv"}, {35, "inv"}, {69, "0"}, {84, "inv"}, {85, "inv"}}, true},
        {164, {&span}, {{19, "100"}, {32, "inv"}}, false},
        {164, {}, {{19, "inv"}, {32, "inv"}}, false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.shapes.size()));
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.type);
        Want({19, 32, 35, 69, 84, 85});
        std::unique_ptr<URulerResultCalculator> calc(URulerCalculatorFactory().CreateCalculator(&m_info));
        calc->SetCalculatorParam(Image(), MEAS_VIEW_D);
        // Only as many entries as the count says are passed: the sanitizer
        // catches a read past them.
        std::unique_ptr<DrawerShapeInfo*[]> exact(new DrawerShapeInfo*[c.shapes.size() + 1]);
        std::copy(c.shapes.begin(), c.shapes.end(), exact.get());
        // With no records the array itself is null, so the count has to be looked at before the
        // array.
        calc->CalculateResult(c.shapes.empty() ? nullptr : exact.get(), int(c.shapes.size()));
        ExpectDopplerResults(calc->GetResultSet(), c.expected);
        if (c.reported)
            m_vecExpectedAsserts.push_back("n_info_num == 2");
    }
}

TEST_F(DopplerCalcTest, FinishingAColourMarkUsesTheFinishedAngles)
{
    m_img->MakeMatrix(128, 128);
    m_img->fCLowSpeed = -64.0F;
    m_img->fCHighSpeed = 64.0F;
    // Code 192 lies 64 steps above the middle code 128, half of the upper range, so it stands for
    // half of 64.
    m_img->SetPixel(20, 20, 0, 192);
    m_info.m_eRulerType = static_cast<RULER_TYPE>(20);
    Want({4, 28});
    auto calc = Make<UVeloCResultCalculator>(MEAS_VIEW_C);
    VeloCDrawerShapeInfo record;
    record.m_point = UPoint(20, 20);
    record.m_scanLine = ULine(20, 100, 20, 20);
    record.m_nCursorAngle = 0;
    // The finished angles differ by 60 degrees while the drawing angle is 0, so each call gives
    // its own angle and velocity: 32 while drawing, and 32 / cos 60 = 64 when finished.
    record.m_nFinishCursorAngle = 70;
    record.m_nFinishScanLineAngle = 10;
    DrawerShapeInfo* shapes[] = {&record};
    calc->CalculateResult(shapes, 1);
    EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), 4), 0.0F);
    // Level 192 of a -64 .. 64 scope is 32 cm/s.
    EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), 28), 32.0F);
    // Emptied so that the values read below can only come from FinishResult.
    calc->ClearResult();
    calc->FinishResult(shapes, 1);
    EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), 4), 60.0F);
    line_calc_test::ExpectClose(64.0F, FloatOf(calc->GetResultSet(), 28), "corrected by cos 60");
}

TEST_F(DopplerCalcTest, AProfileAddsFlowOnlyWhenAskedAndANeverDrawnLineOnlyTheAngle)
{
    m_img->MakeMatrix(128, 128);
    m_img->fCLowSpeed = -64.0F;
    m_img->fCHighSpeed = 64.0F;
    m_img->fBDistanceScale = 0.02F;
    m_info.m_eRulerType = static_cast<RULER_TYPE>(133);
    VeloCProfileDrawerShapeInfo record;
    record.m_profileLine = ULine(10, 30, 30, 30);
    record.m_scanLine = ULine(60, 100, 60, 10);
    DrawerShapeInfo* shapes[] = {&record};
    // 116 is left out here, so the list must end with 44.
    Want({4, 15, 41, 44});
    auto calc = Make<UVeloCProfileResultCalculator>(MEAS_VIEW_C);
    calc->CalculateResult(shapes, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{4, 15, 41, 44}));
    // No colour anywhere: every velocity is 0.
    EXPECT_FLOAT_EQ(FloatOf(calc->GetResultSet(), 41), 0.0F);
    calc->ClearResult();
    VeloCProfileDrawerShapeInfo never_drawn;
    DrawerShapeInfo* none[] = {&never_drawn};
    // Now 116 is asked for too, yet a record whose line was never set must still give the angle
    // alone.
    Want({4, 15, 41, 44, 116});
    calc->CalculateResult(none, 1);
    EXPECT_EQ(Meanings(calc->GetResultSet()), (std::vector<int32_t>{4}));
}

// The profile's peak is the first velocity along the line (from x = 10 to
// x = 30 here) of the largest magnitude, unless a later one comes within
// 1e-6 of it in single precision: then the later one. On large magnitudes
// the 1e-6 is below the float's step, so of two of one magnitude and
// opposite signs the first holds; on small ones the later one does. The
// first pixel and the last count as any other.
TEST_F(DopplerCalcTest, AProfilesPeakIsTheFirstOfTheLargestMagnitudeUnlessALaterOneComesWithin1e6)
{
    m_img->MakeMatrix(64, 64);
    m_img->fCLowSpeed = -64.0F;
    m_img->fCHighSpeed = 64.0F;
    m_img->fBDistanceScale = 0.02F;
    m_info.m_eRulerType = static_cast<RULER_TYPE>(133);
    Want({4, 15, 41, 44});
    VeloCProfileDrawerShapeInfo record;
    record.m_profileLine = ULine(10, 30, 30, 30);
    record.m_scanLine = ULine(60, 60, 60, 10);
    DrawerShapeInfo* shapes[] = {&record};
    auto calc = Make<UVeloCProfileResultCalculator>(MEAS_VIEW_C);
    // Gives the peak for a row of pixels with the listed codes. The row is wiped first, so that
    // codes from an earlier call do not leak into this one, and the results are cleared for the
    // same reason.
    const auto peak_of = [&](const std::vector<std::pair<int, uint8_t>>& codes) {
        for (int x = 0; x < 64; ++x)
            m_img->SetPixel(x, 30, 0);
        for (const auto& [x, code] : codes)
            m_img->SetPixel(x, 30, 0, code);
        calc->ClearResult();
        calc->CalculateResult(shapes, 1);
        return FloatOf(calc->GetResultSet(), 41);
    };
    const float up = peak_of({{12, 255}});
    const float down = peak_of({{12, 1}});
    ASSERT_GT(up, 10.0F);
    // Exact equality is needed: the cases below tell the two apart by sign alone and compare
    // without a tolerance.
    ASSERT_EQ(down, -up) << "the codes 255 and 1 lie as far from no flow";
    const float smaller = peak_of({{12, 250}});
    ASSERT_GT(smaller, 0.0F);
    // The gap of more than 1 keeps this velocity far outside the 1e-6 margin, so it can never
    // count as level with the largest one.
    ASSERT_LT(smaller, up - 1.0F);
    ASSERT_EQ(peak_of({{12, 6}}), -smaller);
    const float small_up = peak_of({{12, 129}});
    const float small_down = peak_of({{12, 127}});
    ASSERT_GT(small_up, 0.0F);
    // Below 1, neighbouring floats lie at most 6e-8 apart, so a margin of 1e-6 takes effect.
    // Between 32 and 64 they lie about 3.8e-6 apart, and taking 1e-6 off rounds back to the same
    // value.
    ASSERT_LT(small_up, 1.0F);
    ASSERT_EQ(small_down, -small_up);

    // The codes by x and the peak they must give. With 129, 127, 129 and 127 at 10, 19, 20 and 30,
    // each later pixel replaces the one before, so the last, negative one holds. In the final case
    // the small codes come after a large one and change nothing.
    const struct
    {
        std::vector<std::pair<int, uint8_t>> codes;
        float peak;
    } cases[] = {
        {{{12, 255}, {27, 1}}, up},
        {{{12, 1}, {27, 255}}, down},
        {{{12, 129}, {27, 127}}, small_down},
        {{{12, 127}, {27, 129}}, small_up},
        {{{10, 1}}, down},
        {{{10, 1}, {30, 255}}, down},
        {{{10, 127}, {30, 129}}, small_up},
        {{{10, 129}, {19, 127}, {20, 129}, {30, 127}}, small_down},
        {{{11, 129}, {18, 250}, {26, 255}}, up},
        {{{13, 250}, {29, 6}}, smaller},
        {{{12, 255}, {20, 129}, {30, 127}}, up},
    };
    // The peaks are compared exactly, as each expected value came from the same calculator and
    // line with a single coloured pixel.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(peak_of(cases[i].codes), cases[i].peak) << "case " << i;
}
