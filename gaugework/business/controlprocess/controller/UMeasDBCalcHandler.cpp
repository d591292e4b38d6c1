/*
 * Turns a change in a stored value, in patient data or in the calculation method into recalculated
 * results in the same database. A change first becomes flags, then a list of dependent items with
 * a qualifier for each, and these paths meet in CalcValue, which picks the value indices and lets
 * CalcRelative run a short-lived prompt controller. That controller reads and saves through one
 * strategy on the handler's database, so results are written as a side effect and not returned.
 * CalcValue collects the ids it handled in m_setCalculated, which HandleDBRelativeCalc empties at
 * its start and copies out at its end. The profile total takes its own route: HandleFBPItemChanged
 * sums stored texts without a controller and adds nothing to that set.
 */
#include "UMeasDBCalcHandler.h"

#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UBSACalculator.h"
#include "UControllerDataStrategy.h"
#include "UDBMeasManage.h"
#include "UDataBaseDataStrategy.h"
#include "UDataCalcHandlerGenerator.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UHCCACCDefManager.h"
#include "UFBPDataHandler.h"
#include "UMeasCodes.h"
#include "UMeasDAG.h"
#include "UMeasDAGDataAccessor.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasQualifierMng.h"
#include "UPromptlyController.h"
#include "UPromptlyControllerCreateInfo.h"
#include "URelativeCalcDataInfo.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace
{
constexpr int32_t kIndexFlags = 0x3F00;
// The six index flags 0x100 to 0x2000 add up to 0x3F00, and the 8 is s_nFlagTypeSixValue. These
// are the flags GetChangeFlag can produce, so a save that maps to 0 is dropped.
constexpr int32_t kHandledSaveFlags = 0x3F08;
// Wider than the save mask by 0x20 and 0x04. GetChangeFlag does not produce these two, so they can
// only come from direct callers of HandleDataChanged.
constexpr int32_t kHandledChangeFlags = 0x3F2C;
constexpr int32_t kDataItemTypeSix = 6;
constexpr int32_t kTypeSixIndex = -3;
// Source selector used for calculations whose method is not 1; records raised for patient items
// carry it as their sequence too.
constexpr int32_t kEveryIndex = -8;

constexpr int32_t kFirstPatientItem = 1024;
constexpr int32_t kLastPatientItem = 1058;
constexpr int32_t kFirstProfilePart = 8048;
constexpr int32_t kLastProfilePart = 8052;
constexpr int32_t kOptionalProfilePart = 8049;
constexpr int32_t kProfileTotal = 8054;

constexpr int32_t kHCSource = 110515;
constexpr int32_t kACSource = 110516;
constexpr int32_t kHCFallbackSource = 110559;
constexpr int32_t kACFallbackSource = 114884;
constexpr int32_t kObPack = 7;
constexpr int32_t kCardiacPack = 2;
constexpr int32_t kGrowthPercentItems[] = {112437, 112441};
// The elastography shell parameter and the shell values computed.
constexpr int32_t kShellParameter = 19;
constexpr int kFirstShell = 2;
constexpr int kLastShell = 40;
constexpr int kSkippedShell = 21;
constexpr float kEqualWithin = 0.000001f;

bool IsPatientItem(int32_t n_id) { return n_id >= kFirstPatientItem && n_id <= kLastPatientItem; }

template <typename Range> bool Contains(const Range& range, int32_t n_id)
{
    return std::find(std::begin(range), std::end(range), n_id) != std::end(range);
}

UBaseMeasItemDefEx* FindItem(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_id); }

// Null covers both an unknown id and an item that is not a calculation, so callers need one check
// only.
UCalcItemDefEx* FindCalcItem(int32_t n_id)
{
    UBaseMeasItemDefEx* p_item = FindItem(n_id);
    return p_item != nullptr && p_item->IsCalcItem() ? dynamic_cast<UCalcItemDefEx*>(p_item) : nullptr;
}

