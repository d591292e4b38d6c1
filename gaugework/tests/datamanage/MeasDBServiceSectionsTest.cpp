// The rest of the measurement database service: mean methods, item type
// rows, formulas, special, report, analysis and elastography data, the
// anatomy pictures against the report templates, whether the store holds
// data, and the whole-store copies.

#include "MeasDBServiceFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasQualifier.h"
#include "UMeasStudyDBService.h"
#include "UMessage.h"
#include "UObject.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace meas_store_test;

namespace
{
// Stands in for the preset service: answers the anatomy picture defaults
// of its report templates and counts the questions.
class AnatomyDefaults : public UObject
{
public:
    // Takes the id of the study database service with no parent, so a message sent to that id
    // lands here for as long as the object lives. A test that builds none of these runs without
    // any report templates.
    explicit AnatomyDefaults(std::vector<UMeasRptAnatomyInfo> vec_templates)
        : UObject(nullptr, UMeasStudyDBService::s_nObjectId), m_vecTemplates(std::move(vec_templates))
    {
    }
    // The answer travels back through the message itself: LParam holds the address of the asker's
    // vector, which is filled before this method returns. The asker must therefore send
    // synchronously and keep its vector alive until then.
    void HandleSyncMessage(UMessage* msg) override
    {
        // Other messages and a null LParam leave before the counter moves, so m_nAsked counts only
        // questions that were answered.
        if (msg->Message != UMeasStudyDBService::MSG_GET_ANATOMY_INFO || msg->LParam == 0)
            return;
        ++m_nAsked;
        auto* p_list = reinterpret_cast<std::vector<UMeasRptAnatomyInfo>*>(msg->LParam);
        // Appends copies and keeps the originals, so a second question gets the same answer as the
        // first.
        p_list->insert(p_list->end(), m_vecTemplates.begin(), m_vecTemplates.end());
    }
    // Public because the tests compare it with the number of calls they made, and with its earlier
    // value after a call on a worker thread.
    int m_nAsked = 0;

private:
    std::vector<UMeasRptAnatomyInfo> m_vecTemplates;
};

// Adds up the row counts of ten tables in a single select. A count is never negative, so a sum of
// 0 proves that all ten are empty. FileDBVersion is left out since its rows outlast clearing.
const std::string kEveryTableCount =
    "SELECT (SELECT count(*) FROM MeasData) + (SELECT count(*) FROM ControllerRelative) + "
    "(SELECT count(*) FROM SpecialData) + (SELECT count(*) FROM MeasTypeDef) + "
    "(SELECT count(*) FROM MeasMethodInfo) + (SELECT count(*) FROM FormulaInfo) + "
    "(SELECT count(*) FROM AssignData) + (SELECT count(*) FROM RptTemplateData) + "
    "(SELECT count(*) FROM MeasAnalysis) + (SELECT count(*) FROM ElasSpecialRptData);";
} // namespace

class MeasDBServiceSectionsTest : public MeasDBServiceFixture
{
};

// A plain TEST without the fixture: both conversions are static, so no store is opened.
TEST(MeasDBServiceMethodTest, OldIndicesAndMethodsMapBothWays)
{
    struct Case
    {
        int n_old_index;
        UMeasMeanMethod e_method;
        // True when the index is expected to fail the service's check, which is recorded as the
        // text "false".
        bool b_assert;
    };
    // An accepted index and a rejected one can give the same method: -2 and -9 yield the latest
    // value silently, while 0, -8 and -3 fall back to it and report an assertion. The result alone
    // can't tell them apart, hence the extra flag.
    const Case cases[] = {{-2, MEAN_USE_LATEST, false}, {-1, MEAN_USE_AVERAGE, false}, {-7, MEAN_USE_MAX, false},
                          {-6, MEAN_USE_MIN, false},    {-9, MEAN_USE_LATEST, false},  {0, MEAN_USE_LATEST, true},
                          {-8, MEAN_USE_LATEST, true},  {-3, MEAN_USE_LATEST, true}};
    for (const Case& c : cases)
    {
        // Built anew for each case so that a report from one index isn't counted against the next.
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UMeasDBService::GetMethodByOldIndex(c.n_old_index), c.e_method) << c.n_old_index;
        EXPECT_EQ(asserts.Reported(), c.b_assert ? std::vector<std::string>{"false"} : std::vector<std::string>{})
            << c.n_old_index;
    }
    // The way back isn't a full inverse. Methods 0 to 3 return to -2, -1, -7 and -6, but the other
    // methods listed share -8, and reading -8 gives MEAN_USE_LATEST with an assertion.
    const std::map<int, int> inverse = {{0, -2}, {1, -1}, {2, -7}, {3, -6}, {4, -8}, {5, -8}, {9, -8}, {10, -8}};
    for (const auto& [n_method, n_index] : inverse)
        EXPECT_EQ(UMeasDBService::GetIndexByMethod(static_cast<UMeasMeanMethod>(n_method)), n_index) << n_method;
}

