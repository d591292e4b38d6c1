// Elastography standard studies expanded over the HQE switch and the shell
// values that have data, and the choice lists of vascular ratio items.

#include "UParseReportTemplate.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UException.h"
#include "UMeasDataCachePool.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasReportData.h"
#include "UMeasThyroidQualModify.h"
#include "UReportDataManagerV2.h"
#include "UReportItemInfo.h"

namespace
{
// Builds report groups for elastography studies and fills vascular ratio nodes with display data.
// ParseElasRptStdStudy collects the child ids of a study or operation, makes a group for a
// qualifier and hands both to ParseElasStudyItems, which parses the children and then calls itself
// for each shell with data. The qualifier grows along that path, with HQE and metric first and
// shell last, and a group is initialised with the same qualifier its items are parsed with.
// FillVasRatioData stands apart and works on a node that already has its id and qualifier.
constexpr int32_t kFixedOpId = 101;
constexpr int32_t kHQEOn = 1;
constexpr int32_t kHQEOff = 2;
constexpr int32_t kFirstShell = 2;
constexpr int32_t kLastShell = 40;
constexpr int32_t kVasRatio118176 = 118176;
constexpr int32_t kDefaultNumerator = 5;
constexpr int32_t kDefaultDenominator = 1;

// The vessel positions a ratio may be taken at, by code.
const char* VesselPositionKey(int32_t n_code)
{
    // Codes start at 1, so 1 gives "Far#1" and 7 gives "Renal". Any other code gives an empty
    // string, not null, so the result can go straight into Translate.
    static const char* const kKeys[] = {"Far#1", "Mid", "Prox", "None", "Max", "SupraRenal", "Renal"};
    return n_code >= 1 && n_code <= 7 ? kKeys[n_code - 1] : "";
}
} // namespace

void UParseReportTemplate::ParseElasRptStdStudy(int32_t n_id, UMeasReportData* p_parent_group)
{
    if (!HasReportData(n_id, nullptr))
        return;
    const bool b_ste = UMeasDefFacade::IsSTERptStdStudyOrOp(n_id);
    // Mode 1 admits STE ids and mode 2 the others; in any other mode nothing is parsed.
    if (m_nElasRptMode != (b_ste ? 1 : 2))
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    std::vector<int32_t> vec_ids;
    if (UBaseMeasRptStudyDef* p_study = p_defs->GetReportStudyDef(n_id))
    {
        // A report study takes precedence, and the id is tried as an operation only when no study
        // has it. If neither is found the id list stays empty, but the groups below are still
        // made.
        for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
            vec_ids.push_back(sub.pNode->GetNodeId());
    }
    else if (UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id == kFixedOpId ? kFixedOpId : n_id))
    {
        if ((p_op->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0)
        {
            const int32_t n_count = p_op->GetChildsNum();
            for (int32_t i = 0; i < n_count; ++i)
            {
                // Children that are not DAG nodes have no node id to parse, so a failed cast skips
                // them.
                if (auto* p_child = dynamic_cast<UMeasDAGNode*>(p_op->GetChildData(i)))
                    vec_ids.push_back(p_child->GetNodeId());
            }
        }
    }
    UMeasQualifier qualifier;
    if (b_ste)
    {
        for (int32_t n_hqe : {kHQEOff, kHQEOn})
        {
            qualifier.SetValueByCategory(QUAL_HQE, n_hqe);
            qualifier.SetValueByCategory(QUAL_METRIC, m_pRptDataMng->GetCurElasMetric());
            // The entry is made from the string form and parsed before use, because
            // ParseElasStudyItems reads its shell category.
            UMeasQualifier entry(qualifier.CreateQualifierString());
            entry.ParseQualifierString();
            auto* p_group = new UMeasReportData();
            InitGroupNode(p_group, p_parent_group, n_id, &entry);
            ParseElasStudyItems(n_id, p_group, &entry, vec_ids);
        }
        return;
    }
    // Other studies get one group with no category set here, so the shell expansion can still
    // follow.
    auto* p_group = new UMeasReportData();
    InitGroupNode(p_group, p_parent_group, n_id, &qualifier);
    ParseElasStudyItems(n_id, p_group, &qualifier, vec_ids);
}

