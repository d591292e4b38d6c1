// The IVF tables of the current exam (uterus, cervix, ovaries, artery
// indices, manual and automatic follicles) and over the exam history.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UIVFMeasInfo.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportGrpItems.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using report_document::MakeStudy;
using report_document::MakeValue;

// Exam days (Julian day numbers) of 2026-01-15, 2026-02-20 and 2026-03-25.
constexpr int64_t kIVFDay1 = 2461056;
constexpr int64_t kIVFDay2 = 2461092;
constexpr int64_t kIVFDay3 = 2461125;

// One line per row of every table (report_document::RowText); tables are
// separated by "#".
std::string IVFRows(UXmlElement* p_ivf)
{
    // The "#" goes in before a table's rows are walked, so a table without rows still leaves its
    // mark and the number of "#" lines equals the number of tables.
    std::string str_text;
    for (UXmlElement* p_table : report_document::ChildElements(p_ivf))
    {
        str_text += "#\n";
        for (UXmlElement* p_row : report_document::ChildElements(p_table))
            str_text += report_document::RowText(p_row) + "\n";
    }
    return str_text;
}

// A follicle study of number n holding one side study with its five
// values: d1 to d3, diameter and volume.
UReportGrpItems* FollicleStudy(int32_t n_study, int n_location, const std::vector<int32_t>& vec_items,
                               const std::string& str_value)
{
    // Every column gets the same text, so an expected row such as "Follicle 9|9|9|9|9|9" proves
    // that all five item ids were recognised, not which id fills which column. The side study
    // repeats the follicle's study number and carries the location, 1 for left and 2 for right.
    std::vector<UReportSingleItem*> vec_values;
    for (int32_t n_item : vec_items)
        vec_values.push_back(MakeValue(n_item, "v", str_value));
    return MakeStudy(n_study, "Follicle", {},
                     {MakeStudy(n_study, "side", {{QUAL_LOC, n_location}}, std::move(vec_values))});
}

// The values of manual follicle n (1 to 16) in columns 1 to 5.
std::vector<int32_t> ManualFollicleItems(int32_t n)
{
    // The first two columns share one run of ids and step by 2, the other three have runs of their
    // own and step by 1. Follicle 1 gives 111737, 111738, 113711, 112737, 113416; follicle 16
    // gives 111767, 111768, 113726, 112752, 113431.
    return {111737 + 2 * (n - 1), 111738 + 2 * (n - 1), 113711 + (n - 1), 112737 + (n - 1), 113416 + (n - 1)};
}

// The values of automatic follicle n in columns 1 to 5.
std::vector<int32_t> AutoFollicleItems(int32_t n)
{
    // Each automatic follicle takes a block of seven ids. The base itself serves as the study
    // number in the tests, and base + 5 is no column, hence the jump from + 4 to + 6. Follicle 2
    // has base 114937 and the values 114938 to 114941 and 114943.
    const int32_t n_base = 114930 + 7 * (n - 1);
    return {n_base + 1, n_base + 2, n_base + 3, n_base + 4, n_base + 6};
}

// Builds one history record. The outer list of exams holds one entry per exam, and the inner list
// holds that exam's values in column order, each with its day and text. Exams are keyed 0, 1, 2 in
// the order given, not by their date.
UIVFMeasInfo IVFRecord(int32_t n_index, int32_t n_side, int32_t n_position,
                       const std::vector<std::vector<std::pair<int64_t, std::string>>>& exams, bool b_automatic = false)
{
    UIVFMeasInfo record;
    record.m_nIndex = n_index;
    record.m_nSide = n_side;
    record.m_nPosition = n_position;
    record.m_bAutomatic = b_automatic;
    int32_t n_exam = 0;
    for (const auto& values : exams)
    {
        // The subscript creates the map entry even when the exam has no values. Such an exam
        // therefore still counts in the record, which the "an exam without values" case relies on.
        std::vector<UReportHistValue>& vec_values = record.m_mapColumns[n_exam++];
        for (const auto& [n_day, str_text] : values)
        {
            UReportHistValue value;
            // The time is one hour into the day, not on its boundary, so the expected dates come
            // out right only if the time of day is dropped when the day is worked out.
            value.m_nExamTime = n_day * UReportHistValue::s_nMsPerDay + 3600000;
            value.m_strText = str_text;
            vec_values.push_back(value);
        }
    }
    return record;
}