TEST_F(MeasDBServiceSectionsTest, MeanMethodsAndReferenceItems)
{
    const UMeasQualifier left("Loc=Left");
    const UMeasQualifier right("Loc=Right");
    EXPECT_TRUE(Service().SaveMeasMethod(kMeasItem, &left, MEAN_USE_MAX));
    EXPECT_TRUE(Service().SaveMeasMethod(kMeasItem, &right, MEAN_USE_AVERAGE));
    // Same item and qualifier as the first save, so the method is changed in the existing row. The
    // left row still comes first by rowid and now holds 3, the minimum; a delete and insert would
    // have moved it behind the right one.
    EXPECT_TRUE(Service().SaveMeasMethod(kMeasItem, &left, MEAN_USE_MIN));
    EXPECT_EQ(Sql("SELECT * FROM MeasMethodInfo ORDER BY rowid;"), "6001|Loc=Left|3\n6001|Loc=Right|1\n");

    UMeasMeanMethod e_method = MEAN_USE_NONE;
    EXPECT_TRUE(Service().GetMeasMethod(e_method, kMeasItem, &left));
    EXPECT_EQ(e_method, MEAN_USE_MIN);
    // Reset before the failing lookup, because MEAN_USE_MIN left from the call above would hide
    // whether the output was written.
    e_method = MEAN_USE_NONE;
    const UMeasQualifier fetus("Fetus=A");
    EXPECT_FALSE(Service().GetMeasMethod(e_method, kMeasItem, &fetus));
    EXPECT_EQ(e_method, MEAN_USE_NONE);
    {
        ScopedAssertRecorder asserts;
        // A null qualifier is reported and refused, unlike an unknown one, which returns false
        // with no assertion expected.
        EXPECT_FALSE(Service().GetMeasMethod(e_method, kMeasItem, nullptr));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_qualifier"});
        // The range check only reports: the save still returns true. The recorder also holds the
        // report from the null qualifier, so the newest entry is read with back().
        EXPECT_TRUE(Service().SaveMeasMethod(kMeasItem2, &left, MEAN_METHOD_COUNT));
        EXPECT_EQ(asserts.Reported().back(), "MEAN_USE_LATEST <= method && method < MEAN_METHOD_COUNT");
    }

    // An op keeps its reference item in the same column.
    EXPECT_TRUE(Service().SaveMeasOpMethodRefItem(3001, &left, kMeasItem));
    int n_ref = 0;
    EXPECT_TRUE(Service().GetMeasOpMethodRefItem(n_ref, 3001, &left));
    EXPECT_EQ(n_ref, kMeasItem);
    n_ref = 0;
    EXPECT_FALSE(Service().GetMeasOpMethodRefItem(n_ref, 3001, &right));
    EXPECT_EQ(n_ref, 0);
    ScopedAssertRecorder asserts;
    // The id is checked against the item definitions, yet a failed check doesn't stop the save:
    // 2001 is stored and read back below.
    EXPECT_TRUE(Service().SaveMeasOpMethodRefItem(3001, &right, 2001)); // a study, not an item
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_meas_item"});
    EXPECT_TRUE(Service().GetMeasOpMethodRefItem(n_ref, 3001, &right));
    EXPECT_EQ(n_ref, 2001);
}

