// The intima-media trend sections: the birth date they need, their
// captions and columns, the grid of right and left cells of the manual
// IMT, the tables behind the images, and the IVF graph element the host
// places.

#include "PreviewTreeDump.h"
#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "TrendFixture.h"
#include "UMeasReportDataAnalyze.h"
#include "UMeasReportPreviewDataPackImpl.h"
#include "UReportIMTData.h"
#include "URptUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace trend_test;

// Checks the trend sections that AddIMTTrend and AddIVFTrend write, using a recording provider
// that returns prepared images and answers and notes the calls it receives. The fixture supplies a
// birth date and one earlier study with values for both sides, since a section needs the date and
// takes its cells from the history. Trend writes the section of one type into an "IMT" element and
// returns the canonical text. The tests then vary the provider's answers and the analyser's
// switches to see when a section is kept, cut down or dropped. The last test goes through the
// whole preview and inspects the tree that is read back.
constexpr int32_t kTrendIMTMean = 9903;

// Location, wall and angle are the three numbers that come back, in this order, at the end of a
// recorded GetIMTTrendImage call.
std::string TrendQualifier(int n_loc, int n_wall, int n_angle)
{
    return Qualifier({{QUAL_LOC, n_loc}, {QUAL_WALL, n_wall}, {QUAL_ANGLE, n_angle}});
}

class ReportDocumentTrendTest : public TrendFixture
{
protected:
    void SetUp() override
    {
        TrendFixture::SetUp();
        // The date is packed as year * 65536 + month * 256 + day, so 15 May 1970 is 129105920 +
        // 1280 + 15 = 129107215.
        m_info.m_nBirthday = 1970 * 65536 + 5 * 256 + 15;
        // Must follow the change of m_info, so that the live study is made again with the new
        // birth date. The test without a valid date repeats the same two steps.
        RemakeLive();
        // Right far wall at angles 2, 5 and 7; left far wall at angle 3.
        History(2, UDate(2020, 1, 1),
                {{kTrendIMTMean, TrendQualifier(2, 2, 2), 0, 3002, 0.7F},
                 {kTrendIMTMean, TrendQualifier(2, 2, 5), 0, 3002, 0.6F},
                 {kTrendIMTMean, TrendQualifier(2, 2, 7), 0, 3002, 0.65F},
                 {kTrendIMTMean, TrendQualifier(1, 2, 3), 0, 3002, 0.8F}});
    }

    // The trend section of the type written into "IMT" (none: empty).
    std::string Trend(UMeasReportDataAnalyze& analyser, int32_t n_type)
    {
        return report_document::WriteCanonical(m_folder.File("trend.xml"),
                                               [&](UXmlDocument* p_doc, UXmlElement* p_root) {
                                                   UXmlElement* p_imt = p_doc->CreateElement("IMT");
                                                   // Called before "IMT" is appended to the root, and
                                                   // "IMT" is appended in any case. When no section is
                                                   // written, the text is therefore
                                                   // "<root><IMT></IMT></root>", because the canonical
                                                   // form writes an empty element as a pair of tags.
                                                   analyser.AddIMTTrend(p_doc, p_imt, n_type);
                                                   p_root->AppendChild(p_imt);
                                               });
    }

    std::vector<std::string> ImageCalls() const
    {
        // Keeps the calls whose name starts the recorded text, in the order they were made; other
        // provider calls are left out, so tests can compare the image requests alone.
        std::vector<std::string> vec_calls;
        for (const std::string& str_call : m_provider.vecCalls)
            if (str_call.rfind("GetIMTTrendImage", 0) == 0)
                vec_calls.push_back(str_call);
        return vec_calls;
    }

    // A new provider comes with each test, but within a test its calls and answers last until they
    // are cleared or replaced.
    meas_test::RecordingReportDataProvider m_provider;
};

TEST_F(ReportDocumentTrendTest, NoValidBirthDateGivesNoSection)
{
    m_info.m_nBirthday = -1;
    RemakeLive();
    // An image is on offer, so the empty result can only come from the birth date. The empty call
    // list shows that the provider was not even asked.
    m_provider.mapImages["GetRVQSTrendImage"] = "/img/vqs.png";
    UMeasReportDataAnalyze analyser(Open());
    analyser.SetDataProvider(&m_provider);
    EXPECT_EQ(Trend(analyser, 2), "<root><IMT></IMT></root>");
    EXPECT_TRUE(m_provider.vecCalls.empty());
}

