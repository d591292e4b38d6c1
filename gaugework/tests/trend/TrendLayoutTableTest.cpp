// The drawing texts of every trend graph kind against the table that
// tests/data/trend/trend_layouts.py works out from the layout rules: for
// each case the earlier exams are made as store files, the graph is built
// through its interface (or the follicle handler) in the case's layout,
// and each element's kind, points and labels must be the table's.

#include "TrendFixture.h"

#include "ScopedToday.h"
#include "TextTableRows.h"
#include "UFLCDataHandler.h"
#include "UFLCGraphDataProvider.h"
#include "UIMTCurveInterfaceForApp.h"
#include "UIVFCurveInterfaceForApp.h"
#include "UQASCurveInterfaceForApp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;
using Stored = FileReportAccessor::StoredValue;

// Turns text rows of case data into stored exams and curve settings, runs the matching curve
// class, and copies the result into plain maps that can be compared. Each Build function calls
// StartCase for a new report store before it adds exams, then opens the report, sets the layout
// and asks for the curve data, in that order. The test loads the expected rows first, keyed by
// case name and element number, and the kind column of a case picks the Build function. Missing or
// extra elements show up as differing key lists, the texts are compared after that.
struct OracleElement
{
    std::string kind;
    std::string points;
    std::string labels;
};
using OracleElements = std::map<int32_t, OracleElement>;

// An empty part between two separators is kept, but one after the last separator is not: "a,,b"
// gives three parts, "a,b," gives two, and an empty text gives none. Callers index the parts
// directly, so the tables must supply enough of them.
std::vector<std::string> SplitOn(const std::string& str_text, char c_separator)
{
    std::vector<std::string> vec_parts;
    std::stringstream ss(str_text);
    std::string str_part;
    while (std::getline(ss, str_part, c_separator))
        vec_parts.push_back(str_part);
    return vec_parts;
}

// Takes year, month and day in that order, so "2024-03-05" gives UDate(2024, 3, 5). The table's
// "-" for no date would make std::stoi throw here, so BuildQAS tests for it first.
UDate DateOf(const std::string& str_text)
{
    const std::vector<std::string> vec_parts = SplitOn(str_text, '-');
    return UDate(std::stoi(vec_parts[0]), std::stoi(vec_parts[1]), std::stoi(vec_parts[2]));
}

// Year, month and day go into separate bytes, the year highest: 2024-03-05 becomes 2024 * 65536 +
// 3 * 256 + 5 = 132645637.
int32_t Packed(const UDate& date) { return date.Year() * 65536 + date.Month() * 256 + date.Day(); }

// "60,40,560,340,10,5,600,420": plot corners, origin offset, area corner.
TrendLayoutFunction LayoutOf(const std::string& str_layout)
{
    std::vector<int> vec_values;
    for (const std::string& str_value : SplitOn(str_layout, ','))
        vec_values.push_back(std::stoi(str_value));
    // The numbers are captured by value because the returned function is called after this one has
    // ended.
    return [vec_values](int, TREND_LAYOUT_STYLE* p_style)
    {
        // Points take 16-bit coordinates, so the table's numbers must fit that range.
        const auto at = [&](size_t i) { return static_cast<int16_t>(vec_values[i]); };
        p_style->plotTopLeft = UPoint(at(0), at(1));
        p_style->plotBottomRight = UPoint(at(2), at(3));
        p_style->originOffset = UPoint(at(4), at(5));
        p_style->areaBottomRight = UPoint(at(6), at(7));
        // The item size follows from the plot's bottom right corner, not from the area corner:
        // with the example above it is 600 by 380, though the area ends at 600, 420.
        p_style->itemWidth = vec_values[2] + 40;
        p_style->itemHeight = vec_values[3] + 40;
    };
}

// Only the exact text "-" means no value. "0" and negative numbers are real values and get stored.
std::optional<float> ValueOf(const std::string& str_text)
{
    if (str_text == "-")
        return std::nullopt;
    return std::stof(str_text);
}

// The texts are copied, so the result stays valid after the curve items it came from are deleted.
OracleElements ElementsOf(const std::map<int32_t, TREND_CURVE_ELEMENT>& map_elements)
{
    OracleElements elements;
    for (const auto& [n_key, element] : map_elements)
        elements[n_key] = {element.kind, element.points, element.labels};
    return elements;
}