// Feeds the analyser built report data instead of a stored exam. Current exam tests hand over a
// tree of studies, history tests a filled UReportViewData. Small outcomes are compared as row text
// through CurrentRows and HistoryRows, the two full documents against golden files.
class ReportDocumentIVFTest : public reportfilter_test::ReportFilterFixture
{
protected:
    // Runs once for the suite, before its first test, so all tests here share the item definitions
    // made from these two scripts.
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    // The current exam's IVF element of the root group, as rows; empty when
    // none is written.
    std::string CurrentRows(UReportGrpItems* p_root)
    {
        // The groups are set through the test access class, so the tree in p_root is analysed just
        // as the test built it. The caller keeps p_root, which must outlive the analyser; it does,
        // since the analyser is local here.
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
        UMeasReportDataAnalyzeTestAccess::SetGroups(analyser, p_root);
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        // The element is never appended to the document, so it has its own owner. Being declared
        // after p_doc, it is destroyed before it.
        std::unique_ptr<UXmlElement> p_out(p_doc->CreateElement("root"));
        analyser.AnalyzeIVFData(p_doc.get(), p_out.get());
        // A missing element becomes an empty string, which tests can tell from a table with only a
        // header, as that starts with "#".
        UXmlElement* p_ivf = p_out->GetFirstElementChild();
        return p_ivf != nullptr ? IVFRows(p_ivf) : std::string();
    }

    // Counterpart of CurrentRows for the history. All data comes from the view, so no groups are
    // set on the analyser.
    std::string HistoryRows(UReportViewData& view)
    {
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_out(p_doc->CreateElement("root"));
        analyser.AddIVFHistTables(p_doc.get(), p_out.get(), &view);
        UXmlElement* p_ivf = p_out->GetFirstElementChild();
        return p_ivf != nullptr ? IVFRows(p_ivf) : std::string();
    }
};

// Fills every kind of current exam table from one root and compares the whole element, so a change
// to captions, column order or table order shows up here first.
TEST_F(ReportDocumentIVFTest, CurrentExamTablesMatchTheGoldenDocument)
{
    UReportGrpItems root(1, 9690100);
    root.AddItem(MakeStudy(110427, "Ut A", {},
                           {MakeStudy(110427, "Ut A", {{QUAL_LOC, 2}},
                                      {MakeValue(110415, "PS", "60"), MakeValue(110416, "ED", "10"),
                                       MakeValue(110430, "PI", "2.1"), MakeValue(110429, "RI", "0.8")})}));
    // Two items of column 1: the later one is shown.
    root.AddItem(MakeStudy(112362, "Uterus", {},
                           {MakeValue(111727, "L", "7.0"), MakeValue(111727, "L", "7.5"), MakeValue(111729, "W", "4.0"),
                            MakeValue(111728, "H", "3.0"), MakeValue(111730, "Endo", "0.9"),
                            MakeValue(111770, "Vol", "45"), MakeValue(111769, "Body", "AV"),
                            MakeValue(9690301, "other", "x")}));
    root.AddItem(MakeStudy(112363, "Cervix", {}, {MakeValue(111731, "L", "3.1"), MakeValue(111771, "R", "2.4")}));
    // The ovary columns run length, height, width, volume.
    root.AddItem(MakeStudy(112364, "Ovary", {},
                           {MakeStudy(112364, "Ovary", {{QUAL_LOC, 1}},
                                      {MakeValue(111734, "L", "3.3"), MakeValue(111736, "W", "2.2"),
                                       MakeValue(111735, "H", "1.1"), MakeValue(111772, "V", "9")}),
                            MakeStudy(112364, "Ovary", {{QUAL_LOC, 2}}, {MakeValue(111734, "L", "3.0")})}));
    // An empty study writes nothing.
    root.AddItem(MakeStudy(112363, "Empty cervix"));
    // Manual follicle n has study number 112364 + n, so 1, 2 and 10 give 112365, 112366 and
    // 112374. Number 10 lies beyond the eight rows that a manual side gets in any case; the next
    // test spells out that rule.
    root.AddItem(FollicleStudy(112365, 2, ManualFollicleItems(1), "1"));
    root.AddItem(FollicleStudy(112366, 2, ManualFollicleItems(2), "2"));
    root.AddItem(FollicleStudy(112374, 2, ManualFollicleItems(10), "10"));
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
    UMeasReportDataAnalyzeTestAccess::SetGroups(analyser, &root);
    EXPECT_EQ(report_document::WriteCanonical(
                  m_folder.File("ivf.xml"),
                  [&](UXmlDocument* p_doc, UXmlElement* p_root) { analyser.AnalyzeIVFData(p_doc, p_root); }),
              report_document::GoldenLines("ivf-current.xml"));
}

