// The analysis data handler: typed find values, option texts of the
// template's find items, breast and thyroid items through the interface,
// mass positions, and edits kept or undone through the transaction; the
// find definitions for applications, the breast-mass record and the
// biophysical profile items.

#include "FindingsFixture.h"

#include "MeasValueSaver.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "UAnalyzeDataHandler.h"
#include "UAnalyzeDataPrivate.h"
#include "UAnalyzeInterfaceForApp.h"
#include "UEnvironmentConfig.h"
#include "UFBPDataHandler.h"
#include "UFindGroupDef.h"
#include "UKeenBreastMassAnalyseResult.h"
#include "UMeasDataHandlerFactory.h"
#include "UMeasRecords.h"
#include "UObMeasDefToolV2.h"
#include "UReportDataHandleInterface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using findings_test::BreastQualifier;
using findings_test::ThyroidQualifier;

const UGUID kOptionGroup("A1000000-0000-0000-0000-000000000001");
const UGUID kMissingGroup("A1000000-0000-0000-0000-000000000002");
const UGUID kOptionItem("B1000000-0000-0000-0000-000000000001");
const UGUID kMissingItem("B1000000-0000-0000-0000-000000000002");
const UGUID kSecondItem("B1000000-0000-0000-0000-000000000003");

class AnalysisHandlerTest : public findings_test::FindingsFixture
{
protected:
    // The analysis handler of the factory over the current report.
    std::unique_ptr<UReportDataHandleInterface> MakeHandler()
    {
        return std::unique_ptr<UReportDataHandleInterface>(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(3));
    }
    // The find items of the template: their option lines, one after an
    // empty line, with blanks and carriage returns around them.
    void AddFindItems()
    {
        UMeasFindGroupDef group;
        group.m_Data.guidId = kOptionGroup;
        m_service.groups.push_back(group);
        UMeasFindItemDef item;
        item.m_Data.guidId = kOptionItem;
        item.m_Data.strValue = "  Normal \r\n\tIrregular\r\n\nAfterEmpty\n";
        m_service.items.push_back(item);
        item.m_Data.guidId = kSecondItem;
        item.m_Data.strValue = "Calcified";
        m_service.items.push_back(item);
        m_service.templateGroups["SMP"] = {kMissingGroup, kOptionGroup};
        m_service.groupItems[kOptionGroup] = {kMissingItem, kOptionItem, kSecondItem};
    }
    bool InTransaction() { return m_pLive->IsDBInTransaction(); }
};
} // namespace