TEST_F(MeasDBServiceSectionsTest, ItemTypeRowsFollowTheDefinitions)
{
    // Save returns the sequence index it used. The four items cover measured and calculated, built
    // in and custom, and the first save of an item also creates its type row.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "", 0, 1.0f, Uid(1))), 0);
    ASSERT_EQ(Save(FloatRecord(kSumItem, "", 0, 1.0f, Uid(2))), 0);
    ASSERT_EQ(Save(FloatRecord(kCustomMeas, "", 0, 1.0f, Uid(3))), 0);
    ASSERT_EQ(Save(FloatRecord(kCustomCalc, "", 0, 1.0f, Uid(4))), 0);
    // Read the columns with 6104 as the example: region 9, not custom, calculated, calculation
    // method 2, name, display state 0. An item without a calculation method has -1 there, as 6001
    // and 100000001 show.
    EXPECT_EQ(Sql("SELECT * FROM MeasTypeDef ORDER BY rowid;"), "6001|0|0|0|-1|ABD.Liver.Len|0\n"
                                                                "6104|9|0|1|2|GEN.Sum|0\n"
                                                                "100000001|3|1|0|-1|USER.MyItem|0\n"
                                                                "100000002|3|1|1|0|USER.MyCalc|0\n");

    struct Case
    {
        int n_item;
        bool b_found;
        int n_calc_method;      // GetCalcMethod's output, 99 untouched
        int n_data_calc_method; // GetDataCalcMethod's output
    };
    // The two getters differ for measured items. For 6001 both find the row, but GetCalcMethod
    // leaves its output alone while GetDataCalcMethod hands out the stored -1. No value of 7001
    // was saved, so it has no type row and both return false with 99 intact.
    const Case cases[] = {
        {kMeasItem, true, 99, -1}, {kSumItem, true, 2, 2}, {kCustomCalc, true, 0, 0}, {kCalcItem, false, 99, 99}};
    for (const Case& c : cases)
    {
        int n_method = 99;
        EXPECT_EQ(Service().GetCalcMethod(n_method, c.n_item), c.b_found) << c.n_item;
        EXPECT_EQ(n_method, c.n_calc_method) << c.n_item;
        // Set back to 99, or the first getter's result could pass for the second one's.
        n_method = 99;
        EXPECT_EQ(Service().GetDataCalcMethod(c.n_item, n_method), c.b_found) << c.n_item;
        EXPECT_EQ(n_method, c.n_data_calc_method) << c.n_item;
    }

    // The map starts with an entry to show that the call adds to it instead of clearing it. Only
    // the two rows with the custom flag are added; 6001 and 6104 are left out.
    std::map<int, std::string> custom{{1, "kept"}};
    EXPECT_TRUE(Service().GetCustomItemId(custom));
    EXPECT_EQ(custom,
              (std::map<int, std::string>{{1, "kept"}, {kCustomMeas, "USER.MyItem"}, {kCustomCalc, "USER.MyCalc"}}));

    // The report display state survives a later save of the item.
    EXPECT_FALSE(Service().IsItemDisplayInReport(kMeasItem));
    EXPECT_TRUE(Service().UpdateItemDisplayState(kMeasItem, 1));
    EXPECT_TRUE(Service().IsItemDisplayInReport(kMeasItem));
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "", 1, 1.0f, Uid(5))), 1);
    EXPECT_TRUE(Service().IsItemDisplayInReport(kMeasItem));
    // An item without a type row counts as not displayed.
    EXPECT_FALSE(Service().IsItemDisplayInReport(kCalcItem));
    // UpdateItemInfo writes rows only for ids it can resolve to an item: a study id is refused
    // just like an id without a definition.
    EXPECT_FALSE(UMeasDBServiceTestAccess::UpdateItemInfo(Service(), 2001));
    EXPECT_FALSE(UMeasDBServiceTestAccess::UpdateItemInfo(Service(), 424242));

    // The type row and the method row go only once no value is left.
    const UMeasQualifier empty("");
    // Gives the item a method row under the empty qualifier, the one its value was saved with, so
    // that TryToDeleteDataInfo has something to remove.
    ASSERT_TRUE(Service().SaveMeasMethod(kSumItem, &empty, MEAN_USE_MAX));
    EXPECT_FALSE(UMeasDBServiceTestAccess::TryToDeleteItemInfo(Service(), kSumItem));
    EXPECT_FALSE(UMeasDBServiceTestAccess::TryToDeleteDataInfo(Service(), kSumItem, ""));
    // A null qualifier puts no limit on which values of the item go. That was the only value of
    // 6104, so the two calls refused above now succeed.
    ASSERT_TRUE(Service().DeleteData(kSumItem, nullptr));
    EXPECT_TRUE(UMeasDBServiceTestAccess::TryToDeleteItemInfo(Service(), kSumItem));
    EXPECT_TRUE(UMeasDBServiceTestAccess::TryToDeleteDataInfo(Service(), kSumItem, ""));
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasTypeDef WHERE ItemId=6104; SELECT count(*) FROM MeasMethodInfo;"),
              "0\n0\n");
    ScopedAssertRecorder asserts;
    // Null isn't read as the empty qualifier: it is reported and nothing is deleted.
    EXPECT_FALSE(UMeasDBServiceTestAccess::TryToDeleteDataInfo(Service(), kSumItem, nullptr));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"str_qualifier"});
}

// The side is dropped from the key before a formula is stored or looked up: "Fetus=A;Loc=Left"
// becomes "Fetus=A". Left, right and no side at all therefore meet in one row, while another fetus
// or another formula type finds nothing.
TEST_F(MeasDBServiceSectionsTest, FormulasAreSharedByBothSides)
{
    const UMeasQualifier left("Fetus=A;Loc=Left");
    const UMeasQualifier right("Fetus=A;Loc=Right");
    const UMeasQualifier other_fetus("Fetus=B;Loc=Right");
    const UMeasQualifier plain("Fetus=A");
    EXPECT_TRUE(Service().SaveFormula(kMeasItem, &left, 3, "Hadlock"));
    EXPECT_EQ(Sql("SELECT * FROM FormulaInfo;"), "6001|Fetus=A|3|Hadlock\n");
    struct Case
    {
        const UMeasQualifier* p_qualifier;
        int n_type;
        const char* sz_found; // null: not found
    };
    const Case cases[] = {{&right, 3, "Hadlock"},
                          {&left, 3, "Hadlock"},
                          {&plain, 3, "Hadlock"},
                          {&other_fetus, 3, nullptr},
                          {&right, 4, nullptr}};
    for (const Case& c : cases)
    {
        // A marker text, so a lookup that fails can be seen to leave the output unchanged.
        std::string str_formula = "untouched";
        EXPECT_EQ(Service().GetFormula(str_formula, kMeasItem, c.p_qualifier, c.n_type), c.sz_found != nullptr);
        EXPECT_EQ(str_formula, c.sz_found != nullptr ? c.sz_found : "untouched");
    }
    // Saving from the right side overwrites what the left side stored, as both lead to the same
    // row.
    EXPECT_TRUE(Service().SaveFormula(kMeasItem, &right, 3, "Other"));
    EXPECT_EQ(Sql("SELECT * FROM FormulaInfo;"), "6001|Fetus=A|3|Other\n");
}