bool HasShellParameter(int32_t n_id)
{
    const UBaseMeasItemDefEx* p_item = FindItem(n_id);
    return p_item != nullptr && p_item->getParameter(kShellParameter) > 0;
}

// An unreadable text is the empty qualifier.
UMeasQualifier ParsedQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    if (!qualifier.ParseQualifierString())
        qualifier.Clear();
    return qualifier;
}

std::string QualifierText(const UMeasQualifier& qualifier) { return qualifier.CreateQualifierString(); }

bool SameFloat(float f_a, float f_b) { return std::fabs(f_a - f_b) <= kEqualWithin; }

// The veterinary body surface area; false when there is none (no weight).
bool VetBSA(const UMeasPatientInfoDataDef& info, float& f_bsa)
{
    if (!(info.m_fWeight > 0.0f))
        return false;
    f_bsa = UBSACalculator::CalculateVetBSA(info.m_fWeight, static_cast<UnitType>(info.m_eWeightUnit),
                                            info.m_eVetSpecies);
    return true;
}

// The calculator reads patient items through its default strategy: this
// one answers the handler's own database, which need not be the exam's
// current one. Its controller is the prompt controller itself, which holds
// no value before it computes, so every variable comes from the database.
class UDatabasePatientStrategy : public UControllerDataStrategy
{
public:
    // The database is borrowed and must outlive the strategy. With a null database GetPatientInfo
    // leaves the caller's structure as it was.
    explicit UDatabasePatientStrategy(UDBMeasManage* p_db) : m_pDB(p_db) {}
    void GetPatientInfo(UMeasPatientInfoDataDef& info) override
    {
        if (m_pDB != nullptr)
            m_pDB->GetPatientInfo(info);
    }

private:
    UDBMeasManage* m_pDB;
};

// Callers pass lists that already hold ids and call this several times on one list, so they count
// on the ids being appended.
void GetRelatives(std::vector<int32_t>& vec_ids, int32_t n_item, int32_t n_pack)
{
    UMeasDependentGraphManager::GetInstance()->GetRelativeId(vec_ids, n_item, n_pack);
}
} // namespace

UMeasDBCalcHandlerBase* UMeasDBCalcHandler::Create() { return new UMeasDBCalcHandler(); }

// Index 2 gives 0x100 << 2 = 0x400. Index -3 gives 8, but only if the first data entry is of type
// 6; any other index gives 0, which means there is nothing to recalculate.
int32_t UMeasDBCalcHandler::GetChangeFlag(int32_t n_saved_index, const UUnivMeasData* p_data)
{
    if (n_saved_index >= 0 && n_saved_index <= 5)
        return s_nFlagIndex0 << n_saved_index;
    if (n_saved_index == kTypeSixIndex && p_data != nullptr && !p_data->m_vecData.empty() &&
        p_data->m_vecData.front().m_nValueType == kDataItemTypeSix)
        return s_nFlagTypeSixValue;
    return 0;
}

void UMeasDBCalcHandler::GetRelativeUpdateIndex(int32_t n_method, int32_t n_flags, int32_t& n_source,
                                                int32_t& n_target)
{
    // Only method 1 pairs values by index. Other methods read with selector -8 and store at index
    // 0, whichever index has changed.
    if (n_method != 1)
    {
        n_source = kEveryIndex;
        n_target = 0;
        return;
    }
    // The lowest flag wins, so a call handles one index: flags 0x400 give source 2 and target 2,
    // and 0x600 gives 1 and 1. A caller that wants several indices must call once for each, as
    // CalcAllValuesForQualifier does.
    for (int32_t n_index = 0; n_index <= 5; ++n_index)
    {
        if ((n_flags & (s_nFlagIndex0 << n_index)) != 0)
        {
            n_source = n_index;
            n_target = n_index;
            return;
        }
    }
    // Reached when no index flag is set, for example with flags 0x20.
    n_source = -1;
    n_target = 0;
}

