/*
 * Carries the preset's obstetric formulas, vascular reference conditions and anatomy pictures into
 * the exam's database, and loads stored fetal-weight and HC/AC formulas back into the formula
 * managers. Formulas are stored by item, kind and fetus; a write goes to all four fetuses and a
 * read uses fetus 1, so the four copies have to stay alike. The formula updates depend on their
 * order: compare with the stored text, save, hand over to the managers, rebuild the dependency
 * graph, and only then compute items again.
 */
#include "UMeasDBChecker.h"

#include "UDBMeasManage.h"
#include "UEFWDefManager.h"
#include "UEMDefine.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasDependentGraph.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasStudyDBService.h"
#include "UOBTableManager.h"
#include "UObject.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>

namespace
{
constexpr int32_t kObPack = 7;
constexpr int kFetusCount = 4;
constexpr int32_t kVasRatioItems[] = {112358, 118176};
constexpr int32_t kGrowthPercentItems[] = {112435, 112437, 112439, 112441};
// Template ids that key their pictures by id rather than by name.
constexpr const char* kIdKeyedTemplates[] = {"IMTReportTemplate", "IVFReportTemplate"};
// Species 0 to 5 have obstetric table types 10 to 15; the rest 18.
constexpr int32_t kFirstVetTableType = 10;
constexpr int32_t kOtherTableType = 18;
constexpr int32_t kLastSpecies = 5;

template <typename Range> bool Contains(const Range& range, int32_t n_id)
{
    return std::find(std::begin(range), std::end(range), n_id) != std::end(range);
}

// The checker is no UObject itself, so a sender without a parent and with id 0 is made for just
// this one call.
long long Ask(int32_t n_object, int32_t n_message, long long n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_object, n_message, n_wparam, n_lparam);
}

// A text answered by address; no answer is the empty text.
std::string AskText(int32_t n_object, int32_t n_message, long long n_wparam, int32_t n_item)
{
    // The number answered carries a character pointer. The text is copied at once, so callers
    // never hold on to memory of the object that answered.
    const long long n_answer = Ask(n_object, n_message, n_wparam, n_item);
    const auto* sz_text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(n_answer));
    return sz_text != nullptr ? std::string(sz_text) : std::string();
}

bool IsDisplayed(int32_t n_item)
{
    return Ask(UMeasDBChecker::s_nFormulaPresetId, UMeasDBChecker::s_nMsgAskFWItemDisplay, 0, n_item) != 0;
}

UMeasQualifier FetusQualifier(int n_fetus)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    return qualifier;
}

UMeasQualifier SideQualifier(int n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

// Does nothing when the manager has no graph for the pack. Callers run it after the managers have
// received their formulas.
void RebuildObGraph()
{
    if (UMeasDependentGraph* p_graph = UMeasDependentGraphManager::GetInstance()->GetMeasDependentGraph(kObPack))
        p_graph->Init(kObPack);
}

// The match is exact and case sensitive. SetDefaultAnatomyImgs uses the answer to choose between a
// template's id and its name as the storage key.
bool IsEMTemplateId(const std::string& str_id)
{
    return std::any_of(std::begin(UEMDefine::MAP_ID_NAME), std::end(UEMDefine::MAP_ID_NAME),
                       [&](const UEMDefine::IdName& row) { return str_id == row.szId; }) ||
           std::any_of(std::begin(kIdKeyedTemplates), std::end(kIdKeyedTemplates),
                       [&](const char* sz_id) { return str_id == sz_id; });
}
} // namespace

std::vector<int32_t> UMeasDBChecker::GetOBType(const UMeasPatientInfoDataDef& info)
{
    // Species -1 is treated as species 0. So -1 and 0 give table type 10, 3 gives 13, 5 gives 15,
    // and 6 falls outside the range and gives 18.
    const int32_t n_species = info.m_eVetSpecies == -1 ? 0 : static_cast<int32_t>(info.m_eVetSpecies);
    const int32_t n_type =
        n_species >= 0 && n_species <= kLastSpecies ? kFirstVetTableType + n_species : kOtherTableType;
    return {n_type};
}

// With no database or no stored text the formula counts as changed, so a first save also leads to
// a recalculation when one is asked for.
bool UMeasDBChecker::IsFormulaChanged(const std::string& str_formula, int32_t n_item_id, int32_t n_fetus,
                                      int32_t n_kind)
{
    if (m_pDataBase == nullptr)
        return true;
    const UMeasQualifier qualifier = FetusQualifier(n_fetus);
    std::string str_stored;
    if (!m_pDataBase->GetFormula(str_stored, n_item_id, &qualifier, n_kind))
        return true;
    return str_stored != str_formula;
}

// The database pointer is not checked here; both callers return early when it is null. Fetus
// numbers start at 1, not 0.
void UMeasDBChecker::SaveForEveryFetus(const std::string& str_formula, int32_t n_item_id, int32_t n_kind)
{
    for (int n_fetus = 1; n_fetus <= kFetusCount; ++n_fetus)
    {
        const UMeasQualifier qualifier = FetusQualifier(n_fetus);
        m_pDataBase->SaveFormula(str_formula, n_item_id, &qualifier, n_kind);
    }
}