TEST_F(AnalysisHandlerTest, FindValuesByKind)
{
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    const std::string str_fetus = "Fetus=A";
    Store(8049, str_fetus, "12");
    Store(8050, str_fetus, " 12");
    Store(8051, "", "abc");
    Store(8052, str_fetus, "2");
    Store(8054, str_fetus, "5");
    Store(8053, str_fetus, "99999999999");
    struct KindCase
    {
        const char* szKey;
        int nKind;
        const char* szQualifier;
        const char* szValue;
    };
    const KindCase cases[] = {
        {"8049", 79, "Fetus=A", "12"},
        {"8050", 79, "Fetus=A", "-1"},
        {"8051", 79, "", "-1"},
        {"8053", 79, "Fetus=A", "-1"},
        {"8049", 79, "Fetus=B", ""},
        {"8049xyz", 79, "Fetus=A", "12"},
        {"8052", 80, "Fetus=A", UFBPDataHandler::GetNoteIdFormFBPGrade(8052, 2)},
        {"8054", 80, "Fetus=A", UFBPDataHandler::GetNoteIdFormFBPGrade(8054, 5)},
        {"8049", 78, "Fetus=A", "12"},
        // An unparsable qualifier counts as none.
        {"8051", 78, "Bogus=Q", "abc"},
    };
    for (const KindCase& c : cases)
    {
        std::string str_value = "before";
        p_handler->GetFindDataValueByType(c.szKey, c.nKind, c.szQualifier, str_value);
        EXPECT_EQ(str_value, c.szValue) << c.szKey << " " << c.nKind << " " << c.szQualifier;
    }
    // A stored empty text gives 0 (the store keeps no row for it: read one
    // written straight into the table).
    Store(8048, str_fetus, "");
    std::string str_value = "before";
    p_handler->GetFindDataValueByType("8048", 79, str_fetus, str_value);
    EXPECT_EQ(str_value, "") << "no row";

    ScopedAssertRecorder asserts;
    str_value = "before";
    p_handler->GetFindDataValueByType("8049", 81, str_fetus, str_value);
    EXPECT_EQ(str_value, "");
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(AnalysisHandlerTest, TextValuesAndTheirSaves)
{
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    // A blank text is stored as it is.
    p_handler->SaveFindDataValue("note", 0, "Loc=Left", "   ");
    EXPECT_EQ(AnalysisRows(), "note|Loc=Left|   \n");
    std::string str_value = "kept";
    p_handler->GetFindDataValue("note", 0, "Loc=Left", str_value);
    EXPECT_EQ(str_value, "kept") << "a blank text leaves the value";
    p_handler->GetFindDataValueByType("note", 78, "Loc=Left", str_value);
    EXPECT_EQ(str_value, "");
    p_handler->SaveFindDataValueByType("note", 78, "Loc=Left", "seen");
    p_handler->GetFindDataValue("note", 0, "Loc=Left", str_value);
    EXPECT_EQ(str_value, "seen");
    p_handler->SaveFindDataValue("note", 0, "Loc=Left", "");
    EXPECT_EQ(AnalysisRows(), "");

    // Kind 79: a blank text removes the item's value; kind 80 stores
    // nothing.
    p_handler->SaveFindDataValueByType("8049", 79, "Fetus=A", "2x");
    EXPECT_EQ(AnalysisRows(), "8049|Fetus=A|2\n");
    p_handler->SaveFindDataValueByType("8049", 80, "Fetus=A", "0");
    p_handler->SaveFindDataValueByType("8049", 82, "Fetus=A", "0");
    EXPECT_EQ(AnalysisRows(), "8049|Fetus=A|2\n");
    p_handler->SaveFindDataValueByType("8049", 79, "Fetus=A", "  ");
    EXPECT_EQ(AnalysisRows(), "");
}

// A text longer than a stored value holds is refused whole: cut, it would
// store something the user did not write.
TEST_F(AnalysisHandlerTest, TooLongFindTextsAreRefused)
{
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    ScopedAssertRecorder asserts;
    p_handler->SaveFindDataValue("note", 0, "", std::string(1024, 'a'));
    EXPECT_EQ(asserts.Count(), 0U);
    std::string str_value;
    p_handler->GetFindDataValue("note", 0, "", str_value);
    EXPECT_EQ(str_value.size(), 1024U);
    p_handler->SaveFindDataValue("note", 0, "", std::string(1025, 'b'));
    p_handler->SaveFindDataValueByType("note", 78, "", std::string(5000, 'c'));
    p_handler->GetFindDataValue("note", 0, "", str_value);
    EXPECT_EQ(str_value, std::string(1024, 'a'));
    EXPECT_EQ(asserts.Count(), 2U);
}

TEST_F(AnalysisHandlerTest, OptionTextsOfTheTemplatesFindItems)
{
    AddFindItems();
    static const char kTable[] = "Irregular\0Unregelmaessig\0Calcified\0Verkalkt";
    NLSSetup(kTable, sizeof(kTable));
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    const std::pair<const char*, bool> cases[] = {
        {"Normal", true},      {"Unregelmaessig", true}, {"Verkalkt", true},   {"Irregular", false},
        {"AfterEmpty", false}, {" Normal", false},       {"", false},          {"Normal ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p_handler->InitAnalyzeData(c.first), c.second) << "[" << c.first << "]";
    m_service.templateGroups.clear();
    EXPECT_FALSE(p_handler->InitAnalyzeData("Normal"));
}

TEST_F(AnalysisHandlerTest, BreastAndThyroidItemsThroughTheInterface)
{
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9044, 1, 2, 22));
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9046, 1, 2, 27));
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9061, 1, 2, 100));
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9054, 1, 2, std::vector<int>{50, 51}));
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9061, 2, 2, std::vector<int>{101}));
    EXPECT_TRUE(p_handler->SaveThyroidAnalysisItem(9551, 0, 1, 6));
    EXPECT_TRUE(p_handler->SaveThyroidAnalysisItem(9554, 1, 1, std::vector<int>{15}));
    EXPECT_EQ(AnalysisRows(), "9044|Loc=Left;MassNo=2|1441793\n"
                              "9046|Loc=Left;MassNo=2|1769473\n"
                              "9054|Loc=Left;MassNo=2|50;51\n"
                              "9061|Loc=Left;MassNo=2|100\n"
                              "9061|Loc=Right;MassNo=2|6619137\n"
                              "9551|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Left|393217\n"
                              "9554|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Right|983041\n");
    int n_value = -7;
    EXPECT_TRUE(p_handler->GetAnalysisItem(9044, 1, 2, n_value));
    EXPECT_EQ(n_value, 22);
    EXPECT_TRUE(p_handler->GetAnalysisItem(9061, 1, 2, n_value));
    EXPECT_EQ(n_value, 100) << "the plain first element";
    std::vector<int> vec_values;
    EXPECT_TRUE(p_handler->GetAnalysisItem(9044, 1, 2, vec_values));
    EXPECT_TRUE(vec_values.empty()) << "no list for a single item";
    EXPECT_TRUE(p_handler->GetAnalysisItem(9046, 1, 2, vec_values));
    EXPECT_EQ(vec_values, std::vector<int>{27});
    EXPECT_TRUE(p_handler->GetThyroidAnalysisItem(9551, 0, 1, n_value));
    EXPECT_EQ(n_value, 6);
    vec_values.clear();
    EXPECT_TRUE(p_handler->GetThyroidAnalysisItem(9554, 1, 1, vec_values));
    EXPECT_EQ(vec_values, std::vector<int>{15});
    EXPECT_FALSE(p_handler->GetAnalysisItem(9047, 1, 2, n_value));
}

