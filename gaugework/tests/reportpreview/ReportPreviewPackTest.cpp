// The report preview data pack: the document written and read back into
// the measurement tree, the patient-information tree, the settings, and
// the reader over hand-written and hostile files.

#include "PreviewTreeDump.h"
#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasReportPreviewDataPackImpl.h"
#include "UMeasReportPreviewReader.h"
#include "URptPreviewSections.h"
#include "URptUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A preview tree freed with URptUtility::DeleteItem.
struct TreeDeleter
{
    void operator()(URptPreviewBase* p_tree) const { URptUtility::DeleteItem(p_tree); }
};
using Tree = std::unique_ptr<URptPreviewBase, TreeDeleter>;

std::string PreviewGolden(const std::string& str_name)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/report/preview/" + str_name, std::ios::binary);
    EXPECT_TRUE(in.good()) << str_name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DumpChecked(const URptPreviewBase* p_tree)
{
    bool b_types_match = false;
    std::string str_dump = preview_dump::DumpTree(p_tree, b_types_match);
    EXPECT_TRUE(b_types_match) << str_dump;
    return str_dump;
}

class ReportPreviewPackTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    void SetUp() override
    {
        ReportFilterFixture::SetUp();
        m_strDocument = m_folder.File("out/report-meas.xml");
        BindLocation(m_strDocument);
    }

    // The configuration with the document's location (none for empty).
    void BindLocation(const std::string& str_document)
    {
        const std::string str_ini = m_folder.File("envconfig.ini");
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\nCAPSULE=" << m_folder.File("capsule") << "\n";
        if (!str_document.empty())
            out << "TEMP_REPORT_MEAS_FILE=" << str_document << "\n";
        out.close();
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        UEnvironmentConfig::GetInstance()->Reload();
    }

    // The general report with two liver lengths and a depth.
    void SaveGeneral()
    {
        Save(9690301, 4.5F, 0);
        Save(9690301, 5.25F, 1);
        Save(9690303, 8.0F, 0);
    }

    // A file of the test data read back by a pack of the template (the
    // pack first builds a document of its own, so that its region is set).
    std::string ReadFixture(const char* sz_file, const UReportTemplate& report_template, bool b_check_types = true,
                            bool b_per_fetus = false)
    {
        UMeasReportPreviewDataPackImpl pack(Open(report_template, 2));
        if (b_per_fetus)
            pack.SetReportSetting(true, false, false, true, false, false, true, true, false, 2);
        Tree p_own(pack.GetMeasItemTree(nullptr));
        UMeasReportPreviewReader reader(pack);
        Tree p_tree(reader.ReadBack(std::string(TEST_DATA_DIR) + "/report/preview/" + sz_file));
        if (p_tree == nullptr)
            return "none";
        bool b_types_match = false;
        return b_check_types ? DumpChecked(p_tree.get()) : preview_dump::DumpTree(p_tree.get(), b_types_match);
    }

    std::string m_strDocument;
};

TEST_F(ReportPreviewPackTest, GeneralReportIsReadBackAsTheGoldenTree)
{
    SaveGeneral();
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 9690100)));
    Tree p_tree(pack.GetMeasItemTree(nullptr));
    ASSERT_NE(p_tree, nullptr);
    EXPECT_EQ(DumpChecked(p_tree.get()), PreviewGolden("general.txt"));
    // The file stays where the location names it.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_strDocument));
}

TEST_F(ReportPreviewPackTest, FirstItemCarriesTheRegionMark)
{
    SaveGeneral();
    for (const auto& [n_region, n_mark] : std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {3, 1}, {8, 1}})
    {
        UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("GEN", n_region, 1, 9690100)));
        Tree p_tree(pack.GetMeasItemTree(nullptr));
        ASSERT_NE(p_tree, nullptr);
        const auto* p_root = static_cast<URptMeasurementPreview*>(p_tree.get());
        ASSERT_FALSE(p_root->m_vecChildren.empty());
        EXPECT_EQ(p_root->m_vecChildren.front()->m_nOption, n_mark) << n_region;
    }
}