void UMeasDBChecker::SetOBGAFormula(bool b_recalc)
{
    if (m_pDataBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pDataBase);
        return;
    }
    UMeasPatientInfoDataDef info;
    m_pDataBase->GetPatientInfo(info);
    for (int32_t n_type : GetOBType(info))
    {
        static_cast<void>(n_type); // the steps are the same for every type
        std::set<int32_t> set_ga_items;
        // Without a calculator or a table library the set stays empty, and then nothing below is
        // saved, handed over or computed again.
        if (UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator())
        {
            UOBTableManager* m_pObTableLib = p_calculator->GetObTableLib();
            if (m_pObTableLib != nullptr)
                m_pObTableLib->GetGAItemsSet(set_ga_items);
            else
                ZUF_ASSERT(m_pObTableLib);
        }

        FormulaMap map_efw;
        FormulaMap map_hccacc;
        std::vector<std::pair<int32_t, bool>> vec_recorded;
        for (int32_t n_item : set_ga_items)
        {
            // An empty answer leaves the stored GA formula as it is instead of overwriting it with
            // an empty text.
            const std::string str_ga = AskText(s_nFormulaPresetId, s_nMsgAskGADefaultFormula, 0, n_item);
            if (!str_ga.empty())
                SaveForEveryFetus(str_ga, n_item, FORMULA_GA);
            const bool b_efw = Contains(UEFWDefManager::m_sEFWItemId, n_item);
            const bool b_hccacc = Contains(UHCCACCDefManager::m_sHCCACCItemId, n_item);
            if (!b_efw && !b_hccacc)
                continue;
            // The weight list is tested first, here and in the choice of map, so an item found in
            // both lists would be handled as fetal weight only.
            const int32_t n_kind = b_efw ? FORMULA_EFW : FORMULA_HCCACC;
            const std::string str_formula = AskText(s_nFormulaPresetId, s_nMsgAskFWDefaultFormula, 0, n_item);
            (b_efw ? map_efw : map_hccacc)[n_item] = str_formula;
            // The comparison has to come before the save: afterwards the stored text would equal
            // the new one and no item would ever count as changed. Fetus 1 stands for all four
            // because they are saved with the same text.
            vec_recorded.emplace_back(n_item, IsFormulaChanged(str_formula, n_item, 1, n_kind));
            SaveForEveryFetus(str_formula, n_item, n_kind);
        }
        // Every gathered formula is handed over, changed or not. The managers are shared and are
        // also filled by SetEFWManagerAccordingtoDB and its HC/AC counterpart, so a match with the
        // database does not tell what they hold at the moment.
        for (const auto& [n_item, str_formula] : map_efw)
            UEFWDefManager::GetInstance()->SetEFWFormula(n_item, str_formula.c_str(), IsDisplayed(n_item));
        for (const auto& [n_item, str_formula] : map_hccacc)
            UHCCACCDefManager::GetInstance()->SetHCCACCFormula(n_item, str_formula.c_str(), IsDisplayed(n_item));

        // One changed formula is enough for a rebuild, and one rebuild serves all items. It
        // happens even when no recalculation was asked for.
        const bool b_any_changed = std::any_of(vec_recorded.begin(), vec_recorded.end(),
                                               [](const std::pair<int32_t, bool>& entry) { return entry.second; });
        if (b_any_changed)
            RebuildObGraph();
        if (!b_recalc)
            continue;
        // This comes last so that items are computed with the formulas, managers and graph already
        // renewed. With three items recorded and one of them changed, only that one is computed
        // again.
        for (const auto& [n_item, b_changed] : vec_recorded)
        {
            if (b_changed)
                m_pDataBase->ReCalcItemValue(n_item);
        }
    }
}

void UMeasDBChecker::SetEFWGPFormula(bool b_recalc)
{
    if (m_pDataBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pDataBase);
        return;
    }
    // The preset answers with a number, which is stored as decimal text: an answer of 2 becomes
    // "2".
    const std::string str_number = std::to_string(Ask(s_nFormulaPresetId, s_nMsgAskFWGPFormula, 0, 0));
    const bool b_changed = IsFormulaChanged(str_number, s_nEFWGPItemId, 1, FORMULA_EFW_GP);
    SaveForEveryFetus(str_number, s_nEFWGPItemId, FORMULA_EFW_GP);
    if (!b_recalc || !b_changed)
        return;
    // The formula is stored under item 112435 alone, but a change to it computes all four growth
    // items again.
    for (int32_t n_item : kGrowthPercentItems)
        m_pDataBase->ReCalcItemValue(n_item);
}

void UMeasDBChecker::SetObFormulasAccordingtoPreset(bool b_recalc)
{
    SetOBGAFormula(b_recalc);
    SetEFWGPFormula(b_recalc);
}