TEST_F(MeasDBServiceSectionsTest, SpecialTextsKeyedByKind)
{
    // Five saves end in three rows. No row holds "a" any more, "e" took over the row of "c"
    // because item, qualifier, index and kind agree, and "d" keeps a row of its own under kind 5.
    EXPECT_TRUE(Service().SaveSpecialData("a", kMeasItem, "Loc=Left", 0, MEAS_APPEND_INFO_0));
    EXPECT_TRUE(Service().SaveSpecialData("b", kMeasItem, "Loc=Left", 0, MEAS_APPEND_INFO_1));
    EXPECT_TRUE(Service().SaveSpecialData("c", kMeasItem, "Loc=Left", 0, MEAS_APPEND_INFO_4));
    EXPECT_TRUE(Service().SaveSpecialData("d", kMeasItem, "Loc=Left", 0, MEAS_APPEND_INFO_5));
    EXPECT_TRUE(Service().SaveSpecialData("e", kMeasItem, "Loc=Left", 0, MEAS_APPEND_INFO_4));
    EXPECT_EQ(Sql("SELECT SpecialType, Value FROM SpecialData ORDER BY rowid;"), "1|b\n4|e\n5|d\n");
    // "undefined" stands for any qualifier and -100 for any index. The clearing still spares kinds
    // 4 and 5; only the row of kind 1 goes.
    EXPECT_TRUE(Service().ClearSpecialData(kMeasItem, "undefined", -100));
    EXPECT_EQ(Sql("SELECT SpecialType, Value FROM SpecialData ORDER BY rowid;"), "4|e\n5|d\n");
    std::string str_value;
    // The text was saved under "Loc=Left"; the wildcard qualifier finds it all the same.
    EXPECT_TRUE(Service().GetSpecialData(str_value, kMeasItem, "undefined", 0, MEAS_APPEND_INFO_5));
    EXPECT_EQ(str_value, "d");
}