TEST_F(ReportPreviewPackTest, WithoutLocationOrWritableFolderThereIsNoTree)
{
    SaveGeneral();
    BindLocation("");
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 9690100)));
    EXPECT_EQ(pack.GetMeasItemTree(nullptr), nullptr);
    // The folder of the file is a regular file: the write fails, nothing
    // is read.
    const std::string str_blocker = m_folder.File("blocker");
    std::ofstream(str_blocker) << "x";
    BindLocation(str_blocker + "/report-meas.xml");
    EXPECT_EQ(pack.GetMeasItemTree(nullptr), nullptr);
}

TEST_F(ReportPreviewPackTest, TwoTreesAreIndependent)
{
    SaveGeneral();
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 9690100)));
    Tree p_first(pack.GetMeasItemTree(nullptr));
    Tree p_second(pack.GetMeasItemTree(nullptr));
    ASSERT_NE(p_first, nullptr);
    ASSERT_NE(p_second, nullptr);
    const std::string str_second = DumpChecked(p_second.get());
    EXPECT_EQ(DumpChecked(p_first.get()), str_second);
    p_first.reset();
    EXPECT_EQ(DumpChecked(p_second.get()), str_second);
}

TEST_F(ReportPreviewPackTest, IgnoredSettingsChangeNothing)
{
    SaveGeneral();
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("GEN", 3, 1, 9690100)));
    pack.SetReportSetting(false, false, false, false, false, false, true, true, false, 2);
    Tree p_plain(pack.GetMeasItemTree(nullptr));
    pack.SetReportSetting(false, true, true, false, true, false, true, true, false, 2);
    Tree p_other(pack.GetMeasItemTree(nullptr));
    ASSERT_NE(p_plain, nullptr);
    ASSERT_NE(p_other, nullptr);
    EXPECT_EQ(DumpChecked(p_plain.get()), DumpChecked(p_other.get()));
    // Measurement groups off: no study is read back.
    pack.SetReportSetting(false, false, false, false, false, false, false, true, false, 2);
    Tree p_none(pack.GetMeasItemTree(nullptr));
    ASSERT_NE(p_none, nullptr);
    EXPECT_TRUE(static_cast<URptMeasurementPreview*>(p_none.get())->m_vecChildren.empty());
}

TEST_F(ReportPreviewPackTest, TwinExamIsReadBackWithItsFetusComparison)
{
    Save(9691201, 2.5F, 0, "Fetus=A");
    Save(9691201, 3.0F, 0, "Fetus=B");
    meas_test::RecordingReportDataProvider provider;
    provider.mapAnswers["PrepareFetusCompare"] = true;
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("OBT", 7, 12, 9691200), 2));
    Tree p_tree(pack.GetMeasItemTree(&provider));
    ASSERT_NE(p_tree, nullptr);
    const std::string str_dump = DumpChecked(p_tree.get());
    // The comparison follows the fetus groups: header, GA, EDD and the
    // compared item, one column per fetus.
    const size_t n_compare = str_dump.find("39 FetusCompare id=0 \"Fetus Compare\"");
    ASSERT_NE(n_compare, std::string::npos) << str_dump;
    EXPECT_LT(str_dump.find("37 MultiFetus"), n_compare) << str_dump;
    EXPECT_NE(str_dump.find("row: [] [A] [B]", n_compare), std::string::npos) << str_dump;
    EXPECT_NE(str_dump.find("row: [Head", n_compare), std::string::npos) << str_dump;
}

TEST_F(ReportPreviewPackTest, PatientTreeWithoutStoreIsEmpty)
{
    UMeasReportPreviewDataPackImpl pack(nullptr);
    Tree p_tree(pack.GetMeasPtInfoItemTree());
    ASSERT_NE(p_tree, nullptr);
    EXPECT_TRUE(static_cast<URptMeasPatientInfoPreview*>(p_tree.get())->m_vecChildren.empty());
}