TEST_F(ReportDocumentTrendTest, VesselQualitySectionCarriesItsImageAndColumns)
{
    m_provider.mapImages["GetRVQSTrendImage"] = "/img/vqs.png";
    // The requested columns reach col_per_row only up to 2: a request for 3 still gives "2".
    for (const auto& [n_columns, sz_per_row] : std::vector<std::pair<int32_t, const char*>>{{1, "1"}, {2, "2"}, {3, "2"}})
    {
        UMeasReportDataAnalyze analyser(Open());
        analyser.SetDataProvider(&m_provider);
        analyser.SetIMTTrendColumns(n_columns);
        EXPECT_EQ(Trend(analyser, 2), std::string("<root><IMT><IMTTrendData Caption=\"R-VQS Trend\" Type=\"10\" "
                                                  "col_per_row=\"") +
                                          sz_per_row +
                                          "\"><IMTItem><IMTTrendCurve><Item src=\"/img/vqs.png\"></Item>"
                                          "</IMTTrendCurve></IMTItem></IMTTrendData></IMT></root>");
    }
    // Without an image, or without a provider, the section is discarded.
    m_provider.mapImages.clear();
    UMeasReportDataAnalyze analyser(Open());
    analyser.SetDataProvider(&m_provider);
    EXPECT_EQ(Trend(analyser, 2), "<root><IMT></IMT></root>");
    // Type 0 has values in the history from SetUp, yet without a provider its section is dropped
    // as well.
    analyser.SetDataProvider(nullptr);
    EXPECT_EQ(Trend(analyser, 0), "<root><IMT></IMT></root>");
    EXPECT_EQ(Trend(analyser, 1), "<root><IMT></IMT></root>");
}

TEST_F(ReportDocumentTrendTest, ManualCellsPairRightAndLeftWithAPlaceholder)
{
    m_provider.mapImages["GetIMTTrendImage"] = "/img/imt.png";
    for (int n_items : {1, 2})
    {
        // The provider outlives the loop pass, so its calls are cleared before the four image
        // requests are compared again.
        m_provider.vecCalls.clear();
        m_provider.nTrendItems = n_items;
        UMeasReportDataAnalyze analyser(Open());
        analyser.SetDataProvider(&m_provider);
        analyser.SetIMTData(true);
        const std::string str_text = Trend(analyser, 0);
        // R0, L0, R1, then R2 beside an empty placeholder.
        EXPECT_EQ(ImageCalls(), (std::vector<std::string>{"GetIMTTrendImage(113268,0,2,2,2)",
                                                          "GetIMTTrendImage(113268,1,1,2,3)",
                                                          "GetIMTTrendImage(113268,0,2,2,5)",
                                                          "GetIMTTrendImage(113268,0,2,2,7)"}));
        // Four cells hold images and the fifth is the empty placeholder. The search text includes
        // the opening bracket, so closing tags are not counted.
        size_t n_cells = 0;
        for (size_t n_pos = str_text.find("<IMTItem>"); n_pos != std::string::npos;
             n_pos = str_text.find("<IMTItem>", n_pos + 1))
            ++n_cells;
        EXPECT_EQ(n_cells, 5U) << str_text;
        EXPECT_NE(str_text.find("<IMTItem></IMTItem></IMTTrendData>"), std::string::npos) << str_text;
        EXPECT_NE(str_text.find("Caption=\"IMT Trend Curve In Report\""), std::string::npos) << str_text;
        // The expected second caption is the last item's index counted from 0: "0" with one trend
        // item, "1" with two.
        EXPECT_NE(str_text.find("<Item Caption=\"angle 7\"></Item><Item Caption=\"" + std::to_string(n_items - 1) +
                                "\"></Item>"),
                  std::string::npos)
            << str_text;
    }
}