// The special texts and the display states are read through selects kept
// between calls with their keys bound: after every round of writes behind
// the service's back, each answer is the first row that sqlite3 finds for
// the same condition with the key written into the text (quotes in the
// qualifier included; "undefined" asks for every qualifier).
TEST_F(MeasDBServiceSectionsTest, SpecialTextsAndDisplayStatesAreTheFirstRowsOfTheirKeysAfterEveryWrite)
{
    const int items[] = {kMeasItem, kMeasItem2};
    const char* const qualifiers[] = {"Loc=Left", "Loc='Left'", "Loc=Right", ""};
    const int types[] = {0, 1, 3, 4};
    // Writes a text as an SQL literal with its quotes doubled: Loc='Left' becomes 'Loc=''Left'''.
    // Without this the statements for that qualifier would not parse.
    auto quoted = [](const std::string& str_text) {
        std::string str_out = "'";
        for (char c : str_text)
            str_out += c == '\'' ? std::string("''") : std::string(1, c);
        return str_out + "'";
    };
    // The fixed seed repeats the same inserts on every run, so a failing round can be reproduced
    // up to the rows that sqlite3 itself picks for deletion.
    std::mt19937 random(20261229);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int n_round = 0; n_round < 4; ++n_round)
    {
        std::string str_writes = "BEGIN;";
        // Two items, four qualifiers, two indices and four kinds make 64 keys, so a key can come
        // up more than once and the first row then matters. Each value carries its round and
        // number, which tells such rows apart. Nothing is emptied between rounds: 12 inserts less
        // 3 deletes leave 9, 18, 27 and 36 rows.
        for (int n = 0; n < 12; ++n)
            str_writes += "INSERT INTO SpecialData VALUES(" + std::to_string(items[pick(2)]) + "," +
                          quoted(qualifiers[pick(4)]) + "," + std::to_string(pick(2)) + "," +
                          std::to_string(types[pick(4)]) + ",'v" + std::to_string(n_round) + "_" +
                          std::to_string(n) + "');";
        // sqlite3's random() isn't governed by the seed, so the expected answers can't be fixed in
        // advance and are asked from the same file below.
        str_writes += "DELETE FROM SpecialData WHERE rowid IN (SELECT rowid FROM SpecialData ORDER BY random() LIMIT 3);";
        str_writes += "DELETE FROM MeasTypeDef;";
        // An item gets a type row in about two of three draws, with a display state of 0, 1 or 2.
        // That covers a missing row as well as a state other than 0 and 1, which must read as not
        // displayed.
        for (int n_item : items)
            if (pick(3) != 0)
                str_writes += "INSERT INTO MeasTypeDef VALUES(" + std::to_string(n_item) + ",0,0,0,-1,'N'," +
                              std::to_string(pick(3)) + ");";
        str_writes += "COMMIT;";
        // The writes go through sqlite3 and not through the service's own connection, so a row or
        // statement kept from the previous round would give an outdated answer here.
        Sql(str_writes);

        struct Question
        {
            int n_item;
            std::string str_qualifier;
            int n_index;
            int n_type;
        };
        std::vector<Question> vec_questions;
        std::string str_reference;
        // Asks 2 x 5 x 2 x 4 = 80 questions per round. The reference selects are built in the same
        // order as the list, since the two sides are later compared as plain text, line by line.
        for (int n_item : items)
            for (const char* sz_qualifier : {"Loc=Left", "Loc='Left'", "Loc=Right", "", "undefined"})
                for (int n_index = 0; n_index < 2; ++n_index)
                    for (int n_type : types)
                    {
                        vec_questions.push_back({n_item, sz_qualifier, n_index, n_type});
                        std::string str_where = "ItemId=" + std::to_string(n_item) +
                                                " AND MeasSequence=" + std::to_string(n_index) +
                                                " AND SpecialType=" + std::to_string(n_type);
                        if (std::string(sz_qualifier) != "undefined")
                            str_where += " AND Qualifier=" + quoted(sz_qualifier);
                        // The coalesce makes a missing row print "none", so each select yields
                        // exactly one line and the lines stay aligned. The word "found" keeps an
                        // empty value distinct from no row.
                        str_reference += "SELECT coalesce((SELECT 'found ' || Value FROM SpecialData WHERE " +
                                         str_where + " LIMIT 1), 'none');";
                    }
        // kCalcItem never gets a type row in this test, so its answer must be 0 in every round.
        for (int n_item : {kMeasItem, kMeasItem2, kCalcItem})
            str_reference += "SELECT coalesce((SELECT IsRptDisPlay=1 FROM MeasTypeDef WHERE ItemId=" +
                             std::to_string(n_item) + " LIMIT 1), 0);";

        std::string str_answers;
        for (const Question& q : vec_questions)
        {
            std::string str_value;
            const bool b_found = Service().GetSpecialData(str_value, q.n_item, q.str_qualifier, q.n_index,
                                                          static_cast<UMeasAppendInfo>(q.n_type));
            str_answers += (b_found ? "found " + str_value : std::string("none")) + "\n";
        }
        for (int n_item : {kMeasItem, kMeasItem2, kCalcItem})
            str_answers += Service().IsItemDisplayInReport(n_item) ? "1\n" : "0\n";
        // The reference runs only now, but nothing writes between the service's answers and this
        // point, so both read the same rows.
        EXPECT_EQ(str_answers, Sql(str_reference)) << "round " << n_round;
    }
}

TEST_F(MeasDBServiceSectionsTest, ReportPicturesAndDiagnosisTexts)
{
    EXPECT_TRUE(Service().SaveRptImageData({"p1", "p2"}, "T1", RPT_TEMPLATE_ULTRA_PICTURE));
    EXPECT_TRUE(Service().SaveRptDiagnoseData("first", "T1", RPT_TEMPLATE_DIAGNOSE));
    // A template keeps one diagnosis text per type: "second" replaces "first", while T2 has its
    // own row. Pictures instead get one row each, numbered from 0 in list order; a diagnosis has
    // -1 in that column.
    EXPECT_TRUE(Service().SaveRptDiagnoseData("second", "T1", RPT_TEMPLATE_DIAGNOSE));
    EXPECT_TRUE(Service().SaveRptDiagnoseData("other", "T2", RPT_TEMPLATE_DIAGNOSE));
    EXPECT_EQ(Sql("SELECT * FROM RptTemplateData ORDER BY rowid;"),
              "T1|1|p1|0\nT1|1|p2|1\nT1|2|second|-1\nT2|2|other|-1\n");
    {
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(Service().SaveRptDiagnoseData("x", nullptr, RPT_TEMPLATE_DIAGNOSE));
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"rpt_template_name"});
    }
    std::vector<std::string> texts;
    EXPECT_TRUE(Service().GetRptDiagnoseData(texts, "", RPT_TEMPLATE_DIAGNOSE));
    EXPECT_EQ(texts, (std::vector<std::string>{"second", "other"}));
    // "*" asks for all templates, as the empty name does above. The two diagnosis texts already in
    // the vector are gone afterwards, so the call replaces the content.
    EXPECT_TRUE(Service().GetRptImageData(texts, "*", RPT_TEMPLATE_ULTRA_PICTURE));
    EXPECT_EQ(texts, (std::vector<std::string>{"p1", "p2"}));
    std::vector<RptTemplateData> rows;
    EXPECT_FALSE(Service().GetAllRptImageData(rows, RPT_TEMPLATE_ANATOMY_PICTURE));
    // With a name or "*" the question is only whether pictures are stored; the report templates
    // play no part, unlike in the overload without arguments.
    EXPECT_FALSE(Service().HasAnatomyPicData("*"));
    EXPECT_TRUE(Service().SaveRptImageData({"a"}, "T1", RPT_TEMPLATE_ANATOMY_PICTURE));
    EXPECT_TRUE(Service().HasAnatomyPicData("T1"));
    EXPECT_FALSE(Service().HasAnatomyPicData("T2"));
    EXPECT_TRUE(Service().ClearRptTemplateData("T1", RPT_TEMPLATE_DIAGNOSE));
    EXPECT_TRUE(Service().GetRptDiagnoseData(texts, "", RPT_TEMPLATE_DIAGNOSE));
    EXPECT_EQ(texts, std::vector<std::string>{"other"});
}