// Manual and automatic tables follow different row rules. A manual table lists both sides, right
// first, with follicles 1 to 8 on each side even if empty; higher numbers appear only when
// measured. An automatic table lists just the measured follicles and no empty side.
TEST_F(ReportDocumentIVFTest, FollicleSidesGetPlaceholdersAndRowSpans)
{
    const std::string str_header = "#\n||d1|d2|d3|Diam|Vol\n";
    const std::string str_left_placeholders = "Left Follicle^8|Follicle 1|||||\nFollicle 2|||||\nFollicle 3|||||\n"
                                              "Follicle 4|||||\nFollicle 5|||||\nFollicle 6|||||\nFollicle 7|||||\n"
                                              "Follicle 8|||||\n";
    struct Case
    {
        const char* szName;
        std::vector<std::pair<int32_t, int>> vecFollicles; // number, location
        bool bAutomatic;
        std::string strExpected;
    };
    // In the manual case, 9 and 16 add two rows to the eight placeholders, so the right caption
    // spans 10, while the unmeasured left side still spans 8. The automatic caption sits on the
    // row of follicle 1: with 1 to 3 it spans 3, with only 2 and 3 the rows have no caption at
    // all.
    const std::vector<Case> cases = {
        {"manual right 9 and 16", {{9, 2}, {16, 2}}, false,
         str_header + "Right Follicle^10|Follicle 1|||||\nFollicle 2|||||\nFollicle 3|||||\nFollicle 4|||||\n"
                      "Follicle 5|||||\nFollicle 6|||||\nFollicle 7|||||\nFollicle 8|||||\n"
                      "Follicle 9|9|9|9|9|9\nFollicle 16|16|16|16|16|16\n" +
             str_left_placeholders},
        {"automatic left 1 to 3", {{1, 1}, {2, 1}, {3, 1}}, true,
         str_header + "Left Keen Follicle^3|Follicle 1|1|1|1|1|1\nFollicle 2|2|2|2|2|2\nFollicle 3|3|3|3|3|3\n"},
        {"automatic right 2 and 3", {{2, 2}, {3, 2}}, true,
         str_header + "Follicle 2|2|2|2|2|2\nFollicle 3|3|3|3|3|3\n"},
    };
    for (const Case& c : cases)
    {
        UReportGrpItems root(1, 9690100);
        for (const auto& [n_number, n_location] : c.vecFollicles)
        {
            // The follicle's number doubles as its value, so a value that lands in another
            // follicle's row is visible in the text.
            const std::string str_value = std::to_string(n_number);
            // The study number picks the follicle: 3 gives 114930 + 14 = 114944 when automatic, 16
            // gives 112364 + 16 = 112380 when manual.
            if (c.bAutomatic)
                root.AddItem(
                    FollicleStudy(114930 + 7 * (n_number - 1), n_location, AutoFollicleItems(n_number), str_value));
            else
                root.AddItem(FollicleStudy(112364 + n_number, n_location, ManualFollicleItems(n_number), str_value));
        }
        EXPECT_EQ(CurrentRows(&root), c.strExpected) << c.szName;
    }
}

// Here the follicle studies sit one level deeper, inside study 115042, and must give the same rows
// as follicles placed directly under the root. The ids 114930 and 114937 are one block of seven
// apart, so they are follicles 1 and 2.
TEST_F(ReportDocumentIVFTest, AutomaticFolliclesOfTheContainerJoinTheAutomaticTable)
{
    UReportGrpItems root(1, 9690100);
    root.AddItem(MakeStudy(115042, "Keen", {},
                           {FollicleStudy(114930, 1, AutoFollicleItems(1), "a"),
                            FollicleStudy(114937, 1, AutoFollicleItems(2), "b")}));
    EXPECT_EQ(CurrentRows(&root),
              "#\n||d1|d2|d3|Diam|Vol\nLeft Keen Follicle^2|Follicle 1|a|a|a|a|a\nFollicle 2|b|b|b|b|b\n");
}

// Three ways to have nothing to show: a study that belongs to no IVF table although it has a
// value, a uterus study without values, and a root without children. In each the element itself
// must be absent, not just empty.
TEST_F(ReportDocumentIVFTest, RootWithoutIVFStudiesWritesNoIVFElement)
{
    UReportGrpItems root(1, 9690100);
    root.AddItem(MakeStudy(9690102, "My study", {}, {MakeValue(9690301, "P1", "1")}));
    root.AddItem(MakeStudy(112362, "Empty uterus"));
    EXPECT_EQ(CurrentRows(&root), "");
    UReportGrpItems empty(1, 9690100);
    EXPECT_EQ(CurrentRows(&empty), "");
}