TEST_F(ReportDocumentTrendTest, ClearIMTDataGivesImagesWithEmptyTables)
{
    m_provider.mapImages["GetIMTTrendImage"] = "/img/imt.png";
    m_provider.nTrendItems = 1;
    UMeasReportDataAnalyze analyser(Open());
    analyser.SetDataProvider(&m_provider);
    analyser.SetIMTData(false);
    // With the data switch off, the cells keep their images but the tables have no rows.
    const std::string str_text = Trend(analyser, 0);
    EXPECT_NE(str_text.find("src=\"/img/imt.png\""), std::string::npos) << str_text;
    EXPECT_EQ(str_text.find("<RowItem>"), std::string::npos) << str_text;
    // No image references: tables alone; with neither, no section.
    m_provider.mapImages.clear();
    analyser.SetIMTData(true);
    // The same analyser is used again, so the changed images and switch must take effect on the
    // next call without opening the reports anew.
    const std::string str_tables = Trend(analyser, 0);
    EXPECT_EQ(str_tables.find("src="), std::string::npos) << str_tables;
    EXPECT_NE(str_tables.find("<RowItem>"), std::string::npos) << str_tables;
    analyser.SetIMTData(false);
    // With neither images nor data there is nothing to show, and the whole section goes.
    EXPECT_EQ(Trend(analyser, 0), "<root><IMT></IMT></root>");
}

TEST_F(ReportDocumentTrendTest, AutomaticItemOfOneSideKeepsItsColumn)
{
    m_provider.mapAnswers["HasRIMTData"] = true;
    m_provider.vecRIMTImages = {"/img/r0.png", "/img/r1.png"};
    struct Case
    {
        int nSide;
        const char* szFirst;
        const char* szSecond;
    };
    // A left item goes behind an empty one (column 1); a right one stays
    // in column 0.
    const std::vector<Case> cases = {{1, "", "Left RIMT"}, {2, "Right RIMT", ""}};
    for (const Case& c : cases)
    {
        // A new accessor drops the history of SetUp and of the previous pass, leaving only the one
        // value added below. The assignment destroys the old accessor, so the new one must be
        // registered right after it.
        m_pReports = std::make_unique<FileReportAccessor>();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(m_pReports.get());
        History(3, UDate(2021, 1, 1), {{Id("B.GEN.QIMT.Mean"), SideText(c.nSide), 0, 3002, 0.6F}});
        m_provider.vecCalls.clear();
        UMeasReportDataAnalyze analyser(Open());
        analyser.SetDataProvider(&m_provider);
        analyser.SetIMTData(true);
        const std::string str_text = Trend(analyser, 1);
        // An empty caption means that the Caption attribute is absent, not that it is written
        // empty. For a left value, r0.png is thus expected without a caption and r1.png with "Left
        // RIMT".
        const auto item = [](const std::string& str_src, const std::string& str_caption) {
            return "<Item" + (str_caption.empty() ? std::string() : " Caption=\"" + str_caption + "\"") + " src=\"" +
                   str_src + "\"></Item>";
        };
        EXPECT_NE(str_text.find(item("/img/r0.png", c.szFirst)), std::string::npos) << str_text;
        EXPECT_NE(str_text.find(item("/img/r1.png", c.szSecond)), std::string::npos) << str_text;
        EXPECT_NE(str_text.find("Caption=\"RIMT Trend Curve\""), std::string::npos) << str_text;
        EXPECT_NE(std::find(m_provider.vecCalls.begin(), m_provider.vecCalls.end(), "PrepareIMTCurveInterface(interface,1)"),
                  m_provider.vecCalls.end());
    }
    // Without references: the tables alone, one per item.
    m_provider.vecRIMTImages.clear();
    UMeasReportDataAnalyze analyser(Open());
    analyser.SetDataProvider(&m_provider);
    analyser.SetIMTData(true);
    // The history of the last pass is still registered, so this call works on the right-side
    // value.
    const std::string str_tables = Trend(analyser, 1);
    EXPECT_EQ(str_tables.find("src="), std::string::npos) << str_tables;
    EXPECT_NE(str_tables.find("<IMTItem><IMTTableData><RowItem>"), std::string::npos) << str_tables;
}

