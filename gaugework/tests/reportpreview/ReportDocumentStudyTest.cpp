// Studies, compounds and the pairing of left and right values: the order
// of the written elements and their placeholders.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Builds small trees of studies and values, lets AnalyzeStudyChildren write them as XML and checks
// the order of the elements and their placeholders. Value and Study make the nodes, and AddItem
// links them into a group. Walk runs the analyser on that group and turns the result into one line
// of text through Tokens, so an expected layout can be read as a short string. The last test
// compares a larger tree with a golden file instead. Side pairing depends on the qualifiers, the
// template and two analyser switches.
constexpr int32_t kSideItem = 9690406;
constexpr int32_t kPlainItem = 9690301;
constexpr int32_t kSegmentItem = 9690991;
constexpr int32_t kKidneyStudy = 9690141;
constexpr int32_t kLiverOp = 9690201;

using QualifierValues = std::vector<std::pair<UQualifierCategory, int>>;

// The qualifier string is created after the loop, when all values are in place. A category that
// refuses its value fails the test here, before it can show up as a puzzling layout.
UMeasQualifier* StudyQualifier(const QualifierValues& values)
{
    auto* p_qualifier = new UMeasQualifier();
    for (const auto& [category, n_value] : values)
        EXPECT_TRUE(p_qualifier->SetValueByCategory(category, n_value));
    p_qualifier->CreateQualifierString();
    return p_qualifier;
}

// An empty list leaves the item without any qualifier, which is how a plain item without a side is
// made. The pointer goes to AddItem, and the tests do not delete it.
UReportMeasItem* Value(int32_t n_id, const std::string& str_caption, const QualifierValues& values = {})
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetItemType(2);
    p_item->SetCaption(str_caption);
    if (!values.empty())
        p_item->SetMeasQualifier(StudyQualifier(values));
    return p_item;
}

UReportGrpItems* Study(int32_t n_id, const std::string& str_caption, const QualifierValues& values = {})
{
    auto* p_study = new UReportGrpItems(0, n_id);
    p_study->SetItemType(4);
    p_study->SetCaption(str_caption);
    if (!values.empty())
        p_study->SetMeasQualifier(StudyQualifier(values));
    return p_study;
}

// One token per element: a measured value by its caption, "-" for a blank
// item, "[-]" for a blank study, "[caption: ...]" for a study and
// "{attributes: ...}" for a compound (its three flags, or nothing).
std::string Tokens(UXmlElement* p_parent);

// Placeholders are recognised by their type number before the caption is read: 17 for an item, 16
// for a study. A compound's three flags are joined without separators, so "121" means IsIntegral
// 1, ColumnLimit 2 and HasQualifier 1. Any other tag is returned by name, so an unexpected element
// shows up in the compared text.
std::string Token(UXmlElement* p_element)
{
    const std::string str_tag = p_element->GetTagName();
    if (str_tag == "StdMeasItem")
        return p_element->GetAttribute("Type") == "17" ? "-" : p_element->GetAttribute("Caption");
    if (str_tag == "StudyItem")
        return p_element->GetAttribute("Type") == "16"
                   ? "[-]"
                   : "[" + p_element->GetAttribute("Caption") + ":" + Tokens(p_element) + "]";
    if (str_tag == "Compound")
        return "{" + p_element->GetAttribute("IsIntegral") + p_element->GetAttribute("ColumnLimit") +
               p_element->GetAttribute("HasQualifier") + ":" + Tokens(p_element) + "}";
    return str_tag;
}

// Calls Token for each child, and Token calls back here for studies and compounds, so nesting of
// any depth is covered. A blank precedes each token: expected strings start with one, and an
// element without children gives an empty string.
std::string Tokens(UXmlElement* p_parent)
{
    std::string str_text;
    for (UXmlElement* p_child = p_parent->GetFirstElementChild(); p_child != nullptr;
         p_child = p_child->GetNextElementSibling())
        str_text += " " + Token(p_child);
    return str_text;
}

class ReportDocumentStudyTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once before the first test of the suite, so the tests share these definitions.
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    // What the study walk writes for the group's children.
    static std::string Walk(UMeasReportDataAnalyze& analyser, UReportGrpItems& group)
    {
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        // The root is not attached to the document and has its own owner. It is declared after the
        // document, so it is destroyed first.
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AnalyzeStudyChildren(p_doc.get(), &group, p_root.get());
        return Tokens(p_root.get());
    }
};

TEST_F(ReportDocumentStudyTest, SideValuesArePairedRightFirst)
{
    struct Case
    {
        const char* szName;
        std::vector<std::pair<std::string, int>> vecItems; // caption, location (0: a plain item)
        bool bDisplayParam;
        bool bNoSidePairing;
        const char* szExpected;
    };
    // Location 2 is right and 1 is left, and a pair fills two columns. In "left first", L finds no
    // right value before it and gets a "-" in front; R then opens a new pair and gets a "-"
    // behind, giving " - L R -". A single plain item is also filled up with "-" so that the pair
    // after it starts in the first column, while two plain items need none. Either switch turns
    // all this off and keeps the given order.
    const std::vector<Case> cases = {
        {"right then left", {{"R", 2}, {"L", 1}}, false, false, " R L"},
        {"left first", {{"L", 1}, {"R", 2}}, false, false, " - L R -"},
        {"left only", {{"L", 1}}, false, false, " - L"},
        {"right only", {{"R", 2}}, false, false, " R -"},
        {"one plain item first", {{"P1", 0}, {"R", 2}, {"L", 1}}, false, false, " P1 - R L"},
        {"two plain items first", {{"P1", 0}, {"P2", 0}, {"R", 2}, {"L", 1}}, false, false, " P1 P2 R L"},
        {"values listed", {{"L", 1}, {"R", 2}}, true, false, " L R"},
        {"no side pairing", {{"L", 1}, {"R", 2}}, false, true, " L R"},
    };
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    for (const Case& c : cases)
    {
        // The group is new for each case, but the analyser is shared, so both switches below are
        // set on each pass.
        UReportGrpItems group(1, kLiverOp);
        for (const auto& [str_caption, n_location] : c.vecItems)
            group.AddItem(n_location == 0 ? Value(kPlainItem, str_caption)
                                          : Value(kSideItem, str_caption, {{QUAL_LOC, n_location}}));
        analyser.SetDisplayParam(c.bDisplayParam);
        analyser.SetNoSidePairing(c.bNoSidePairing);
        EXPECT_EQ(Walk(analyser, group), c.szExpected) << c.szName;
    }
}

TEST_F(ReportDocumentStudyTest, SidePositionValuesPairByPosition)
{
    // Position 22 lists Prox (5), Mid (6), Dist (7) and None (27).
    const QualifierValues right_prox = {{QUAL_LOC, 2}, {QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 5}};
    const QualifierValues right_mid = {{QUAL_LOC, 2}, {QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 6}};
    const QualifierValues left_mid = {{QUAL_LOC, 1}, {QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 6}};
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    UReportGrpItems group(1, kLiverOp);
    group.AddItem(Value(kSegmentItem, "RP", right_prox));
    group.AddItem(Value(kSegmentItem, "LM", left_mid));
    group.AddItem(Value(kSegmentItem, "RM", right_mid));
    // RP has no left value at position 5 and gets a placeholder. LM was added before RM, yet RM is
    // written first, because both have position 6 and the right side leads.
    EXPECT_EQ(Walk(analyser, group), " RP - RM LM");

    // Obstetric templates match on the position alone, so a value with a
    // fetus still finds its pair; elsewhere the whole qualifier must match.
    const QualifierValues fetus_right = {{QUAL_FETUS, 1}, {QUAL_LOC, 2}, {QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 7}};
    const QualifierValues fetus_left = {{QUAL_FETUS, 1}, {QUAL_LOC, 1}, {QUAL_POSITION, 22}, {QUAL_POSITION_PROPERTY, 7}};
    UReportGrpItems plain(1, kLiverOp);
    plain.AddItem(Value(kSegmentItem, "RD", fetus_right));
    plain.AddItem(Value(kSegmentItem, "LD", fetus_left));
    // Under the general template this pair writes nothing at all, neither values nor placeholders.
    EXPECT_EQ(Walk(analyser, plain), "");
    // The same qualifiers now go through an obstetric template; the template is the only
    // difference, and both values appear.
    UMeasReportDataAnalyze ob(Open(reportmgr_test::MakeTemplate("OB", 1, 7, 0)));
    UReportGrpItems fetal(1, kLiverOp);
    fetal.AddItem(Value(kSegmentItem, "RD", fetus_right));
    fetal.AddItem(Value(kSegmentItem, "LD", fetus_left));
    EXPECT_EQ(Walk(ob, fetal), " RD LD");
}