void UParseReportTemplate::ParseElasStudyItems(int32_t n_id, UMeasReportData* p_group, UMeasQualifier* p_qualifier,
                                               const std::vector<int32_t>& vec_ids)
{
    for (int32_t n_child : vec_ids)
        ParseRptItem(p_group, n_child, p_qualifier, true);
    // A shell value of -1 means that none is chosen yet. This test also ends the recursion: for
    // shell 5 the nested call parses the same ids with shell 5 and returns here, so groups go one
    // shell level deep.
    if (p_qualifier == nullptr || p_qualifier->GetValueByCategory(QUAL_SHELL) != -1)
        return;
    const std::set<int32_t> set_shells = UMeasDataCachePool::GetInstance()->GetValidShellQualSet();
    // Shells are taken in ascending order, and a value in the set outside 2 to 40 gets no group.
    for (int32_t n_shell = kFirstShell; n_shell <= kLastShell; ++n_shell)
    {
        if (set_shells.count(n_shell) == 0)
            continue;
        // The copy keeps the categories already chosen and leaves the caller's qualifier without a
        // shell for the next pass.
        UMeasQualifier shell(*p_qualifier);
        shell.SetValueByCategory(QUAL_SHELL, n_shell);
        UMeasQualifier entry(shell.CreateQualifierString());
        entry.ParseQualifierString();
        auto* p_shell_group = new UMeasReportData();
        InitGroupNode(p_shell_group, p_group, n_id, &entry);
        ParseElasStudyItems(n_id, p_shell_group, &entry, vec_ids);
    }
}

void UParseReportTemplate::FillVasRatioData(UMeasReportData* p_node)
{
    if (p_node == nullptr)
        return;
    const int32_t n_id = p_node->GetMeasId();
    // Joins translated names with semicolons in the order given. Before translation, {3, 2, 1, 4,
    // 5} reads "Prox;Mid;Far#1;None;Max".
    const auto join = [](std::initializer_list<int32_t> codes) {
        std::string str_out;
        for (int32_t n_code : codes)
        {
            if (!str_out.empty())
                str_out += ";";
            str_out += Translate(VesselPositionKey(n_code));
        }
        return str_out;
    };
    const std::string str_numerators = join({3, 2, 1, 4, 5});
    p_node->AddProperty("VasRatioNumeList", str_numerators);
    // Only item 118176 offers codes 6 and 7, SupraRenal and Renal, as denominators; other items
    // use the numerator list for both.
    p_node->AddProperty("VasRatioDenomiList", n_id == kVasRatio118176 ? join({3, 6, 7, 2, 1, 4, 5}) : str_numerators);

    int32_t n_numerator = kDefaultNumerator;
    int32_t n_denominator = kDefaultDenominator;
    if (m_pDBInterface != nullptr)
    {
        // The lookup writes into the variable passed to it, so the default is put back when it
        // fails. With both defaults the method is Max over Far#1.
        if (!m_pDBInterface->GetVasRatioRefItemCond(n_id, p_node->GetQualifier(), n_numerator, true))
            n_numerator = kDefaultNumerator;
        if (!m_pDBInterface->GetVasRatioRefItemCond(n_id, p_node->GetQualifier(), n_denominator, false))
            n_denominator = kDefaultDenominator;
    }
    const auto name_or_blank = [](int32_t n_code) {
        std::string str_name = Translate(VesselPositionKey(n_code));
        // A space keeps both sides of the semicolon filled when a code has no name.
        return str_name.empty() ? std::string(" ") : str_name;
    };
    p_node->SetCurMethod(name_or_blank(n_numerator) + ";" + name_or_blank(n_denominator));

    // CheckModifyQual works on a local qualifier, so its changes reach the caption but are not
    // written back to the node.
    UMeasQualifier qualifier(p_node->GetQualifier());
    qualifier.ParseQualifierString();
    UMeasThyroidQualModify::CheckModifyQual(n_id, &qualifier);
    p_node->SetCaption(MakeQualifierCaption(&qualifier));

    auto* p_calc = dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
    if (p_calc == nullptr)
        return;
    const int32_t n_count = p_calc->GetVariableCount();
    if (n_count != 2)
        UException::Assert("ref_count == 2", "", __FILE__, __LINE__);
    // Only the variables the item has are read: a missing one gives an
    // empty name.
    const auto prefix_of = [p_calc, n_count](int32_t n_index) {
        if (n_index >= n_count)
            return std::string();
        UBaseMeasItemDefEx* p_var =
            UMeasDefManagerEx::GetInstance()->GetItemById(p_calc->GetVariableByIndex(n_index).GetId());
        return p_var != nullptr ? std::string(p_var->GetPrefixName()) : std::string();
    };
    // The slash belongs to the second entry, which is "/ " alone when that variable is missing.
    // Variables after the second are not listed.
    p_node->SetMethodList({prefix_of(0), "/ " + prefix_of(1)});
}
