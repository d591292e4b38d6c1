// The find data of the preview document: the template's find groups with
// their findings per side and fetus, the fetus scores, and the breast
// lesion findings.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "SqliteFileTestSupport.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UMeasQualifier.h"
#include "UMeasDBTableDefs.h"
#include "UTableDef.h"
#include "UMeasDBTransfer.h"
#include "UMeasRecords.h"
#include "UMeasReportDataAnalyze.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The ids ending in A1 and A2 name groups, those ending in B1 to B4 name items; they link the
// definitions, the group lists and the saved values.
const UGUID kPlacentaGroup("00000000-0000-0000-0000-0000000000A1");
const UGUID kMixedGroup("00000000-0000-0000-0000-0000000000A2");
const UGUID kCordItem("00000000-0000-0000-0000-0000000000B1");
const UGUID kHeartItem("00000000-0000-0000-0000-0000000000B2");
const UGUID kFluidItem("00000000-0000-0000-0000-0000000000B3");
const UGUID kNoteItem("00000000-0000-0000-0000-0000000000B4");

// The two flags say whether the item is kept per side and per fetus. The values a test saves have
// to carry a matching qualifier.
UMeasFindItemDef FindItemDef(const UGUID& id, const char* sz_caption, bool b_sides, bool b_fetuses)
{
    UMeasFindItemDef item;
    item.m_Data.guidId = id;
    item.m_Data.nRegion = 7;
    item.m_Data.strCaption = sz_caption;
    item.m_Data.bHasLeftRight = b_sides;
    item.m_Data.bHasMultiFetus = b_fetuses;
    return item;
}

UMeasFindGroupDef FindGroupDef(const UGUID& id, const char* sz_caption)
{
    UMeasFindGroupDef group;
    group.m_Data.guidId = id;
    group.m_Data.nRegion = 7;
    group.m_Data.strCaption = sz_caption;
    return group;
}

// -1 leaves the category out of the qualifier altogether, so FindQualifier(-1, -1) addresses a
// value shared by all sides and fetuses. Any other number, 0 included, is set as it is.
UMeasQualifier FindQualifier(int n_fetus, int n_side)
{
    UMeasQualifier qualifier;
    if (n_fetus != -1)
        qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    if (n_side != -1)
        qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

// Findings and scores take different ways into the store: SaveFind goes through the manager's
// database interface with a GUID, SaveAnalysis through the live store with the item number as
// text. The tests build the analyser first and save afterwards, before the document is written.
class ReportDocumentFindTest : public reportfilter_test::ReportFilterFixture
{
protected:
    // The placenta group (a per-side item, a per-fetus item) and a group
    // mixing a per-fetus item with two shared ones.
    void DefineGroups(const char* sz_template)
    {
        // The name has to be the one the test gives to MakeTemplate, otherwise the opened template
        // has no groups. The cord item is listed in both groups, so one saved cord value concerns
        // both.
        m_service.templateGroups[sz_template] = {kPlacentaGroup, kMixedGroup};
        m_service.groups = {FindGroupDef(kPlacentaGroup, "Placenta"), FindGroupDef(kMixedGroup, "Mixed")};
        m_service.groupItems[kPlacentaGroup] = {kCordItem, kHeartItem};
        m_service.groupItems[kMixedGroup] = {kFluidItem, kNoteItem, kCordItem};
        m_service.items = {FindItemDef(kCordItem, "Cord", true, false), FindItemDef(kHeartItem, "Heart", false, true),
                           FindItemDef(kFluidItem, "Fluid", false, true), FindItemDef(kNoteItem, "Note", false, false)};
    }

    void SaveFind(const UGUID& id, const char* sz_value, int n_fetus, int n_side)
    {
        UDBStrData data;
        data.SetValue(sz_value);
        // The flag is set by hand, next to the value, to mark the data as filled.
        data.SetFlag(MEAS_DATA_HAS_VALUE);
        UMeasQualifier qualifier = FindQualifier(n_fetus, n_side);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // fails at its document comparison.
        ASSERT_TRUE(m_pManager->GetDBInterface()->SaveStrFindValue(data, id, &qualifier));
    }

    void SaveAnalysis(int32_t n_item, const std::string& str_value, const UMeasQualifier& qualifier)
    {
        ASSERT_TRUE(m_pLive->SaveAnalysisData(str_value, std::to_string(n_item), qualifier.GetQualifier()));
    }

    std::string AnalysisValue(int32_t n_item, const UMeasQualifier& qualifier)
    {
        // The result of the read is not looked at, so a failed read shows only when the caller
        // compares the text.
        std::string str_value;
        m_pLive->GetAnalysisData(str_value, std::to_string(n_item), qualifier.GetQualifier());
        return str_value;
    }

    // The find data of the analyser as canonical text, and its result.
    std::string FindCanonical(UMeasReportDataAnalyze& analyser, bool& b_result, const char* sz_file)
    {
        // The result is set from inside the callback. The tests start it at false, so their check
        // also fails if the callback was never run.
        return report_document::WriteCanonical(m_folder.File(sz_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            b_result = analyser.AddOBFindData(p_doc, p_root);
        });
    }

    std::string BreastCanonical(UMeasReportDataAnalyze& analyser, bool& b_result, const char* sz_file)
    {
        return report_document::WriteCanonical(m_folder.File(sz_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            // AddBreastFindData fills an element it is given, while AddOBFindData creates its own.
            // The element is therefore made here and appended whatever the result, which is why a
            // document without breast values still has an empty FindData.
            UXmlElement* p_find = p_doc->CreateElement("FindData");
            b_result = analyser.AddBreastFindData(p_doc, p_find);
            p_root->AppendChild(p_find);
        });
    }
};

// No groups are defined for this template. The call still returns true, so the result does not
// tell whether anything was written.
TEST_F(ReportDocumentFindTest, TemplateWithoutFindGroupsWritesNothing)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    bool b_result = false;
    EXPECT_EQ(FindCanonical(analyser, b_result, "none.xml"), "<root></root>");
    EXPECT_TRUE(b_result);
}