class TrendLayoutTableTest : public TrendFixture
{
protected:
    // A new report on the open exam with the patient record's birthday and
    // LMP, and the earlier exams (series from 2 on) of the case.
    void StartCase(const UDate& birthday, const UDate& lmp)
    {
        // The previous case's manager is released before the next line destroys the previous
        // accessor, so it does not outlive it.
        m_pManager.reset();
        m_pReports = std::make_unique<FileReportAccessor>();
        // The registry is given a raw pointer while the fixture keeps ownership, so each new
        // accessor has to be registered again.
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReports.get());
        // An invalid date, such as a default UDate, is passed on as -1.
        m_info.m_nBirthday = birthday.IsValid() ? Packed(birthday) : -1;
        m_info.m_nGenLMPDate = lmp.IsValid() ? Packed(lmp) : -1;
        RemakeLive();
        m_nNextSeries = 2;
    }
    // The counter gives each exam its own series number in table order: 2 for the first, 3 for the
    // second.
    void Exam(const UDate& date, const std::vector<Stored>& vec_values) { History(m_nNextSeries++, date, vec_values); }

    // Exams are separated by ';' and their parts by ':'. An automatic exam is a date and one mean
    // value, a manual one is a date and three values, of which some may be "-".
    OracleElements BuildIMT(const std::map<std::string, std::string>& fields, const std::string& str_layout,
                            bool b_automatic)
    {
        StartCase(DateOf(fields.at("birthday")), UDate());
        for (const std::string& str_exam : SplitOn(fields.at("exams"), ';'))
        {
            const std::vector<std::string> vec_parts = SplitOn(str_exam, ':');
            std::vector<Stored> vec_values;
            if (b_automatic)
                vec_values.push_back({Id("B.GEN.QIMT.Mean"), SideText(1), 0, 3002, std::stof(vec_parts[1])});
            else
            {
                const std::string q = Qualifier({{QUAL_LOC, 2}, {QUAL_WALL, 2}, {QUAL_ANGLE, 1}});
                const int32_t n_items[3] = {9901, 9902, 9903};
                // Part 0 is the date, so item i reads part i + 1. From "2020-01-02:0.6:-:0.7"
                // items 9901 and 9903 are stored and 9902 is left out, which is not the same as
                // storing 0.
                for (int i = 0; i < 3; ++i)
                    if (const std::optional<float> value = ValueOf(vec_parts[static_cast<size_t>(i) + 1]))
                        vec_values.push_back({n_items[i], q, 0, 3002, *value});
            }
            Exam(DateOf(vec_parts[0]), vec_values);
        }
        UIMTCurveInterfaceForApp curves(Open());
        curves.SetLayoutFunction(LayoutOf(str_layout));
        std::vector<IMT_CURVE_ITEM_INFO*> vec_out;
        if (b_automatic)
            curves.GetRIMTCurveInfo(vec_out);
        else
            curves.GetIMTCurveInfo(vec_out, 1);
        return TakeSingle(vec_out);
    }

    // An exam is a date and two values, the first for side 2 and the second for side 1.
    // "2020-01-02:7.1:6.8" stores 7.1 under SideText(2), then 6.8 under SideText(1).
    OracleElements BuildQAS(const std::map<std::string, std::string>& fields, const std::string& str_layout)
    {
        const std::string& str_birthday = fields.at("birthday");
        StartCase(str_birthday == "-" ? UDate() : DateOf(str_birthday), UDate());
        for (const std::string& str_exam : SplitOn(fields.at("exams"), ';'))
        {
            const std::vector<std::string> vec_parts = SplitOn(str_exam, ':');
            std::vector<Stored> vec_values;
            for (int n_side : {2, 1})
                if (const std::optional<float> value = ValueOf(vec_parts[n_side == 2 ? 1 : 2]))
                    vec_values.push_back({115998, SideText(n_side), 0, 3002, *value});
            Exam(DateOf(vec_parts[0]), vec_values);
        }
        // Today's date is held until the function returns, so the expected texts do not depend on
        // the day the test runs.
        ScopedToday today(DateOf(fields.at("today")));
        UQASCurveInterfaceForApp curves(Open());
        curves.SetLayoutFunction(LayoutOf(str_layout));
        std::vector<CURVE_ITEM_INFO*> vec_out;
        curves.GetCurveInfo(vec_out);
        return TakeSingle(vec_out);
    }

    // Exams are given as days after the LMP: with an LMP of 2024-01-01, "10:52.5" is stored as an
    // exam of 2024-01-11 with the value 52.5.
    OracleElements BuildIVF(const std::map<std::string, std::string>& fields, const std::string& str_layout)
    {
        const UDate lmp = DateOf(fields.at("lmp"));
        StartCase(UDate(), lmp);
        for (const std::string& str_exam : SplitOn(fields.at("exams"), ';'))
        {
            const std::vector<std::string> vec_parts = SplitOn(str_exam, ':');
            Exam(lmp.AddDays(std::stoi(vec_parts[0])), {{Id("GYN.UT.L"), Qualifier({}), 0, 3001, std::stof(vec_parts[1])}});
        }
        UIVFCurveInterfaceForApp curves(Open());
        // "-" leaves the curve class with its own axis range. Otherwise the two numbers must be
        // set before the curve data is requested.
        if (fields.at("yrange") != "-")
        {
            const std::vector<std::string> vec_range = SplitOn(fields.at("yrange"), ',');
            curves.SetYAxisRange(std::stoi(vec_range[0]), std::stoi(vec_range[1]));
        }
        curves.SetIVFLayoutFunction(LayoutOf(str_layout));
        std::vector<IVF_CURVE_ITEM_INFO*> vec_out;
        curves.GetIVFCurveInfo(vec_out);
        return TakeSingle(vec_out);
    }

    // An exam is a day offset from the LMP, a position number and a value, for example
    // "10:1:12.5".
    OracleElements BuildFLC(const std::map<std::string, std::string>& fields, const std::string& str_layout)
    {
        const UDate lmp = DateOf(fields.at("lmp"));
        StartCase(UDate(), lmp);
        for (const std::string& str_exam : SplitOn(fields.at("exams"), ';'))
        {
            const std::vector<std::string> vec_parts = SplitOn(str_exam, ':');
            UMeasQualifier qualifier;
            qualifier.SetValueByCategory(QUAL_LOC, 1);
            qualifier.SetValueByCategory(QUAL_POSITION, 32);
            // Position numbers in the table count from 1, so 1 becomes 32 and 2 becomes 33.
            qualifier.SetPositionPropertyQualifier(31 + std::stoi(vec_parts[1]));
            Exam(lmp.AddDays(std::stoi(vec_parts[0])), {{131855, qualifier.GetQualifier(), 0, 3001, std::stof(vec_parts[2])}});
        }
        // The handler is not passed a report, so the shared pointer is set before it is made and
        // cleared once the data is read. Otherwise the next case could meet this case's manager.
        URptDataHandlerBase::SetCurrentReportDataManager(Open());
        UFLCDataHandler handler;
        handler.SetFLCLayoutFunction(LayoutOf(str_layout));
        FLC_CURVE_ITEM_INFO info;
        handler.GetFLCCurveInfo(&info, 1, 131855);
        URptDataHandlerBase::SetCurrentReportDataManager(nullptr);
        return ElementsOf(info.elements);
    }

    // Takes over the items the curve classes put in the vector: the first is copied before all are
    // deleted. The size check is an EXPECT, so a wrong count still frees the items, and an empty
    // vector gives an empty map.
    template <typename Item>
    static OracleElements TakeSingle(std::vector<Item*>& vec_out)
    {
        EXPECT_EQ(vec_out.size(), 1U);
        OracleElements elements = vec_out.empty() ? OracleElements() : ElementsOf(vec_out.front()->elements);
        for (Item* p_item : vec_out)
            delete p_item;
        return elements;
    }

    int32_t m_nNextSeries = 2;
};

