// The report data analyser: the document element's attributes, id texts,
// qualifier captions, the calls of the host's provider, and code-page
// captions in the written file.

#include "FakeMeasImgInterface.h"
#include "GetQualifierCaption.h"
#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "ScopedGbkCodePage.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Most tests here open a report on a template, build an analyser on it and read single attributes
// of the element it fills. Whole elements are compared with a golden file or read back by another
// XML parser.
class ReportDocumentRootTest : public reportfilter_test::ReportFilterFixture
{
protected:
    void TearDown() override
    {
        // The image interface is registered in a singleton and would stay for later tests. The
        // golden test of two fetuses asserts that none is registered, so it depends on this reset.
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        ReportFilterFixture::TearDown();
    }

    // The attributes of "root" as the analyser of a report on the template
    // writes them, read back before the element is placed.
    std::string RootAttribute(UMeasReportDataAnalyze& analyser, const char* sz_name)
    {
        // Each call fills a new element, so a setting changed between two calls shows in the
        // second. The text is copied out before the element is deleted, and the element, which was
        // never appended to the document, is deleted on its own, ahead of it.
        UXMLWriter writer;
        UXmlDocument* p_doc = writer.CreateDocument();
        UXmlElement* p_root = p_doc->CreateElement("root");
        analyser.SetSubReportAttribute(p_root);
        std::string str_value = p_root->GetAttribute(sz_name);
        delete p_root;
        delete p_doc;
        return str_value;
    }
};

TEST_F(ReportDocumentRootTest, PackageTypeIsSevenForObstetricHeadersElseTheRegion)
{
    struct Case
    {
        int32_t nRegion;
        int32_t nHeader;
        const char* szExpected;
    };
    // Headers 7, 10, 12 and 14 give "7" whatever the region: region 5 with header 12 becomes "7".
    // Headers 0, 9 and 15 leave the region, so region 3 with header 9 stays "3". The neighbours 9
    // and 15 show that the rule is a set of headers, not a range from 7 up.
    const Case cases[] = {{2, 0, "2"}, {5, 12, "7"}, {3, 7, "7"}, {3, 10, "7"}, {3, 14, "7"}, {3, 9, "3"}, {3, 15, "3"}};
    for (const Case& c : cases)
    {
        UReportDataManagerV2* p_manager = Open(reportmgr_test::MakeTemplate("T", c.nRegion, c.nHeader, 0));
        UMeasReportDataAnalyze analyser(p_manager);
        EXPECT_EQ(RootAttribute(analyser, "PackageType"), c.szExpected) << c.nRegion << " " << c.nHeader;
    }
}

TEST_F(ReportDocumentRootTest, TwoFetusesAllShownMatchTheGoldenDocument)
{
    // Header 12 is one of those that turn the package type into 7, so the region 1 given here is
    // not what is written.
    UReportTemplate report_template = reportmgr_test::MakeTemplate("OBT", 1, 12, 0);
    report_template.SetName("OB Twins");
    UMeasReportDataAnalyze analyser(Open(report_template, 2));
    analyser.SetDisplayAllFetus(true);
    // The program registered no image side: the exam mode is that of an
    // empty exam mode, nothing is read through a missing interface.
    ASSERT_EQ(UMeasImgInterfaceMng::GetInstance()->GetImgInterface(), nullptr);
    const std::string str_text = report_document::WriteCanonical(
        m_folder.File("root.xml"), [&](UXmlDocument*, UXmlElement* p_root) { analyser.SetSubReportAttribute(p_root); });
    EXPECT_EQ(str_text, report_document::Golden("root-ob-two-fetuses.xml"));
}

// The fetus count is the second argument of Open. Showing all fetuses is off until it is set, and
// is written as "0" or "1".
TEST_F(ReportDocumentRootTest, SettingsShowInTheFetusAttributes)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0), 3));
    EXPECT_EQ(RootAttribute(analyser, "FetusNum"), "3");
    EXPECT_EQ(RootAttribute(analyser, "DisplayAllFetus"), "0");
    analyser.SetDisplayAllFetus(true);
    EXPECT_EQ(RootAttribute(analyser, "DisplayAllFetus"), "1");
}

TEST_F(ReportDocumentRootTest, UnknownExamModeWritesTheEmptyAbbreviation)
{
    // Registered before the analyser is used, with an exam mode that has no abbreviation. Only
    // that attribute becomes empty; the template's name is still written.
    auto* p_image = new meas_test::FakeMeasImgInterface();
    p_image->examMode = UGUID(0x7777);
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_image);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    EXPECT_EQ(RootAttribute(analyser, "ExamMode"), "");
    EXPECT_EQ(RootAttribute(analyser, "SubReport"), "GEN");
}

// For this template the emergency name wins over the name stored in it.
TEST_F(ReportDocumentRootTest, EmergencyTemplatesShowTheirEmergencyName)
{
    UReportTemplate report_template = reportmgr_test::MakeTemplate("EM_SF", 1, 1, 0);
    report_template.SetName("stored name");
    UMeasReportDataAnalyze analyser(Open(report_template));
    EXPECT_EQ(RootAttribute(analyser, "SubReport"), "EM Superficial Ultrasound Report");
}