TEST_F(ReportDocumentTrendTest, IVFGraphIsWhereTheHostPlacesIt)
{
    UMeasReportDataAnalyze analyser(Open());
    analyser.SetDataProvider(&m_provider);
    // Each call gets its own file name, so the three stages do not overwrite each other's output.
    const auto ivf = [&](const char* sz_file) {
        return report_document::WriteCanonical(m_folder.File(sz_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            UXmlElement* p_ivf = p_doc->CreateElement("IVF");
            analyser.AddIVFTrend(p_doc, p_ivf);
            p_root->AppendChild(p_ivf);
        });
    };
    EXPECT_EQ(ivf("none.xml"), "<root><IVF></IVF></root>");
    m_provider.mapAnswers["HasIVFGraph"] = true;
    // The host says it has a graph but does not place one, so the section is dropped again. It is
    // kept only once the host has appended something to it.
    EXPECT_EQ(ivf("unplaced.xml"), "<root><IVF></IVF></root>");
    m_provider.bPlaceIVFGraph = true;
    m_provider.mapAppends["AppendIVFGraph"] = {"Graph"};
    EXPECT_EQ(ivf("placed.xml"), "<root><IVF><IVFTrendData Caption=\"IVF Graph\" col_per_row=\"1\"><Graph "
                                 "By=\"AppendIVFGraph\"></Graph></IVFTrendData></IVF></root>");
}
} // namespace

namespace
{
TEST_F(ReportDocumentTrendTest, IMTPreviewIsReadBackWithItsTrend)
{
    BindKeys({{"TEMP_REPORT_MEAS_FILE", m_folder.File("out/report-meas.xml")}});
    m_provider.mapImages["GetIMTTrendImage"] = "/img/imt.png";
    m_provider.nTrendItems = 1;
    UReportDataManagerV2* p_manager = Open(kOpenSeries, 8);
    p_manager->SetAllSubRptModule({2});
    UMeasReportPreviewDataPackImpl pack(p_manager);
    // Comes before GetMeasItemTree, which builds the preview from these settings.
    pack.SetReportSetting(false, false, false, false, false, false, true, true, true, 2);
    auto* p_view = new UReportViewData();
    auto* p_block = new UReportIMTData();
    p_block->SetCaption("Carotid");
    // Type 0 is the manual kind, the same number the tests above pass to Trend, so this block
    // brings the "IMT Trend Curve In Report" section with it.
    p_block->SetIMTType(0);
    UReportQIMTData row;
    row.m_strName = "Right CCA";
    row.m_strMean = "0.70";
    p_block->AddIMTData(row);
    p_view->AddIMTData(p_block);
    // The filter deletes its previous view data and takes this one over, so the test must not
    // delete p_view. The swap has to happen before the tree is requested.
    UReportDataFilterTestAccess::SetViewData(*pack.GetDataAnalyze()->GetDataFilter(), p_view);
    URptPreviewBase* p_tree = pack.GetMeasItemTree(&m_provider);
    ASSERT_NE(p_tree, nullptr);
    bool b_types_match = false;
    const std::string str_dump = preview_dump::DumpTree(p_tree, b_types_match);
    // The dump is an independent string, so the tree can be released before the checks, and a
    // failing check does not leak it.
    URptUtility::DeleteItem(p_tree);
    EXPECT_TRUE(b_types_match) << str_dump;
    // The table, then its trend: four image cells with their tables and
    // the placeholder beside the last right-side cell.
    const size_t n_table = str_dump.find("7 Table id=0 \"Average IMT Measurements\"");
    const size_t n_trend = str_dump.find("10 Common id=0 \"IMT Trend Curve In Report\" columns=2");
    ASSERT_NE(n_table, std::string::npos) << str_dump;
    ASSERT_NE(n_trend, std::string::npos) << str_dump;
    // The block's own table has to come before its trend in the preview.
    EXPECT_LT(n_table, n_trend);
    size_t n_images = 0;
    for (size_t n_pos = str_dump.find("src=\"/img/imt.png\""); n_pos != std::string::npos;
         n_pos = str_dump.find("src=\"/img/imt.png\"", n_pos + 1))
        ++n_images;
    EXPECT_EQ(n_images, 4U) << str_dump;
    // One trend item gives index 0, so the row for angle 7 ends in "[0]", matching the captions in
    // the XML test.
    EXPECT_NE(str_dump.find("row: [angle 7] [0]"), std::string::npos) << str_dump;
}
} // namespace