// Differs from the test above only in the defined groups: as soon as the template has some,
// FindData is written even if nothing goes into it.
TEST_F(ReportDocumentFindTest, FindGroupsWithoutValuesGiveAnEmptyFindData)
{
    DefineGroups("GEN");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    bool b_result = false;
    EXPECT_EQ(FindCanonical(analyser, b_result, "empty.xml"), "<root><FindData></FindData></root>");
    EXPECT_TRUE(b_result);
}

TEST_F(ReportDocumentFindTest, FindingsPerSideAndFetusMatchTheGoldenDocument)
{
    DefineGroups("GEN");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0), 2));
    // Shows both fetuses, so that the heart value of fetus 2 and the fluid value of fetus 1 can
    // appear in the same document.
    analyser.SetDisplayAllFetus(true);
    // Only the right cord value; the heart of fetus 2; in the mixed group
    // the fluid of fetus 1, the shared note, and the cord on both sides
    // (only its first side is carried).
    SaveFind(kCordItem, "loose", -1, 2);
    SaveFind(kHeartItem, "regular", 2, -1);
    SaveFind(kFluidItem, "clear", 1, -1);
    // The note is stored and flagged as filled but holds blanks only; the golden document fixes
    // how such a value is treated.
    SaveFind(kNoteItem, "   ", -1, -1);
    bool b_result = false;
    EXPECT_EQ(FindCanonical(analyser, b_result, "find.xml"), report_document::GoldenLines("find-groups.xml"));
    EXPECT_TRUE(b_result);
}

TEST_F(ReportDocumentFindTest, FetusScoresAreListedPerItemAndWrittenBack)
{
    // Groups without values: only the scores are written.
    DefineGroups("OBT");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OBT", 1, 12, 0), 2));
    analyser.SetDisplayAllFetus(true);
    // Stored with a leading blank: the copy into the score store writes the
    // number as it was read.
    SaveAnalysis(8049, " 2", FindQualifier(1, -1));
    // A score of zero is a real score and differs from a missing one.
    SaveAnalysis(8049, "0", FindQualifier(2, -1));
    // Items 8048 and 8054 have a score for one fetus each, so the list also meets a fetus without
    // a value.
    SaveAnalysis(8048, "2", FindQualifier(2, -1));
    SaveAnalysis(8054, "4", FindQualifier(1, -1));
    bool b_result = false;
    EXPECT_EQ(FindCanonical(analyser, b_result, "scores.xml"), report_document::GoldenLines("find-fetus-scores.xml"));
    EXPECT_TRUE(b_result);
    // Writing the document changes the store: the score saved as " 2" now reads "2". This check
    // only makes sense after FindCanonical has run.
    EXPECT_EQ(AnalysisValue(8049, FindQualifier(1, -1)), "2");
    // The copy is in the store's own table, as a store file shows it.
    const std::string str_file = m_folder.File("scores.db");
    // Dumps the live store to a file, so that the table can be read without going through the
    // classes under test.
    ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(m_pLive, str_file.c_str()));
    // The brackets make blanks visible: an unchanged value would print as "[ 2]" and not match
    // "[2]". Item and qualifier together pick the score of fetus 1.
    const CliResult result = RunSqliteCli(
        str_file, std::string("SELECT '[' || StrValue || ']' FROM ") +
                      UMeasDBTableDefs::MeasAnalysis()->szTableFullName + " WHERE ItemId = '8049' AND Qualifier = '" +
                      FindQualifier(1, -1).GetQualifier() + "';");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("[2]"), std::string::npos) << result.output;
}

TEST_F(ReportDocumentFindTest, BreastLesionFindingsMatchTheGoldenDocument)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 0)));
    // Lesion 3 is used without a lesion 1 or 2, so the writer cannot rely on lesion numbers
    // starting at 1 or having no gaps.
    UMeasQualifier lesion3;
    lesion3.SetValueByCategory(QUAL_MASS_NO, 3);
    lesion3.SetValueByCategory(QUAL_LOC, 2);
    SaveAnalysis(9000, "1", lesion3);
    // A value of blanks only, next to a filled one of the same lesion.
    SaveAnalysis(9001, "  ", lesion3);
    // Side two: a side item alone.
    SaveAnalysis(9012, "0", FindQualifier(-1, 1));
    bool b_result = false;
    EXPECT_EQ(BreastCanonical(analyser, b_result, "breast.xml"), report_document::GoldenLines("find-breast.xml"));
    EXPECT_TRUE(b_result);
}

// The region and template are those of the test above, but nothing is saved, so the element made
// by BreastCanonical stays empty.
TEST_F(ReportDocumentFindTest, NoBreastValuesLeaveTheFindDataEmpty)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 0)));
    bool b_result = false;
    EXPECT_EQ(BreastCanonical(analyser, b_result, "no-breast.xml"), "<root><FindData></FindData></root>");
    EXPECT_TRUE(b_result);
}
} // namespace