TEST_F(AnalysisHandlerTest, MassAndNodulePositions)
{
    const std::string str_left = BreastQualifier(1, -1);
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 96001, 0, 3002, 12.9F, 2, str_left));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 96001, 1, 3002, -3.7F, 2, str_left));
    const std::string str_right_lobe = ThyroidQualifier(14, -1);
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 96002, 2, 3002, 7.99F, 2, str_right_lobe));
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    int n_first = -7;
    int n_second = -7;
    int n_third = -7;
    EXPECT_TRUE(p_handler->GetMassPositionInfo(1, 2, n_first, n_second, n_third, true));
    EXPECT_EQ(std::vector<int>({n_first, n_second, n_third}), std::vector<int>({12, -3, 0}));
    // The position property is taken as given.
    EXPECT_TRUE(p_handler->GetMassPositionInfo(14, 1, n_first, n_second, n_third, false));
    EXPECT_EQ(std::vector<int>({n_first, n_second, n_third}), std::vector<int>({0, 0, 7}));
    n_first = n_second = n_third = -7;
    EXPECT_FALSE(p_handler->GetMassPositionInfo(1, 3, n_first, n_second, n_third, true)) << "no definition";
    EXPECT_FALSE(p_handler->GetMassPositionInfo(1, 2, n_first, n_second, n_third, false)) << "no definition";
    EXPECT_EQ(std::vector<int>({n_first, n_second, n_third}), std::vector<int>({-7, -7, -7}));
}

// The factory's transaction holds the edits until they are kept or undone.
TEST_F(AnalysisHandlerTest, EditsAreKeptOrUndoneThroughTheTransaction)
{
    OpenReport();
    // The working store keeps a transaction open from its start; end it,
    // so that the factory's own transaction is seen.
    if (InTransaction())
        m_pLive->CommitTransaction();
    ASSERT_FALSE(InTransaction());
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    EXPECT_TRUE(InTransaction());
    p_handler->SaveFindDataValue("kept", 0, "", "yes");
    p_handler->SaveAnalyzeData();
    EXPECT_FALSE(InTransaction());
    std::string str_value;
    p_handler->GetFindDataValue("kept", 0, "", str_value);
    EXPECT_EQ(str_value, "yes");

    p_handler = MakeHandler();
    EXPECT_TRUE(InTransaction());
    p_handler->SaveFindDataValue("undone", 0, "", "no");
    EXPECT_TRUE(p_handler->SaveAnalysisItem(9044, 1, 2, 22));
    p_handler->CancelAnalyzeData();
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(AnalysisRows(), "kept||yes\n");
}

TEST_F(AnalysisHandlerTest, FindPageIsBuiltOnce)
{
    OpenReport();
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    UFindPageData* p_page = p_handler->GetFindPageData();
    ASSERT_NE(p_page, nullptr);
    EXPECT_EQ(p_handler->GetFindPageData(), p_page);
}

