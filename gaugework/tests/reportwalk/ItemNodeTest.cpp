// Item nodes of each kind: checklists, follicle sequences, the CMPR
// component, vascular ratios, unit conversion, and the walk's guards
// against ids without definitions.

#include "ReportWalkSupport.h"
#include "ScopedAssertRecorder.h"
#include "TextTableRows.h"
#include "UCheckListValue.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportData.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::MakeTemplate;

constexpr int32_t kKindsRoot = 9790003;
constexpr int32_t kNoUnit = 13000;
constexpr int32_t kMillimetres = 3002;

// The walk's inner steps, open to the tests.
class ProbeParser : public UParseReportTemplate
{
public:
    using UParseReportTemplate::HasReportData;
    using UParseReportTemplate::UParseReportTemplate;
};

class ItemNodeTest : public report_walk_test::ReportWalkFixture
{
protected:
    // The line the observer wrote for the first node with the id.
    std::string LineOf(int32_t n_id)
    {
        const std::string str_prefix = "id=" + std::to_string(n_id) + " ";
        for (const std::string& str_node : m_pObserver->Nodes())
        {
            if (str_node.rfind(str_prefix, 0) == 0)
                return str_node;
        }
        return std::string();
    }

    std::string WalkKinds()
    {
        return Walk(MakeTemplate("KINDS", 1, 1, kKindsRoot));
    }
};

// The follicle sequence qualifier of position index i.
std::string SequenceQualifier(int32_t n_index)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_POSITION, 32);
    qualifier.SetValueByCategory(QUAL_POSITION_PROPERTY, UMeasQualifier::GetPositionPropertyByIndex(32, n_index));
    return qualifier.CreateQualifierString();
}
} // namespace

// A checklist value holds its type in the low byte and the chosen options
// above it: one index value per option of the type, flagged when chosen.
TEST_F(ItemNodeTest, ChecklistIndexValuesFlagTheChosenOptions)
{
    struct Case
    {
        uint32_t uValue;
        const char* szFlags; // one mark per option of the type, in list order
    };
    const Case cases[] = {
        {1 | UCheckListValue::CHECKLIST_CMP | UCheckListValue::CHECKLIST_PH, "X.X..."},
        {2 | UCheckListValue::CHECKLIST_SACC | UCheckListValue::CHECKLIST_NA, ".X.X"},
        {4 | UCheckListValue::CHECKLIST_HEPAT | UCheckListValue::CHECKLIST_CARD | UCheckListValue::CHECKLIST_PELV,
         "X.XX."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.uValue);
        m_pObserver->Clear();
        SaveIn(9790361, kNoUnit, static_cast<float>(c.uValue));
        WalkKinds();
        const std::string str_line = LineOf(9790361);
        ASSERT_FALSE(str_line.empty());
        EXPECT_NE(str_line.find(" kind=13 "), std::string::npos) << str_line;
        const size_t n_options = std::string(c.szFlags).size();
        EXPECT_NE(str_line.find(" saved=" + std::to_string(n_options) + " "), std::string::npos) << str_line;
        for (size_t k = 0; k < n_options; ++k)
        {
            const std::string str_text = UCheckListValue::GetStrChecklist(UCheckListValue::GetChecklistsByType(
                static_cast<int>(c.uValue & 0xFF))[k]);
            const std::string str_entry =
                "[" + std::to_string(k) + "]=\"" + str_text + "\"" + (c.szFlags[k] == 'X' ? "*" : "");
            const bool b_found = str_line.find(str_entry + " ") != std::string::npos ||
                                 str_line.find(str_entry + "\n") != std::string::npos;
            EXPECT_TRUE(b_found) << str_entry << " in " << str_line;
        }
    }
}

// Follicle values are kept per sequence position: only the positions with
// a value become index values.
TEST_F(ItemNodeTest, FollicleItemIndexValuesFollowTheSequencePositions)
{
    Save(9790362, 1.5F, 0, SequenceQualifier(0));
    Save(9790362, 2.25F, 0, SequenceQualifier(3));
    WalkKinds();
    const std::string str_line = LineOf(9790362);
    EXPECT_NE(str_line.find("[0]=\"1.50\" [3]=\"2.25\""), std::string::npos) << str_line;
    EXPECT_EQ(str_line.find("[1]="), std::string::npos) << str_line;
    EXPECT_EQ(str_line.find("[2]="), std::string::npos) << str_line;
}

// The CMPR component is shown when a companion has data; text items take
// free input; a value stored in millimetres is shown in the item's
// centimetres.
TEST_F(ItemNodeTest, ComponentTextAndConvertedItems)
{
    Save(129685, 1.0F, 0);
    // The component's display switch lives with its stored values: a value
    // under another qualifier gives it one.
    Save(129679, 9.0F, 0, "Loc=Left");
    SaveIn(9790363, kNoUnit, 7.0F);
    SaveIn(9790364, kMillimetres, 25.0F);
    WalkKinds();
    report_dump::ExpectGolden(m_pObserver->Stream(), "report/walk/item-kinds.txt");
}