TEST_F(MeasDBServiceSectionsTest, AnatomyPicturesAgainstTheTemplateDefaults)
{
    // Each entry gives the default pictures, the name and the id of a template. The four differ in
    // which of the two their stored rows go by, and in whether they have defaults.
    AnatomyDefaults defaults({{{"p1", "p2"}, "Abdomen", "ABD_ID"},
                              {{}, "Plain", "PLAIN_ID"},
                              {{"e1"}, "Fast", "EM_FAST"},
                              {{}, "IMT", "IMTReportTemplate"}});
    // Matches the defaults exactly: Abdomen's rows are stored under its name, but the one for Fast
    // under its id EM_FAST.
    const std::string str_defaults = "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0),('Abdomen',3,'p2',1),"
                                     "('EM_FAST',3,'e1',0);";
    struct Case
    {
        const char* sz_name;
        std::string str_rows;
        bool b_differs;
    };
    // Pictures are compared per template as a set, so order doesn't matter, but a missing, changed
    // or additional one does. A row under the key a template doesn't use isn't seen: 'Fast' by
    // name leaves EM_FAST short of e1 and so differs, while 'IMT' by name is ignored and only its
    // id counts.
    const Case cases[] = {
        {"as the defaults", str_defaults, false},
        {"other order",
         "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p2',0),('Abdomen',3,'p1',1),"
         "('EM_FAST',3,'e1',0);",
         false},
        {"nothing stored", "", true},
        {"one picture fewer", "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0),('EM_FAST',3,'e1',0);", true},
        {"another picture",
         "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0),('Abdomen',3,'p3',1),"
         "('EM_FAST',3,'e1',0);",
         true},
        {"pictures for a template without defaults",
         str_defaults + "INSERT INTO RptTemplateData VALUES "
                        "('Plain',3,'x',0);",
         true},
        {"emergency template stored by name",
         "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0),"
         "('Abdomen',3,'p2',1),('Fast',3,'e1',0);",
         true},
        {"IMT pictures under its name are not its",
         str_defaults + "INSERT INTO RptTemplateData VALUES "
                        "('IMT',3,'i',0);",
         false},
        {"IMT pictures under its id",
         str_defaults + "INSERT INTO RptTemplateData VALUES "
                        "('IMTReportTemplate',3,'i',0);",
         true},
        {"other picture types do not count",
         str_defaults + "INSERT INTO RptTemplateData VALUES "
                        "('Plain',1,'x',0);",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        // The table is emptied first, so a case never sees the rows of the one before.
        Sql("DELETE FROM RptTemplateData;" + c.str_rows);
        EXPECT_EQ(Service().HasAnatomyPicData(), c.b_differs);
    }
    const int n_asked = defaults.m_nAsked;
    // Exactly one question per call, ten for the ten cases, even when nothing is stored.
    EXPECT_EQ(n_asked, static_cast<int>(std::size(cases)));

    // Off the main task the templates cannot be asked.
    Sql("DELETE FROM RptTemplateData;");
    // Starts as true so that the false checked below must come from the call. With an empty table
    // the main thread answers true, as the case "nothing stored" shows.
    bool b_worker = true;
    std::thread worker([&] { b_worker = Service().HasAnatomyPicData(); });
    // The join must come before the check, since the worker writes b_worker through a reference.
    worker.join();
    EXPECT_FALSE(b_worker);
    EXPECT_EQ(defaults.m_nAsked, n_asked);
}

// No AnatomyDefaults exists here, so there is nothing to compare with, and the stored picture
// doesn't count as a difference.
TEST_F(MeasDBServiceSectionsTest, AnatomyPicturesWithoutTemplatesNeverDiffer)
{
    Sql("INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0);");
    EXPECT_FALSE(Service().HasAnatomyPicData());
}

TEST_F(MeasDBServiceSectionsTest, WhetherTheStoreHoldsData)
{
    // Needed for the whole loop: changed anatomy pictures count as data only when there are
    // defaults to hold them against.
    AnatomyDefaults defaults({{{"p1"}, "Abdomen", "ABD_ID"}});
    const std::string str_anatomy = "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p1',0);";
    struct Case
    {
        const char* sz_name;
        std::string str_rows;
        bool b_has;
    };
    // The base row equals the default, so it adds nothing and the one extra row decides the
    // result. The case with changed pictures leaves the base out and stores p2 where the default
    // is p1. Type, method and special rows alone don't make a store count as holding data.
    const Case cases[] = {
        {"anatomy as the defaults only", str_anatomy, false},
        {"a value", str_anatomy + "INSERT INTO MeasData VALUES (1,'',0,'1',0,0,2,0,0,NULL);", true},
        {"a negative index counts", str_anatomy + "INSERT INTO MeasData VALUES (1,'',-2,'1',0,0,2,0,0,NULL);", true},
        {"an assignment", str_anatomy + "INSERT INTO AssignData VALUES (NULL,'','1',0,'',0,NULL);", true},
        {"an ultrasound picture", str_anatomy + "INSERT INTO RptTemplateData VALUES ('T',1,'p',0);", true},
        {"a diagnosis", str_anatomy + "INSERT INTO RptTemplateData VALUES ('T',2,'d',-1);", true},
        {"changed anatomy pictures", "INSERT INTO RptTemplateData VALUES ('Abdomen',3,'p2',0);", true},
        {"an analysis text", str_anatomy + "INSERT INTO MeasAnalysis VALUES ('1','q','v');", true},
        {"an elastography sample", str_anatomy + "INSERT INTO ElasSpecialRptData VALUES (1,0,0,0,0,0,'1',0,1,NULL,'');",
         true},
        {"only side tables",
         str_anatomy + "INSERT INTO MeasTypeDef VALUES (1,0,0,0,0,'x',0);"
                       "INSERT INTO MeasMethodInfo VALUES (1,'',1);"
                       "INSERT INTO SpecialData VALUES (1,'',0,4,'x');",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sz_name);
        Service().ClearAllData();
        Sql(c.str_rows);
        EXPECT_EQ(Service().HasDataInDB(), c.b_has);
    }
}

TEST_F(MeasDBServiceSectionsTest, AnalysisAndFindTexts)
{
    EXPECT_TRUE(Service().SaveAnalysisData("v1", "8048", "q1"));
    EXPECT_TRUE(Service().SaveAnalysisData("v2", "8048", "q2"));
    EXPECT_TRUE(Service().SaveAnalysisData("v3", "8048", "q1")); // replaces
    EXPECT_TRUE(Service().SaveAnalysisData("g", UidText(1), "find.1"));
    // Its last group has 10 digits where a GUID has 12, so GetAllFindData_Guid leaves this entry
    // out although its qualifier looks like the other one's.
    EXPECT_TRUE(Service().SaveAnalysisData("h", "12345678-1234-1234-1234-1234567890", "find.2")); // 35 characters
    EXPECT_EQ(Sql("SELECT * FROM MeasAnalysis ORDER BY rowid;"),
              "8048|q1|v3\n8048|q2|v2\n" + UidText(1) + "|find.1|g\n12345678-1234-1234-1234-1234567890|find.2|h\n");

    std::string str_value = "untouched";
    EXPECT_TRUE(Service().GetAnalysisData(str_value, "8048", "q2"));
    EXPECT_EQ(str_value, "v2");
    str_value = "untouched";
    EXPECT_FALSE(Service().GetAnalysisData(str_value, "8049", "q2"));
    EXPECT_EQ(str_value, "untouched");

    std::vector<UMeasDBAnalysis> rows;
    EXPECT_TRUE(Service().GetAllAnalysisData(rows));
    EXPECT_EQ(rows.size(), 4U);
    std::vector<UMeasDBAnalysis> finds;
    EXPECT_TRUE(Service().GetAllFindData_Guid(finds));
    // An assertion that ends the test, because the next lines read the first element.
    ASSERT_EQ(finds.size(), 1U);
    EXPECT_EQ(finds[0].GetItemIdStr(), UidText(1));
    EXPECT_EQ(finds[0].GetValueStr(), "g");

    // The number is matched against the text key in decimal, so 8048 finds the entry saved under
    // "8048".
    EXPECT_TRUE(Service().HasFindData_Int(8048, "q2"));
    EXPECT_FALSE(Service().HasFindData_Int(8048, "q3"));
    EXPECT_FALSE(Service().HasFindData_Int(8049, "q2"));

    // An empty value deletes the entry.
    EXPECT_TRUE(Service().SaveAnalysisData("", "8048", "q1"));
    EXPECT_EQ(Sql("SELECT ItemId, Qualifier FROM MeasAnalysis WHERE ItemId='8048';"), "8048|q2\n");
    // The trailing star matches by prefix: find.1 and find.2 both go, whatever their ids, and only
    // 8048 with q2 remains.
    EXPECT_TRUE(Service().ClearAllFindData_Int("find.*"));
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasAnalysis;"), "1\n");
    // Without a qualifier all entries of the id go. The store is then empty, and both list calls
    // report that by returning false.
    EXPECT_TRUE(Service().ClearAnalysisData("8048"));
    EXPECT_FALSE(Service().GetAllAnalysisData(rows));
    finds.clear();
    EXPECT_FALSE(Service().GetAllFindData_Guid(finds));
    EXPECT_TRUE(Service().SaveAnalysisData("v", "1", "a"));
    EXPECT_TRUE(Service().ClearAnalysisData("1", "a"));
    EXPECT_EQ(Sql("SELECT count(*) FROM MeasAnalysis;"), "0\n");
}

TEST_F(MeasDBServiceSectionsTest, ElastographySamples)
{
    UElasSpcMeasItemData item;
    item.Id = 7;
    item.Category = ELAS_REPORT_STQ;
    item.ModeType = 1;
    item.Lesion = 0;
    item.Metric = 2;
    item.DataNo = 0;
    item.Value = "1.5";
    item.Unit = 4004;
    item.IsValid = true;
    EXPECT_TRUE(Service().SaveElasSpcRptData(item));
    // Only the value changes. Id, category, mode, lesion, metric and data number name the sample,
    // so the row is overwritten; the new data number further down makes a second row.
    item.Value = "2.5";
    EXPECT_TRUE(Service().SaveElasSpcRptData(item)); // same sample: replaced
    item.DataNo = 1;
    EXPECT_TRUE(Service().SaveElasSpcRptData(item));
    EXPECT_EQ(Sql("SELECT * FROM ElasSpecialRptData ORDER BY rowid;"),
              "7|2|1|0|2|0|2.5|4004|1|" + UidText(0) + "|\n7|2|1|0|2|1|2.5|4004|1|" + UidText(0) + "|\n");
    std::vector<UElasSpcMeasItemData> list;
    // -1 as the data number asks for all samples of the key, here 0 and 1. With the number 1 the
    // same list then holds one entry, so it is refilled and not extended.
    EXPECT_TRUE(Service().GetElasSpcRptDataById(ELAS_REPORT_STQ, 7, -1, 1, 0, 2, list));
    EXPECT_EQ(list.size(), 2U);
    EXPECT_TRUE(Service().GetElasSpcRptDataById(ELAS_REPORT_STQ, 7, 1, 1, 0, 2, list));
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].Value, "2.5");
    EXPECT_FALSE(Service().GetElasSpcRptDataById(ELAS_REPORT_STEQ, 7, -1, 1, 0, 2, list));
    // Data number 0 limits the clearing to that sample; number 1 stays.
    EXPECT_TRUE(Service().ClearElasSpecRptData(ELAS_REPORT_STQ, 7, 0, 1, 0, 2));
    EXPECT_EQ(Sql("SELECT DataNo FROM ElasSpecialRptData;"), "1\n");
}