TEST_F(ReportDocumentStudyTest, LeftOnlySideStudiesGetAStudyPlaceholderFirst)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    UReportGrpItems group(1, kLiverOp);
    UReportGrpItems* p_kidney = Study(kKidneyStudy, "Kidney");
    // The outer study has no side, and this inner one is left. Its caption is just "Kidney"; the
    // "Left" in the expected text is added when it is written.
    UReportGrpItems* p_left = Study(kKidneyStudy, "Kidney", {{QUAL_LOC, 1}});
    p_left->AddItem(Value(kPlainItem, "P1"));
    p_kidney->AddItem(p_left);
    group.AddItem(p_kidney);
    // "[-]" holds the place of the missing right study, inside the compound and ahead of the left
    // one.
    EXPECT_EQ(Walk(analyser, group), " {121: [-] [Kidney: [Left Kidney: P1]]}");
}

TEST_F(ReportDocumentStudyTest, StudyDocumentMatchesTheGoldenFile)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    UReportGrpItems group(1, kLiverOp);
    UReportGrpItems* p_liver = Study(kLiverOp, "Liver");
    p_liver->SetInseparableFlag(true);
    p_liver->AddItem(Value(kPlainItem, "P1"));
    // An expanded study writes its values straight into the container.
    UReportGrpItems* p_expanded = Study(kLiverOp, "Expanded");
    p_expanded->SetExpandFlag(true);
    p_expanded->AddItem(Value(kPlainItem, "P2"));
    p_liver->AddItem(p_expanded);
    // A study whose only value was written already leaves nothing.
    UReportGrpItems* p_done = Study(kLiverOp, "Done");
    p_done->AddItem(Value(kPlainItem, "P3"));
    // The flag has to be set before the walk. It marks P3, the only value of this study, as
    // handled.
    p_done->GetRptItems().front()->SetAnalyzeFlag(true);
    p_liver->AddItem(p_done);
    // A left/right study with two group qualifiers inside a study: a
    // compound without attributes, right side then its placeholder.
    UReportGrpItems* p_kidney = Study(kKidneyStudy, "Kidney");
    std::vector<UMeasQualifier> vec_qualifiers(2);
    vec_qualifiers[0].SetValueByCategory(QUAL_LOC, 1);
    vec_qualifiers[1].SetValueByCategory(QUAL_LOC, 2);
    // The list names both sides, but only a right study is added below, so the left side has to be
    // filled by a placeholder.
    p_kidney->SetGrpQualiferList(vec_qualifiers);
    UReportGrpItems* p_right = Study(kKidneyStudy, "Kidney", {{QUAL_LOC, 2}});
    p_right->AddItem(Value(kPlainItem, "P4"));
    p_kidney->AddItem(p_right);
    p_liver->AddItem(p_kidney);
    group.AddItem(p_liver);
    const std::string str_text =
        report_document::WriteCanonical(m_folder.File("studies.xml"), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            analyser.AnalyzeStudyChildren(p_doc, &group, p_root);
        });
    // The golden text is compared as it stands apart from trailing blanks and line ends, so the
    // file must already be in canonical form.
    EXPECT_EQ(str_text, report_document::Golden("studies.xml"));
}
} // namespace