TEST_F(ReportPreviewPackTest, ReaderSectionsFollowTheirShapes)
{
    struct Case
    {
        const char* szFile;
        int32_t nRegion;
        const char* szGolden;
    };
    const std::vector<Case> cases = {
        {"sections-general.xml", 8, "sections-general.txt"},
        {"sections-cardiac.xml", 2, "sections-cardiac.txt"},
        {"sections-general.xml", 3, "sections-general-region3.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFixture(c.szFile, reportmgr_test::MakeTemplate("GEN", c.nRegion, 1, 0)),
                  PreviewGolden(c.szGolden))
            << c.szFile << " " << c.nRegion;
}

TEST_F(ReportPreviewPackTest, ObstetricBodyFindAndEMDataFollowTheirShapes)
{
    EXPECT_EQ(ReadFixture("obstetric.xml", reportmgr_test::MakeTemplate("OBT", 7, 12, 0)),
              PreviewGolden("obstetric.txt"));
}

TEST_F(ReportPreviewPackTest, PerFetusReportGroupsTheItemsOfEachStudy)
{
    EXPECT_EQ(ReadFixture("obstetric.xml", reportmgr_test::MakeTemplate("OBT", 7, 12, 0), true, true),
              PreviewGolden("obstetric-per-fetus.txt"));
}

TEST_F(ReportPreviewPackTest, HostSectionsAreReadBackByTheirShapes)
{
    meas_test::RecordingReportDataProvider provider;
    provider.mapAppends = {{"AppendHostDataA", {"TissueTrackData"}},
                           {"AppendHostDataB", {"TallywayWorksheet"}},
                           {"AppendHostDataC", {"StressEcho"}}};
    UMeasReportPreviewDataPackImpl pack(Open(reportmgr_test::MakeTemplate("CARD", 2, 1, 0)));
    Tree p_tree(pack.GetMeasItemTree(&provider));
    ASSERT_NE(p_tree, nullptr);
    // The empty worksheet is dropped; the tissue and stress echo groups stay.
    std::vector<int> vec_types;
    for (const URptPreviewBase* p_child : static_cast<URptMeasurementPreview*>(p_tree.get())->m_vecChildren)
        vec_types.push_back(static_cast<int>(p_child->m_eType));
    EXPECT_EQ(vec_types, (std::vector<int>{TISSUE_TRACK_GROUP, STRESS_ECHO_GROUP}));
}

TEST_F(ReportPreviewPackTest, HostileDocumentsGiveNoTree)
{
    const std::vector<const char*> files = {"hostile-type-12x.xml", "hostile-empty-type.xml", "missing.xml",
                                            "hostile-not-xml.xml"};
    for (const char* sz_file : files)
        EXPECT_EQ(ReadFixture(sz_file, reportmgr_test::MakeTemplate("GEN", 8, 1, 0)), "none") << sz_file;
    // Type numbers naming other classes are read as numbers and freed by
    // class.
    const std::string str_dump = ReadFixture("hostile-types.xml", reportmgr_test::MakeTemplate("GEN", 8, 1, 0), false);
    EXPECT_NE(str_dump, "none");
}

TEST_F(ReportPreviewPackTest, NumbersAreReadLeniently)
{
    struct Case
    {
        const char* szText;
        int32_t nNumber;
        bool bRequired;
        int32_t nRequired;
    };
    const std::vector<Case> cases = {
        {"12", 12, true, 12},         {" -7 ", -7, true, -7},   {"+3", 3, true, 3},
        {"12x", 12, false, 0},        {"", 0, false, 0},        {"x", 0, false, 0},
        {"-", 0, false, 0},           {"2147483647", 2147483647, true, 2147483647},
        {"2147483648", 2147483647, false, 0}, {"-2147483648", -2147483647 - 1, true, -2147483647 - 1},
        {"99999999999999", 2147483647, false, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UMeasReportPreviewReader::Number(c.szText), c.nNumber) << c.szText;
        int32_t n_value = 0;
        EXPECT_EQ(UMeasReportPreviewReader::RequiredNumber(c.szText, n_value), c.bRequired) << c.szText;
        EXPECT_EQ(n_value, c.nRequired) << c.szText;
    }
}
} // namespace