TEST_F(MeasDBServiceSectionsTest, WholeStoreCopiesAndClearing)
{
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 0, 1.0f, Uid(1))), 0);
    ASSERT_TRUE(Service().SaveAnalysisData("v", "8048", "q"));
    const std::string str_copy = m_folder.File("copy.db");
    EXPECT_TRUE(Service().SaveToFile(str_copy.c_str()));
    // The copy is read by sqlite3 directly, which shows that it is a complete database file with
    // its own version mark and rows.
    EXPECT_EQ(RunSqliteCli(str_copy, "PRAGMA user_version; SELECT ItemId, Value FROM MeasData;").output,
              "10020\n6001|1.0000000\n");

    // Opened without a file of its own; what it answers below comes from the copy it loads.
    UMeasDBService other;
    EXPECT_TRUE(other.LoadFromFile(str_copy.c_str()));
    const UMeasQualifier left("Loc=Left");
    std::vector<UMeasDBData> rows;
    EXPECT_TRUE(other.GetDataList(rows, kMeasItem, &left));
    std::string str_value;
    EXPECT_TRUE(other.GetAnalysisData(str_value, "8048", "q"));
    // A load that fails must not cost the data already loaded: the value is still there in the
    // next check.
    EXPECT_FALSE(other.LoadFromFile(m_folder.File("missing.db").c_str()));
    EXPECT_TRUE(other.HasData(kMeasItem, nullptr));

    // Transactions are the caller's.
    EXPECT_TRUE(Service().StartTransaction());
    // The save joins the transaction the caller opened and doesn't commit by itself, so the
    // rollback takes back the value at index 1 and leaves index 0.
    ASSERT_EQ(Save(FloatRecord(kMeasItem, "Loc=Left", 1, 2.0f, Uid(2))), 1);
    EXPECT_TRUE(Service().RollBack());
    EXPECT_EQ(Rows(), "6001|Loc=Left|0|1.0000000\n");
    EXPECT_NE(Service().GetDBManage(), nullptr);

    Service().ClearAllData();
    EXPECT_EQ(Sql(kEveryTableCount), "0\n");
    // Clearing removes the data but keeps the version rows of the store.
    EXPECT_EQ(Sql("SELECT count(*) FROM FileDBVersion;"), "11\n");
}