// Made while no report is current: no find data, no transaction, nothing
// read or stored.
TEST_F(AnalysisHandlerTest, WithoutReportEveryOperationAnswersNothing)
{
    Store(9044, BreastQualifier(1, 2), "1441793");
    std::unique_ptr<UReportDataHandleInterface> p_handler = MakeHandler();
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(p_handler->GetFindPageData(), nullptr);
    EXPECT_FALSE(p_handler->InitAnalyzeData("Normal"));
    int n_value = -7;
    std::vector<int> vec_values;
    EXPECT_FALSE(p_handler->GetAnalysisItem(9044, 1, 2, n_value));
    EXPECT_FALSE(p_handler->GetAnalysisItem(9044, 1, 2, vec_values));
    EXPECT_FALSE(p_handler->SaveAnalysisItem(9044, 1, 2, 21));
    EXPECT_FALSE(p_handler->SaveAnalysisItem(9046, 1, 2, std::vector<int>{26}));
    EXPECT_FALSE(p_handler->GetThyroidAnalysisItem(9551, 0, 1, n_value));
    EXPECT_FALSE(p_handler->GetThyroidAnalysisItem(9554, 0, 1, vec_values));
    EXPECT_FALSE(p_handler->SaveThyroidAnalysisItem(9551, 0, 1, 6));
    EXPECT_FALSE(p_handler->SaveThyroidAnalysisItem(9554, 0, 1, std::vector<int>{15}));
    int n_first = -7;
    EXPECT_FALSE(p_handler->GetMassPositionInfo(1, 2, n_first, n_first, n_first, true));
    EXPECT_EQ(n_value, -7);
    EXPECT_EQ(n_first, -7);
    std::string str_value = "kept";
    p_handler->SaveFindDataValue("note", 0, "", "x");
    p_handler->SaveFindDataValueByType("8049", 79, "", "2");
    p_handler->GetFindDataValue("note", 0, "", str_value);
    EXPECT_EQ(str_value, "kept");
    p_handler->GetFindDataValueByType("note", 78, "", str_value);
    EXPECT_EQ(str_value, "");
    EXPECT_EQ(AnalysisRows(), "9044|Loc=Left;MassNo=2|1441793\n");
}

TEST_F(AnalysisHandlerTest, ApplicationsFindDefinitionsOfTheObstetricRegion)
{
    const std::string str_ini = m_folder.File("envconfig.ini");
    {
        std::ofstream out(str_ini);
        out << "[CONFIG]\nMeasDefinitionDB=" << m_strDb << "\nFindDefinition=" << TEST_DATA_DIR
            << "/reportmgr/finddef-regions.xml\n";
    }
    UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    UEnvironmentConfig::GetInstance()->Reload();
    UAnalyzeInterfaceForApp analysis(1, 2, 3, 4, 5, UGUID(0), "text", 6);
    ASSERT_NE(analysis.GetContext(), nullptr);
    EXPECT_EQ(analysis.GetContext()->m_arrArgs, (std::array<int32_t, 5>{1, 3, 2, 4, 5}));
    EXPECT_EQ(analysis.GetContext()->m_nLastArg, 6);
    EXPECT_EQ(analysis.GetContext()->m_strText, "text");
    ASSERT_NE(analysis.GetContext()->m_pDBInterface, nullptr);
    EXPECT_EQ(analysis.GetContext()->m_pDBInterface->GetDataSource(), m_pLive);
    std::vector<UFindGroupDef*> vec_groups = {nullptr};
    analysis.GetAnalyzeData(vec_groups);
    ASSERT_EQ(vec_groups.size(), 1U);
    EXPECT_EQ(vec_groups[0]->GetCaption(), "Placenta");
}

TEST(KeenBreastMassRecordTest, ClearedRecordEqualsANewOne)
{
    UKeenBreastMassAnalyseResult result;
    result.nSide = 1;
    result.nMassNo = 3;
    result.vecMargins = {26, 27};
    result.vecCalcifications = {100};
    result.vecSkinChanges = {50};
    result.bEdema = true;
    result.nReserved7 = 4;
    result.nLikelihood = 35;
    EXPECT_NE(result, UKeenBreastMassAnalyseResult());
    const UKeenBreastMassAnalyseResult copy = result;
    EXPECT_EQ(copy, result);
    UKeenBreastMassAnalyseResult moved = std::move(result);
    EXPECT_EQ(moved, copy);
    result.Clear();
    EXPECT_EQ(result, UKeenBreastMassAnalyseResult());
    EXPECT_EQ(result.nLikelihood, 0);
    EXPECT_EQ(result.nAssessmentCategory, -1);
}

TEST(FetusScoreItemsTest, ListIsReplacedByTheProfileItems)
{
    std::vector<int> vec_items = {1, 2, 3};
    UObMeasDefToolV2::FillFetusScoreItem(vec_items);
    EXPECT_EQ(vec_items, (std::vector<int>{8049, 8050, 8051, 8052, 8048, 8054}));
}
