// The emergency-medicine findings: options and their checked states, the
// per-fetus findings, studies, and templates or findings without
// definitions.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// "Caption/fetus:" and one letter per option, t checked, f not.
std::string EMSummary(UXmlElement* p_item)
{
    // Looks at the direct children only, in document order. An option whose "checked" is missing
    // or anything but "true" counts as f.
    std::string str_line = p_item->GetAttribute("Caption") + "/" + p_item->GetAttribute("fetus") + ":";
    for (UXmlElement* p_option = p_item->GetFirstElementChild(); p_option != nullptr;
         p_option = p_option->GetNextElementSibling())
        str_line += p_option->GetAttribute("checked") == "true" ? "t" : "f";
    return str_line;
}

// A study becomes one line with its caption and number of child elements, for example "study Left
// Leg 12", without listing the findings inside. Any other element is taken as a finding and
// summarised.
std::vector<std::string> EMChildren(UXmlElement* p_parent)
{
    std::vector<std::string> vec_lines;
    for (UXmlElement* p_child = p_parent->GetFirstElementChild(); p_child != nullptr;
         p_child = p_child->GetNextElementSibling())
        vec_lines.push_back(p_child->GetTagName() == "EmStudy"
                                ? "study " + p_child->GetAttribute("Caption") + " " +
                                      std::to_string(p_child->GetChildElementCount())
                                : EMSummary(p_child));
    return vec_lines;
}

class ReportDocumentEMTest : public reportfilter_test::ReportFilterFixture
{
protected:
    // Fetus 0 stands for no fetus: the qualifier then gets no category, and the finding is stored
    // for the exam as a whole.
    void SaveEM(int32_t n_finding, const std::string& str_value, int32_t n_fetus = 0)
    {
        UMeasQualifier qualifier;
        if (n_fetus != 0)
            qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
        ASSERT_TRUE(m_pLive->SaveAnalysisData(str_value, std::to_string(n_finding), qualifier.GetQualifier()));
    }

    // Runs the writer on a fresh "EMData"; its children, and the result.
    std::vector<std::string> WriteEM(UMeasReportDataAnalyze& analyser, bool& b_result)
    {
        UXMLWriter writer;
        UXmlDocument* p_doc = writer.CreateDocument();
        UXmlElement* p_em = p_doc->CreateElement("EMData");
        b_result = analyser.AnalyzeEMData(p_doc, p_em);
        // The lines are copied out before anything is deleted. The element is never appended to
        // the document, so it is deleted separately, ahead of the document that created it.
        std::vector<std::string> vec_lines = EMChildren(p_em);
        delete p_em;
        delete p_doc;
        return vec_lines;
    }
};

TEST_F(ReportDocumentEMTest, OptionsOfTheStoredValueAreCheckedInTheGoldenDocument)
{
    SaveEM(2301, "1");
    SaveEM(2302, "3");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("EM_SF", 1, 1, 0)));
    const std::string str_text =
        report_document::WriteCanonical(m_folder.File("em.xml"), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            UXmlElement* p_em = p_doc->CreateElement("EMData");
            EXPECT_TRUE(analyser.AnalyzeEMData(p_doc, p_em));
            // Here the element does join the tree, under the root, so unlike in WriteEM it is not
            // deleted on its own.
            p_root->AppendChild(p_em);
        });
    EXPECT_EQ(str_text, report_document::Golden("em-superficial.xml"));
}

TEST_F(ReportDocumentEMTest, PerFetusFindingsComeFirstForEachFetus)
{
    // The stored value is the option's number counted from 1: "2" for finding 2102 of fetus 2
    // gives "Fetal Presentation/B:ftf", while the same finding stays "fff" for fetus A. Finding
    // 2105 is stored without a fetus and shows in its line without a letter.
    SaveEM(2102, "2", 2);
    SaveEM(2105, "1");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("EM_OB", 7, 7, 0), 2));
    analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(7));
    analyser.SetDisplayAllFetus(true);
    bool b_result = false;
    const std::vector<std::string> vec_lines = WriteEM(analyser, b_result);
    EXPECT_TRUE(b_result);
    // Two fetuses with five findings each come first, then the five findings of the whole exam,
    // which makes 15 lines. The order is part of the check.
    const std::vector<std::string> vec_expected = {
        "Fetal Cardiac Activity/A:ff", "Fetal Movement/A:ff", "Fetal Presentation/A:fff",
        "Placenta Location/A:ffff",    "Amniotic Fluid/A:fff", "Fetal Cardiac Activity/B:ff",
        "Fetal Movement/B:ff",         "Fetal Presentation/B:ftf", "Placenta Location/B:ffff",
        "Amniotic Fluid/B:fff",        "Intrauterine Pregnancy/:tff", "Ectopic Pregnancy/:fff",
        "Free Fluid/:fff",             "Adnexal Mass/:fff",    "Subchorionic Hemorrhage/:fff"};
    EXPECT_EQ(vec_lines, vec_expected);
}

TEST_F(ReportDocumentEMTest, OneFetusWritesThePerFetusFindingsOnceWithoutLetter)
{
    // Stored under fetus 1 and still found, though the line written for a single fetus carries no
    // letter. Five findings for the fetus and five for the exam give the ten lines expected below.
    SaveEM(2100, "1", 1);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("EM_OB", 7, 7, 0), 1));
    analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(7));
    analyser.SetDisplayAllFetus(true);
    bool b_result = false;
    const std::vector<std::string> vec_lines = WriteEM(analyser, b_result);
    EXPECT_TRUE(b_result);
    // Has to be fatal, because front() needs at least one line.
    ASSERT_EQ(vec_lines.size(), 10U);
    EXPECT_EQ(vec_lines.front(), "Fetal Cardiac Activity/:tf");
}

TEST_F(ReportDocumentEMTest, StudiesHoldTheirFindings)
{
    SaveEM(2413, "1");
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("EM_VAS", 1, 1, 0)));
    bool b_result = false;
    // Only the two studies stand directly under the parent; their twelve findings each enter the
    // comparison as a count.
    EXPECT_EQ(WriteEM(analyser, b_result), (std::vector<std::string>{"study Left Leg 12", "study Right Leg 12"}));
    EXPECT_TRUE(b_result);
}

TEST_F(ReportDocumentEMTest, NoEntriesOrNoDefinitionGiveFalse)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    bool b_result = true;
    EXPECT_TRUE(WriteEM(analyser, b_result).empty());
    EXPECT_FALSE(b_result);
    // The answer stays false when only the package type changes and the template still has no
    // entries.
    analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(7));
    b_result = true;
    EXPECT_TRUE(WriteEM(analyser, b_result).empty());
    EXPECT_FALSE(b_result);

    UXMLWriter writer;
    UXmlDocument* p_doc = writer.CreateDocument();
    UXmlElement* p_parent = p_doc->CreateElement("EMData");
    // Finding 2999 has no definition, so both writers return false and must leave the parent
    // without a child. Finding 2001 is then written through the same analyser although its
    // template lists no findings: the single-item call depends on the definition of the id, not on
    // the template.
    EXPECT_FALSE(analyser.AnalyzeEMItem(p_doc, 2999, p_parent));
    EXPECT_FALSE(analyser.AnalyzeOBEMItem(p_doc, 2999, 1, p_parent));
    EXPECT_EQ(p_parent->GetChildElementCount(), 0);
    EXPECT_TRUE(analyser.AnalyzeEMItem(p_doc, 2001, p_parent));
    EXPECT_EQ(p_parent->GetChildElementCount(), 1);
    delete p_parent;
    delete p_doc;
}
} // namespace