// Vascular ratios carry the position choices; without a stored choice the
// numerator is Max and the denominator Far. A ratio with one variable
// reports it and leaves the missing name empty.
TEST_F(ItemNodeTest, VascularRatioChoicesAndDefaults)
{
    ScopedAssertRecorder asserts;
    SaveIn(112358, kNoUnit, 1.2F);
    SaveIn(118176, kNoUnit, 0.8F);
    WalkKinds();
    report_dump::ExpectGolden(m_pObserver->Stream(), "report/walk/vascular-ratio.txt");
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "ref_count == 2"), 1);
}

// An id the definitions do not know: no data, no node, nothing read
// through a missing definition.
TEST_F(ItemNodeTest, IdsWithoutDefinitionHaveNoDataAndNoNode)
{
    Save(9790301, 1.0F, 0);
    Open(MakeTemplate("KINDS", 1, 1, kKindsRoot));
    ProbeParser parser(m_pManager.get(), m_pManager->GetDBInterface());
    parser.Parse(m_pManager->GetCurReportTemplate(), true);
    m_pObserver->Clear();
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(parser.HasReportData(100039, nullptr));
    UMeasReportData group;
    group.SetNodeType(UMeasReportData::s_nGroupNode);
    group.SetLevel(0);
    for (bool b_expanded : {false, true})
        parser.ParseRptItem(&group, 9799999, nullptr, b_expanded);
    EXPECT_EQ(group.GetCountOfSubItems(), 0);
    EXPECT_EQ(m_pObserver->Count(), 0U);
    EXPECT_EQ(asserts.Count(), 0U);
}

// A value stored in another unit, shown in the item's centimetres with
// their decimals; the expected texts come from
// tests/data/report/walk/walk_oracles.py (values.tsv).
TEST_F(ItemNodeTest, ValuesAreShownInTheUsersUnit)
{
    const std::vector<text_table::Row> rows =
        text_table::ReadRows(std::string(TEST_DATA_DIR) + "/report/walk/values.tsv", 3);
    ASSERT_GE(rows.size(), 4U);
    for (const text_table::Row& row : rows)
    {
        SCOPED_TRACE(row.strLine);
        m_pObserver->Clear();
        SaveIn(9790364, std::stoi(row.vecFields[0]), std::stof(row.vecFields[1]));
        WalkKinds();
        EXPECT_NE(LineOf(9790364).find(" value=\"" + row.vecFields[2] + "\" "), std::string::npos)
            << LineOf(9790364);
    }
}

namespace
{
// The measurement preset's absolute-velocity switch.
class VelocityPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit VelocityPresetAccessor(bool b_absolute) : m_bAbsolute(b_absolute) {}
    bool IsShowVelocityABS() override { return m_bAbsolute; }

private:
    bool m_bAbsolute;
};
} // namespace

// The input check of a typed value by item, preset switch and scan mode.
TEST_F(ItemNodeTest, InputVerifierTypes)
{
    struct Case
    {
        int32_t nItem;
        bool bAbsolute;
        int32_t nScanMode; // of the stored value; -1 for none
        int32_t nExpected;
    };
    const Case cases[] = {
        {9790363, false, -1, 1}, // free text
        {9790364, false, -1, 3}, // a length
        {9790365, false, -1, 3}, // a velocity while velocities keep their sign
        {9790365, true, -1, 2},  // a velocity shown as an absolute value
        {9790364, true, -1, 3},  // a length then
        {115993, false, -1, 1},  // the two ids of their own
        {115997, false, -1, 2},
        {9790366, true, 0, 3},   // a heart item from a plain scan
        {9790366, true, 4, 2},   // and from scan mode 4
    };
    Open(MakeTemplate("KINDS", 1, 1, kKindsRoot));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nItem);
        SCOPED_TRACE(c.nScanMode);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new VelocityPresetAccessor(c.bAbsolute));
        UMeasQualifier qualifier;
        if (c.nScanMode != -1)
        {
            UUnivMeasData record = meas_value_saver::ValueRecord(c.nItem, 0, 3001, 2.0F);
            record.m_nScanMode = c.nScanMode;
            ASSERT_TRUE(m_pLive->SaveData(&record, false, nullptr));
        }
        ProbeParser parser(m_pManager.get(), m_pManager->GetDBInterface());
        EXPECT_EQ(parser.GetInputVerifierType(c.nItem, &qualifier), c.nExpected);
    }
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
}