int32_t UMeasDBCalcHandler::PatientItemCategory(int32_t n_patient_item_id)
{
    switch (n_patient_item_id)
    {
    case 1027: return 4;
    case 1047: return 2;
    case 1049: return 6;
    case 1050: return 6;
    case 1051: return 2;
    case 1053: return 7;
    case 1054: return 2;
    // The -1 also serves items that HandlePatientInfoChanged does raise, such as 1033 or 1034. It
    // does not stop them, since HandleDataChanged chooses its branch by item id and not by
    // package.
    default: return -1;
    }
}

void UMeasDBCalcHandler::HandleDBRelativeCalc(const UUnivMeasData* p_data, int32_t n_saved_index,
                                              std::vector<int32_t>* p_recalculated)
{
    // Cleared before the null check, so a rejected call also leaves an empty set and not the ids
    // of the call before.
    m_setCalculated.clear();
    if (p_data == nullptr)
    {
        ZUF_ASSERT(p_data);
        return;
    }
    HandleValueChanged(p_data, GetChangeFlag(n_saved_index, p_data));
    // Runs whatever the change flag was, so a profile part saved at an index without a flag still
    // refreshes the total.
    if (p_data->m_nItemId >= kFirstProfilePart && p_data->m_nItemId <= kLastProfilePart)
    {
        UMeasQualifier qualifier = ParsedQualifier(p_data->m_strQualifier);
        HandleFBPItemChanged(&qualifier);
    }
    // Appended behind what the caller's list already holds, in ascending id order and without
    // repeats among the new ids, because the source is a set.
    if (p_recalculated != nullptr)
        p_recalculated->insert(p_recalculated->end(), m_setCalculated.begin(), m_setCalculated.end());
}

void UMeasDBCalcHandler::HandleValueChanged(const UUnivMeasData* p_data, int32_t n_flags)
{
    if ((n_flags & kHandledSaveFlags) == 0)
        return;
    // A stored item needs its package to find dependents in the right graph. Patient records
    // raised inside this class go straight to HandleDataChanged and do not pass this check.
    if (p_data->m_nItemParam == 0)
    {
        ZUF_ASSERT(false);
        return;
    }
    HandleDataChanged(p_data, n_flags);
}

void UMeasDBCalcHandler::HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags)
{
    if (p_data == nullptr || (n_change_flags & kHandledChangeFlags) == 0)
        return;
    // Ids 1024 to 1058 are patient items. They have no qualifier to carry over, so their
    // dependents are computed for every qualifier they can have, while a stored item derives one
    // from its own.
    if (IsPatientItem(p_data->m_nItemId))
        HandlePatientItemDataChanged(p_data->m_nItemId, n_change_flags);
    else
        HandleStoredItemChanged(p_data->m_nItemId, p_data->m_nItemParam, ParsedQualifier(p_data->m_strQualifier),
                                n_change_flags);
}