// Adds to the map and does not clear it. An item with no stored formula is left out, so its
// manager keeps the formula it already has.
void UMeasDBChecker::GetFormulasFromDB(const int32_t* p_items, int32_t n_count, int32_t n_kind,
                                       FormulaMap& map_formulas)
{
    if (m_pDataBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pDataBase);
        return;
    }
    const UMeasQualifier fetus1 = FetusQualifier(1);
    for (int32_t i = 0; i < n_count; ++i)
    {
        std::string str_formula;
        if (m_pDataBase->GetFormula(str_formula, p_items[i], &fetus1, n_kind))
            map_formulas[p_items[i]] = str_formula;
    }
}

void UMeasDBChecker::GetEFWFormulasFromDB(UDBMeasManage*, FormulaMap& map_formulas)
{
    GetFormulasFromDB(UEFWDefManager::m_sEFWItemId, UEFWDefManager::s_nEFWItemNum, FORMULA_EFW, map_formulas);
}

void UMeasDBChecker::GetHCCACCFormulasFromDB(UDBMeasManage*, FormulaMap& map_formulas)
{
    GetFormulasFromDB(UHCCACCDefManager::m_sHCCACCItemId, UHCCACCDefManager::s_nHCCACCItemNum, FORMULA_HCCACC,
                      map_formulas);
}

// The graph is rebuilt once after the loop, also when the map is empty.
void UMeasDBChecker::SetEFWManager(const FormulaMap& map_formulas)
{
    for (const auto& [n_item, str_formula] : map_formulas)
        UEFWDefManager::GetInstance()->SetEFWFormula(n_item, str_formula.c_str(), IsDisplayed(n_item));
    RebuildObGraph();
}

void UMeasDBChecker::SetHCCACCManager(const FormulaMap& map_formulas)
{
    for (const auto& [n_item, str_formula] : map_formulas)
        UHCCACCDefManager::GetInstance()->SetHCCACCFormula(n_item, str_formula.c_str(), IsDisplayed(n_item));
    RebuildObGraph();
}

void UMeasDBChecker::SetEFWManagerAccordingtoDB()
{
    FormulaMap map_formulas;
    GetEFWFormulasFromDB(m_pDataBase, map_formulas);
    SetEFWManager(map_formulas);
}

void UMeasDBChecker::SetHCCACCManagerAccordingtoDB()
{
    FormulaMap map_formulas;
    GetHCCACCFormulasFromDB(m_pDataBase, map_formulas);
    SetHCCACCManager(map_formulas);
}

void UMeasDBChecker::SetDefaultAnatomyImgs()
{
    if (m_pDataBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pDataBase);
        return;
    }
    std::vector<UMeasRptAnatomyInfo> vec_templates;
    // The templates come back through the address of the local list, which stays empty if nothing
    // fills it; the loop below then does nothing.
    Ask(s_nStudyServiceId, s_nMsgGetAnatomyInfo, 0,
        static_cast<long long>(reinterpret_cast<std::intptr_t>(&vec_templates)));
    for (UMeasRptAnatomyInfo& rpt : vec_templates)
    {
        const std::string str_key = IsEMTemplateId(rpt.strId) ? rpt.strId : rpt.strName;
        if (rpt.vecImages.empty() || !m_pDataBase->HasAnatomyPicData(str_key.c_str()))
            m_pDataBase->SaveRptAnatomyPicList(&rpt.vecImages, str_key.c_str());
    }
}

void UMeasDBChecker::SetVasRatioRefItemCondtoDB(bool b_flag)
{
    if (m_pDataBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pDataBase);
        return;
    }
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    for (int n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
    {
        const std::string str_qualifier = SideQualifier(n_side).CreateQualifierString();
        for (int32_t n_item : kVasRatioItems)
        {
            // The pair stays at -1 when there is no preset accessor, and -1 is then what gets
            // saved for a missing condition.
            int32_t n_first = -1;
            int32_t n_second = -1;
            if (p_preset != nullptr)
                p_preset->GetVasRatioRefItemCond(n_item, n_first, n_second);
            int32_t n_stored_first = -1;
            int32_t n_stored_second = -1;
            const bool b_has_first = m_pDataBase->GetVasRatioRefItemCond(n_item, str_qualifier, n_stored_first, true);
            // The second condition is looked up only once the first was found; a complete pair is
            // left untouched.
            const bool b_has_second =
                b_has_first && m_pDataBase->GetVasRatioRefItemCond(n_item, str_qualifier, n_stored_second, false);
            if (b_has_first && b_has_second)
                continue;
            // A stored first condition wins over the preset's. With 5 stored as the first, no
            // second stored and a preset pair of 3 and 4, the saved pair is 5 and 4.
            m_pDataBase->SaveVasRatioRefItemCond(n_item, str_qualifier, b_has_first ? n_stored_first : n_first,
                                                 n_second, b_flag);
        }
    }
}