TEST_F(ReportDocumentRootTest, GbkCaptionsReadBackAsUtf8)
{
    // Declared first so that the code page holds for the rest of the test, from setting the name
    // to writing the file.
    ScopedGbkCodePage code_page;
    UReportTemplate report_template = reportmgr_test::MakeTemplate("GEN", 1, 1, 0);
    // "liver report" in GBK.
    report_template.SetName("\xB8\xCE\xD4\xE0\xB1\xA8\xB8\xE6");
    UMeasReportDataAnalyze analyser(Open(report_template));
    const std::string str_path = m_folder.File("gbk.xml");
    report_document::WriteCanonical(str_path,
                                    [&](UXmlDocument*, UXmlElement* p_root) { analyser.SetSubReportAttribute(p_root); });
    std::string str_output;
    // Python's parser reads the file independently of the writer, so a wrong encoding declaration
    // or wrong bytes would show. The script writes raw UTF-8 to the output buffer, past any locale
    // encoding and without a line end, which allows an exact comparison. The test needs python3.
    ASSERT_EQ(RunProgram({"python3", "-c",
                          "import sys,xml.etree.ElementTree as E;"
                          "sys.stdout.buffer.write(E.parse(sys.argv[1]).getroot().get('SubReport').encode('utf-8'))",
                          str_path},
                         str_output),
              0);
    EXPECT_EQ(str_output, "\xE8\x82\x9D\xE8\x84\x8F\xE6\x8A\xA5\xE5\x91\x8A");
}

TEST(ReportDocumentIdTextTest, IdsOutsideTheRangeAreEmpty)
{
    struct Case
    {
        int32_t nId;
        const char* szExpected;
    };
    // Both limits are the longest numbers that fit in nine characters, the minus sign included:
    // 999999999 and -99999999 are written, one step beyond either gives an empty text. Zero and -1
    // are ordinary ids here, not marks for "none".
    const Case cases[] = {{1000000000, ""}, {999999999, "999999999"}, {-99999999, "-99999999"},
                          {-100000000, ""},  {0, "0"},                 {-1, "-1"}};
    for (const Case& c : cases)
        EXPECT_EQ(UMeasReportDataAnalyze::IdText(c.nId), c.szExpected) << c.nId;
}

UMeasQualifier QualifierOf(const std::vector<std::pair<UQualifierCategory, int>>& vec_values)
{
    UMeasQualifier qualifier;
    // A rejected value is reported with its category but does not stop the loop, so the caption
    // check still runs on what was set.
    for (const auto& [category, n_value] : vec_values)
        EXPECT_TRUE(qualifier.SetValueByCategory(category, n_value)) << category << "=" << n_value;
    return qualifier;
}

TEST(ReportDocumentQualifierCaptionTest, PartsJoinWithBlanksAndTheLastBlankGoes)
{
    struct Case
    {
        std::vector<std::pair<UQualifierCategory, int>> vecValues;
        const char* szExpected;
    };
    // Parts come in a fixed order: side, position, pole, distance. A category that is set but has
    // no text still adds its blank, and just one blank is cut at the end. Side 2 with distance 4
    // thus gives "Right", two blanks, less one: "Right ". Distance 4 alone leaves nothing. The
    // fetus adds no text.
    const std::vector<Case> cases = {
        {{{QUAL_LOC, 1}, {QUAL_DIST, 2}}, "Left Mid"},
        {{{QUAL_LOC, 1}, {QUAL_POSITION, 1}, {QUAL_POSITION_PROPERTY, 27}}, "Left "},
        {{{QUAL_DIST, 4}}, ""},
        {{{QUAL_LOC, 2}, {QUAL_DIST, 4}}, "Right "},
        {{}, ""},
        {{{QUAL_FETUS, 1}}, ""},
        {{{QUAL_POLE, 2}, {QUAL_DIST, 3}}, "M-Pole Near"},
        {{{QUAL_LOC, 2}, {QUAL_POSITION, 1}, {QUAL_POSITION_PROPERTY, 5}, {QUAL_POLE, 1}, {QUAL_DIST, 1}},
         "Right Prox U-Pole Far"},
    };
    for (const Case& c : cases)
    {
        const UMeasQualifier qualifier = QualifierOf(c.vecValues);
        EXPECT_EQ(GetQualifierCaption(&qualifier), c.szExpected) << qualifier.CreateQualifierString();
    }
    // A null qualifier is allowed and has an empty caption.
    EXPECT_EQ(GetQualifierCaption(nullptr), "");
}

TEST_F(ReportDocumentRootTest, ProviderCallsAreSkippedWithoutAProvider)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    // A marker text: without a provider the call must leave the argument as it was, and a yes or
    // no question must answer false.
    std::string str_image = "kept";
    analyser.CallProvider(&UMeasReportDataProviderBase::GetRVQSTrendImage, str_image);
    EXPECT_EQ(str_image, "kept");
    EXPECT_FALSE(analyser.CallProvider(&UMeasReportDataProviderBase::IsFollicleColorShown));

    meas_test::RecordingReportDataProvider provider;
    provider.mapAnswers["IsFollicleColorShown"] = true;
    provider.mapImages["GetRVQSTrendImage"] = "/tmp/rvqs.png";
    analyser.SetDataProvider(&provider);
    EXPECT_TRUE(analyser.CallProvider(&UMeasReportDataProviderBase::IsFollicleColorShown));
    analyser.CallProvider(&UMeasReportDataProviderBase::GetRVQSTrendImage, str_image);
    EXPECT_EQ(str_image, "/tmp/rvqs.png");
    // The list holds just the two calls made after SetDataProvider, in their order; the earlier
    // two were dropped, not kept for later.
    EXPECT_EQ(provider.vecCalls, (std::vector<std::string>{"IsFollicleColorShown()", "GetRVQSTrendImage()"}));
}
} // namespace