TEST_F(TrendLayoutTableTest, EveryCaseDrawsWhatTheLayoutRulesGive)
{
    std::map<std::string, OracleElements> map_expected;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/trend/layout-expected.tsv", 5))
        map_expected[row.vecFields[0]][std::stoi(row.vecFields[1])] = {row.vecFields[2], row.vecFields[3],
                                                                       row.vecFields[4]};
    const std::vector<text_table::Row> vec_cases =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/trend/layout-cases.tsv", 4);
    // Without a minimum count, an empty or cut-off case table would pass with nothing compared.
    ASSERT_GE(vec_cases.size(), 15U);
    for (const text_table::Row& row : vec_cases)
    {
        const std::string& str_case = row.vecFields[0];
        const std::string& str_kind = row.vecFields[1];
        SCOPED_TRACE(str_case);
        std::map<std::string, std::string> map_fields;
        for (const std::string& str_field : SplitOn(row.vecFields[3], '|'))
        {
            // Splitting at the first '=' lets a value contain further ones.
            const size_t n_equal = str_field.find('=');
            map_fields[str_field.substr(0, n_equal)] = str_field.substr(n_equal + 1);
        }
        OracleElements built;
        if (str_kind == "imt" || str_kind == "rimt")
            built = BuildIMT(map_fields, row.vecFields[2], str_kind == "rimt");
        else if (str_kind == "qas")
            built = BuildQAS(map_fields, row.vecFields[2]);
        else if (str_kind == "ivf")
            built = BuildIVF(map_fields, row.vecFields[2]);
        else if (str_kind == "flc")
            built = BuildFLC(map_fields, row.vecFields[2]);
        else
            ADD_FAILURE() << "unknown kind " << str_kind;
        // Indexing a map with an unknown name inserts an empty entry, so a case without expected
        // rows is caught by the next check, which ends the test.
        const OracleElements& expected = map_expected[str_case];
        ASSERT_FALSE(expected.empty());
        std::vector<int32_t> vec_built_keys;
        for (const auto& [n_key, element] : built)
            vec_built_keys.push_back(n_key);
        std::vector<int32_t> vec_expected_keys;
        for (const auto& [n_key, element] : expected)
            vec_expected_keys.push_back(n_key);
        // Both lists come from ordered maps, so they differ only if an element is missing or
        // extra. The loop below can then skip missing elements, which are already reported here.
        EXPECT_EQ(vec_built_keys, vec_expected_keys);
        for (const auto& [n_key, element] : expected)
        {
            auto it = built.find(n_key);
            if (it == built.end())
                continue;
            EXPECT_EQ(it->second.kind, element.kind) << "element " << n_key;
            EXPECT_EQ(it->second.points, element.points) << "element " << n_key;
            EXPECT_EQ(it->second.labels, element.labels) << "element " << n_key;
        }
    }
}
} // namespace