// Covers both history setters in one document, with left and right records, lists left empty, an
// exam with two values and a record whose third exam has none.
TEST_F(ReportDocumentIVFTest, HistoryTablesMatchTheGoldenDocument)
{
    UReportViewData view;
    // Follicle lists F1 to F4, uterus, the second and first ovary lists,
    // the cervix.
    view.SetIVFHistData({IVFRecord(0, 1, 0, {{{kIVFDay1, "11"}, {kIVFDay1, "12"}}})},
                        {IVFRecord(2, 2, 0, {{{kIVFDay1, "21"}}, {{kIVFDay2, "22"}}, {}})}, {},
                        {IVFRecord(0, 1, 0, {{{kIVFDay3, "k"}}}, true)},
                        {IVFRecord(0, 0, 0, {{{kIVFDay1, "7.0"}, {kIVFDay1, "4.0"}}, {{kIVFDay2, "7.2"}}})},
                        {IVFRecord(0, 2, 0, {{{kIVFDay2, "3.0"}}})}, {IVFRecord(0, 1, 0, {{{kIVFDay1, "2.9"}}})},
                        {IVFRecord(0, 2, 6, {{{kIVFDay3, "3.1"}}})});
    view.SetPWIVFHistData({IVFRecord(0, 1, 5, {{{kIVFDay1, "60"}, {kIVFDay1, "10"}}})}, {},
                          {{IVFRecord(0, 1, 7, {{{kIVFDay2, "30"}}})}}, {{IVFRecord(0, 2, 0, {{{kIVFDay3, "31"}}})}});
    // No groups are set: the history is written from the view alone.
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
    EXPECT_EQ(report_document::WriteCanonical(m_folder.File("ivf-history.xml"),
                                              [&](UXmlDocument* p_doc, UXmlElement* p_root) {
                                                  analyser.AddIVFHistTables(p_doc, p_root, &view);
                                              }),
              report_document::GoldenLines("ivf-history.xml"));
}

TEST_F(ReportDocumentIVFTest, HistoryRowsFollowTheirRecords)
{
    struct Case
    {
        const char* szName;
        UIVFMeasInfo record;
        const char* szExpected;
    };
    // The caption cell joins side, position and "Ut A", and spans the record's exams. Side 0 and
    // position 0 add no text but keep their blanks, hence the two leading ones. The date comes
    // with an exam's values, so an exam without any leaves the caption alone on its row yet counts
    // in the span of 2. A record without exams adds no row.
    const std::vector<Case> cases = {
        {"three exams", IVFRecord(0, 2, 6, {{{kIVFDay1, "1"}}, {{kIVFDay2, "2"}}, {{kIVFDay3, "3"}}}),
         "#\n|Exam Date|PS|ED|PI|RI\nRight Mid Ut A^3|20260115|1\n20260220|2\n20260325|3\n"},
        {"side 0 and position 0", IVFRecord(0, 0, 0, {{{kIVFDay1, "1"}}}),
         "#\n|Exam Date|PS|ED|PI|RI\n  Ut A^1|20260115|1\n"},
        {"an exam without values", IVFRecord(0, 1, 7, {{}, {{kIVFDay2, "2"}}}),
         "#\n|Exam Date|PS|ED|PI|RI\nLeft Far#1 Ut A^2\n20260220|2\n"},
        {"no exams", IVFRecord(0, 1, 0, {}), "#\n|Exam Date|PS|ED|PI|RI\n"},
    };
    for (const Case& c : cases)
    {
        UReportViewData view;
        // Only the second of the four lists is filled, so the single table in the result is the
        // "Ut A" one.
        view.SetPWIVFHistData({}, {c.record}, {}, {});
        EXPECT_EQ(HistoryRows(view), c.szExpected) << c.szName;
    }
}

// An empty list writes no table, whereas a list with a record writes its header even if that
// record has no exams. The single "#" shows that the seven other lists added nothing.
TEST_F(ReportDocumentIVFTest, EmptyHistoryWritesNoIVFElement)
{
    UReportViewData view;
    EXPECT_EQ(HistoryRows(view), "");
    // Records without exams leave only their tables' headers.
    view.SetIVFHistData({IVFRecord(0, 1, 0, {})}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(HistoryRows(view), "#\n||Exam Date|d1|d2|d3|Diam|Vol\n");
}
} // namespace