void UMeasDBCalcHandler::HandleStoredItemChanged(int32_t n_item_id, int32_t n_pack, const UMeasQualifier& qualifier,
                                                 int32_t n_flags)
{
    if (m_pMeasDB == nullptr)
        return;
    std::vector<int32_t> vec_relatives;
    GetRelatives(vec_relatives, n_item_id, n_pack);
    // An item of this kind stands in for the common source 110515, so the dependents of that
    // source must follow as well; the next branch does the same with 110516.
    if (UMeasDefFacade::IsHCCCalcItem(n_item_id))
        GetRelatives(vec_relatives, kHCSource, n_pack);
    else if (UMeasDefFacade::IsACCCalcItem(n_item_id))
        GetRelatives(vec_relatives, kACSource, n_pack);
    // Pack 7 only: when the changed item takes part in the average list, the two growth percent
    // items are computed too, although the graph may not name them. InitAvgCalcList has to run
    // before the list is read.
    if (!vec_relatives.empty() && n_pack == kObPack)
    {
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        p_avg->InitAvgCalcList();
        if (Contains(p_avg->GetAvgCalcList(), n_item_id))
            AddUSPersentToRelativeList(vec_relatives);
    }

    // Taken before any calculation, so the refresh at the end covers the dependents that were on
    // the report when the change came in, whatever the calculations do to the display state.
    std::vector<int32_t> vec_displayed;
    for (int32_t n_relative : vec_relatives)
    {
        if (m_pMeasDB->IsItemDisplayInReport(n_relative))
            vec_displayed.push_back(n_relative);
    }

    const bool b_source_has_shell = HasShellParameter(n_item_id);
    for (int32_t n_relative : vec_relatives)
    {
        UMeasQualifier derived;
        // False means that this dependent has no qualifier matching the source's, so it is passed
        // over and the others continue.
        if (!UMeasQualifierMng::GetInstance()->PrepareRelativeCalcQualifier(n_item_id, qualifier, n_relative,
                                                                            derived))
            continue;
        // For these pairs the derived qualifier only decides whether to go on. The results are
        // computed with fresh qualifiers that hold nothing but the side, one for left and one for
        // right.
        const bool b_per_side = (n_item_id == 114767 && Contains(std::array{114772, 115045, 115046}, n_relative)) ||
                                (n_item_id == 111856 && n_relative == 118176);
        if (b_per_side)
        {
            for (int n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
            {
                UMeasQualifier side;
                side.SetValueByCategory(QUAL_LOC, n_side);
                CalcValue(n_relative, side, n_flags);
            }
        }
        else if (UMeasDefFacade::IsElasAppCalcItem(n_relative) && HasShellParameter(n_relative) &&
                 !b_source_has_shell)
        {
            // The source has no shell but the result does, so one change fans out to shells 2 to
            // 40 without 21, which makes 38 calculations. A source that has the shell parameter
            // takes the plain branch with its derived qualifier.
            for (int n_shell = kFirstShell; n_shell <= kLastShell; ++n_shell)
            {
                if (n_shell == kSkippedShell)
                    continue;
                UMeasQualifier shell = derived;
                shell.SetValueByCategory(QUAL_SHELL, n_shell);
                CalcValue(n_relative, shell, n_flags);
            }
        }
        else
        {
            CalcValue(n_relative, derived, n_flags);
        }
    }
    // Comes after all calculations so that the display state is settled on the new values.
    for (int32_t n_relative : vec_displayed)
        m_pMeasDB->UpdateItemDisplayState(n_relative);
}

void UMeasDBCalcHandler::HandlePatientItemDataChanged(int32_t n_item_id, int32_t)
{
    if (m_pMeasDB == nullptr)
        return;
    std::vector<int32_t> vec_calc;
    // Without a graph or a matching accessor the list stays empty and both loops below do nothing.
    if (UMeasDAG* p_dag = UMeasDefManagerEx::GetInstance()->GetDAG())
    {
        if (auto* p_accessor = dynamic_cast<UMeasDAGDataAccessor*>(p_dag->GetAcessor()))
            p_accessor->GetCalcIdSetByRefId(n_item_id, vec_calc);
    }
    for (int32_t n_calc : vec_calc)
        CalcAllValues(n_calc);

    // A second pass, so that the display state is looked at only when every dependent has been
    // recomputed. It concerns calculations of pack 2 alone.
    for (int32_t n_calc : vec_calc)
    {
        UCalcItemDefEx* p_calc = FindCalcItem(n_calc);
        if (p_calc == nullptr || p_calc->getParameter(1) != kCardiacPack)
            continue;
        bool b_has_measured = false;
        bool b_any_shown = false;
        for (int32_t i = 0; i < p_calc->GetVariableCount(); ++i)
        {
            const int32_t n_var = p_calc->GetVariableByIndex(i).GetId();
            const UBaseMeasItemDefEx* p_var = FindItem(n_var);
            if (p_var == nullptr || (p_var->GetType() & UBaseMeasItemDefEx::ITEM_PAT_INFO) != 0)
                continue;
            b_has_measured = true;
            b_any_shown = b_any_shown || m_pMeasDB->IsItemDisplayInReport(n_var);
        }
        // A calculation made from patient data alone is always updated. One with measured
        // variables is updated only if at least one of them is on the report: with two measured
        // variables and neither shown, it is left as it is.
        if (b_any_shown || !b_has_measured)
            m_pMeasDB->UpdateItemDisplayState(n_calc);
    }
}

void UMeasDBCalcHandler::AddUSPersentToRelativeList(std::vector<int32_t>& vec_relatives)
{
    for (int32_t n_id : kGrowthPercentItems)
    {
        // An item the graph already supplied must not be computed twice.
        if (!Contains(vec_relatives, n_id))
            vec_relatives.push_back(n_id);
    }
}

// The single gate to a calculation. One call computes one item for one qualifier, and for method 1
// only one index.
void UMeasDBCalcHandler::CalcValue(int32_t n_item_id, const UMeasQualifier& qualifier, int32_t n_flags)
{
    const UBaseMeasItemDefEx* p_item = FindItem(n_item_id);
    if (!(p_item && p_item->IsCalcItem()))
    {
        ZUF_ASSERT(p_item && p_item->IsCalcItem());
        return;
    }
    const int32_t n_method = p_item->GetMeasMethod();
    // A type-six change has no result index, so an item that pairs values by index has nothing to
    // read for it. It returns before the id is recorded.
    if (n_method == 1 && (n_flags & s_nFlagTypeSixValue) != 0)
        return;
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(m_pMeasDB);
    URelativeCalcDataInfo info;
    info.m_nItemId = n_item_id;
    info.m_strQualifier = QualifierText(qualifier);
    GetRelativeUpdateIndex(n_method, n_flags, info.m_nSrcIndex, info.m_nDstIndex);
    info.m_pStrategy = &strategy;
    CalcRelative(info);
    // Recorded once the calculation has been tried. CalcRelative reports no outcome, so an id here
    // does not prove that a value was saved.
    m_setCalculated.insert(n_item_id);
}

void UMeasDBCalcHandler::CalcRelative(const URelativeCalcDataInfo& info)
{
    // Declared before the controller and so destroyed after it, which keeps the pointer in the
    // create info valid for the controller's whole life. The same holds for the strategy in
    // CalcValue.
    UDatabasePatientStrategy patient(m_pMeasDB);
    UPromptlyControllerCreateInfo create;
    create.m_nCalcItemId = info.m_nItemId;
    create.m_strQualifier = info.m_strQualifier;
    create.m_nValueSelector = info.m_nSrcIndex;
    create.m_nMeasSequence = info.m_nDstIndex;
    create.m_pDefaultStrategy = &patient;
    create.m_pCandidateStrategy = info.m_pStrategy;
    // Candidate and save strategy are the same object, so the result goes back to the database its
    // inputs came from.
    create.m_pSaveStrategy = info.m_pStrategy;
    UDataCalcHandlerGenerator generator;
    std::unique_ptr<UPromptlyController> p_controller(generator.CreatePromptlyController(nullptr, create));
    if (p_controller == nullptr)
        return;
    // The strategy needs the controller as its data source and the controller needs the strategy
    // to be created, so this link can only be made now. It must be in place before HandleResult
    // computes.
    patient.SetDataSource(p_controller.get());
    p_controller->HandleResult();
}

void UMeasDBCalcHandler::ComposeAllQualifiers(int32_t n_item_id, std::vector<UMeasQualifier>& vec_qualifiers)
{
    vec_qualifiers.clear();
    const UBaseMeasItemDefEx* p_item = FindItem(n_item_id);
    if (p_item == nullptr)
    {
        ZUF_ASSERT(p_item);
        return;
    }
    std::vector<UQualifierCategory> vec_categories;
    p_item->GetQualCategories(vec_categories);
    // An item without categories has the one empty qualifier.
    if (vec_categories.empty())
        vec_qualifiers.emplace_back();
    else
        UMeasQualifier::ComposeQualifiers(vec_categories, vec_qualifiers);
}

void UMeasDBCalcHandler::CalcAllValues(int32_t n_item_id)
{
    std::vector<UMeasQualifier> vec_qualifiers;
    ComposeAllQualifiers(n_item_id, vec_qualifiers);
    for (const UMeasQualifier& qualifier : vec_qualifiers)
        CalcAllValuesForQualifier(n_item_id, qualifier);
}

// Method 1 items get their six results, index 0 to 5, one per pass. The flags are passed singly
// because GetRelativeUpdateIndex would take only the lowest of a combined set.
void UMeasDBCalcHandler::CalcAllValuesForQualifier(int32_t n_item_id, const UMeasQualifier& qualifier)
{
    for (int32_t n_index = 0; n_index <= 5; ++n_index)
        CalcValue(n_item_id, qualifier, s_nFlagIndex0 << n_index);
}

void UMeasDBCalcHandler::HandleFBPItemChanged(UMeasQualifier* p_qualifier)
{
    if (m_pMeasDB == nullptr)
        return;
    const std::string str_qualifier = p_qualifier != nullptr ? QualifierText(*p_qualifier) : std::string();
    const std::string str_total = std::to_string(kProfileTotal);
    std::vector<int32_t> vec_parts;
    UFBPDataHandler::GetFBPItemList(vec_parts);
    long long n_sum = 0;
    for (int32_t n_part : vec_parts)
    {
        std::string str_value;
        if (m_pMeasDB->GetAnalysisData(str_value, std::to_string(n_part), str_qualifier))
        {
            const double d_value = std::strtod(str_value.c_str(), nullptr);
            // The range check comes before the cast, since converting NaN or a value too large for
            // the integer is undefined. The cast cuts the fraction, so a stored 2.7 adds 2; a text
            // that is not a number adds 0.
            if (std::isfinite(d_value) && std::fabs(d_value) < 1e9)
                n_sum += static_cast<long long>(d_value);
            continue;
        }
        // Part 8049 may be missing and then counts as nothing. If another part is missing the old
        // total is removed, because a sum of some parts would look like a full one. With stored
        // parts 2, 2, 0 and 2 and only 8049 absent, the total saved is 6.
        if (n_part == kOptionalProfilePart)
            continue;
        m_pMeasDB->ClearAnalysisData(str_total, str_qualifier);
        return;
    }
    m_pMeasDB->SaveAnalysisData(std::to_string(n_sum), str_total, str_qualifier);
}

// Compares two states of the patient data and raises a patient item for each difference. True
// means the comparison was made, not that something changed; false means null input or a different
// exam.
bool UMeasDBCalcHandler::HandlePatientInfoChanged(const UMeasPatientInfoDataDef* p_now,
                                                  const UMeasPatientInfoDataDef* p_before)
{
    if (p_now == nullptr || p_before == nullptr)
    {
        ZUF_ASSERT(p_now && p_before);
        return false;
    }
    const UMeasPatientInfoDataDef& now = *p_now;
    const UMeasPatientInfoDataDef& before = *p_before;
    // Data of another exam is no change to this one. A zero first key in the old state means there
    // was no exam yet, so the comparison goes on although the keys differ.
    if ((now.m_nExamKey1 != before.m_nExamKey1 || now.m_nExamKey2 != before.m_nExamKey2) && before.m_nExamKey1 != 0)
        return false;

    if (now.GetAge(21000, AGE_CALC_FROM_ENTERED_AGE) != before.GetAge(21000, AGE_CALC_FROM_ENTERED_AGE))
        HandlePatientItemChanged(1027);
    float f_bsa_now = 0.0f;
    float f_bsa_before = 0.0f;
    const bool b_bsa_now = VetBSA(now, f_bsa_now);
    const bool b_bsa_before = VetBSA(before, f_bsa_before);
    // The areas are compared only when both exist. Gaining or losing a weight counts as a change
    // by itself, since the missing area is just 0 here.
    if (b_bsa_now != b_bsa_before || (b_bsa_now && !SameFloat(f_bsa_now, f_bsa_before)))
        HandlePatientItemChanged(1047);
    if (!SameFloat(now.m_fPSA, before.m_fPSA))
        HandlePatientItemChanged(1049);
    // A new patient key raises this item even if the value is equal.
    if (!SameFloat(now.m_fPPSA, before.m_fPPSA) || now.m_nPatientKey != before.m_nPatientKey)
        HandlePatientItemChanged(1050);
    if (!SameFloat(static_cast<float>(now.m_nHR), static_cast<float>(before.m_nHR)))
    {
        // One heart rate feeds two patient items, and calculations may refer to either id, so both
        // are raised.
        HandlePatientItemChanged(1054);
        HandlePatientItemChanged(1033);
    }
    if (now.m_nRAP != before.m_nRAP)
        HandlePatientItemChanged(1051);
    if (now.m_nGAInputDate != before.m_nGAInputDate || now.m_eGAInputType != before.m_eGAInputType ||
        now.m_nReferenceGA != before.m_nReferenceGA)
        HandlePatientItemChanged(1053);
    if (!SameFloat(now.m_fHeight, before.m_fHeight))
        HandlePatientItemChanged(1034);
    // A weight change can raise two items: 1047 above through the surface area, and 1036 here for
    // calculations that use the weight itself.
    if (!SameFloat(now.m_fWeight, before.m_fWeight))
        HandlePatientItemChanged(1036);
    const struct
    {
        int32_t now;
        int32_t before;
        int32_t item;
    } pressures[] = {{now.m_nBPHigh, before.m_nBPHigh, 1038},   {now.m_nBPLow, before.m_nBPLow, 1039},
                     {now.m_nBPLHigh, before.m_nBPLHigh, 1055}, {now.m_nBPLLow, before.m_nBPLLow, 1056},
                     {now.m_nBPRHigh, before.m_nBPRHigh, 1057}, {now.m_nBPRLow, before.m_nBPRLow, 1058}};
    for (const auto& pressure : pressures)
    {
        if (pressure.now != pressure.before)
            HandlePatientItemChanged(pressure.item);
    }
    return true;
}

void UMeasDBCalcHandler::HandlePatientItemChanged(int32_t n_patient_item_id)
{
    UUnivMeasData data;
    data.m_nItemParam = PatientItemCategory(n_patient_item_id);
    data.m_nItemId = n_patient_item_id;
    data.m_nMeasSequence = kEveryIndex;
    data.m_nScanMode = -1;
    data.m_strQualifier.clear();
    // The flag only has to pass the mask in HandleDataChanged. The patient branch ignores its
    // value and computes all six indices.
    HandleDataChanged(&data, s_nFlagIndex0);
}

void UMeasDBCalcHandler::ReCalcItemValue(int32_t n_item_id)
{
    // The item stands first so that its dependents, computed after it, can read the new result.
    std::vector<int32_t> vec_items{n_item_id};
    GetRelatives(vec_items, n_item_id, UNDEF_MEAS_PACK);
    for (int32_t n_id : vec_items)
        CalcAllValues(n_id);
}

void UMeasDBCalcHandler::CheckCalcMethodChange(bool b_with_relatives)
{
    if (m_pMeasDB == nullptr)
        return;
    std::vector<int32_t> vec_ids;
    m_pMeasDB->GetAllDataId(&vec_ids);
    if (b_with_relatives && !vec_ids.empty())
    {
        std::vector<int32_t> vec_relatives;
        for (int32_t n_id : vec_ids)
            GetRelatives(vec_relatives, n_id, UNDEF_MEAS_PACK);
        // Several stored ids can share a dependent, and a dependent can be stored itself. Sorting
        // brings equal ids together, which unique needs in order to remove them, so each id is
        // handled once.
        if (!vec_relatives.empty())
        {
            vec_ids.insert(vec_ids.end(), vec_relatives.begin(), vec_relatives.end());
            std::sort(vec_ids.begin(), vec_ids.end());
            vec_ids.erase(std::unique(vec_ids.begin(), vec_ids.end()), vec_ids.end());
        }
    }
    for (int32_t n_id : vec_ids)
    {
        const UBaseMeasItemDefEx* p_item = FindItem(n_id);
        if (p_item == nullptr || !p_item->IsCalcItem())
            continue;
        // Items of these three groups are left out of the recalculation and keep their stored
        // results.
        if (Contains(UEFWDefManager::m_sEFWItemId, n_id) || Contains(UHCCACCDefManager::m_sHCCACCItemId, n_id) ||
            UMeasDefFacade::IsSimpsionFakeCalcRst(n_id))
            continue;
        ReCalcForCalcMethodChanged(n_id);
    }
}

void UMeasDBCalcHandler::ReCalcForCalcMethodChanged(int32_t n_calc_item)
{
    UCalcItemDefEx* p_calc = FindCalcItem(n_calc_item);
    if (p_calc == nullptr || m_pMeasDB == nullptr)
        return;
    const int32_t n_pack = p_calc->getParameter(1);
    const int32_t ref_count = p_calc->GetVariableCount();
    if (!(ref_count > 0))
    {
        ZUF_ASSERT(ref_count > 0);
        return;
    }
    // The base is the first variable that is not patient information. Its stored qualifiers show
    // for which cases results can exist at all.
    int32_t n_base = -1;
    for (int32_t i = 0; i < ref_count && n_base < 0; ++i)
    {
        const int32_t n_var = p_calc->GetVariableByIndex(i).GetId();
        const UBaseMeasItemDefEx* p_var = FindItem(n_var);
        if (p_var != nullptr && (p_var->GetType() & UBaseMeasItemDefEx::ITEM_PAT_INFO) == 0)
            n_base = n_var;
    }
    // A calculation from patient data alone has no such base. It leaves before the clearing below,
    // so its stored results stay.
    if (n_base < 0)
        return;
    ZUF_ASSERT(n_base > 0);

    std::vector<std::string> vec_texts;
    m_pMeasDB->GetAllQualifier(n_base, vec_texts);
    // Must stay ahead of the loop below, which saves the new results; clearing later would remove
    // them. If no qualifier is found for the base, the item stays cleared.
    m_pMeasDB->clearIndexDataById(n_calc_item);
    // When the common source has no stored values, the qualifiers come from a second item: 110559
    // for 110515, and 114884 for 110516. The base id itself does not change, so the qualifiers
    // below are still derived as if they came from it.
    if (vec_texts.empty() && n_base == kHCSource)
        m_pMeasDB->GetAllQualifier(kHCFallbackSource, vec_texts);
    else if (vec_texts.empty() && n_base == kACSource)
        m_pMeasDB->GetAllQualifier(kACFallbackSource, vec_texts);

    // As in ReCalcItemValue the item precedes its dependents, here limited to its own pack, so for
    // each qualifier they are computed after the result they build on.
    std::vector<int32_t> vec_items{n_calc_item};
    GetRelatives(vec_items, n_calc_item, n_pack);
    for (const std::string& str_text : vec_texts)
    {
        const UMeasQualifier qualifier = ParsedQualifier(str_text);
        for (int32_t n_target : vec_items)
        {
            UMeasQualifier derived;
            if (!UMeasQualifierMng::GetInstance()->PrepareRelativeCalcQualifier(n_base, qualifier, n_target,
                                                                                derived))
                continue;
            CalcAllValuesForQualifier(n_target, derived);
        }
    }
}
