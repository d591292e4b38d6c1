/*
 * Gathers the two operands of a vascular ratio, choosing for each the measurement site that a
 * reference condition names. The constructor loads the preset conditions for its ratio, and a
 * condition stored in a database replaces them when a variable is prepared. The condition then
 * becomes either one qualifier for a single lookup or, for the maximum method, a list of candidate
 * qualifiers from which the largest value is taken. Items with a position scheme are selected by
 * position property, the others by distance.
 */
#include "UVasRatioCalcVerifierV2.h"

#include "DBDataType.h"
#include "UDataBase.h"
#include "UDataStrategyBase.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UPresetItemDef.h"
#include "USystemPresetProvider.h"

namespace
{
constexpr int32_t kIcaItem = 110638;
constexpr int32_t kCcaItem = 110619;
constexpr int32_t kRenalArteryItem = 112046;
constexpr int32_t kAortaItem = 111856;
// The parameter of an item that names its position scheme.
constexpr int32_t kPositionSchemeParameter = 22;
constexpr int32_t kDistFar = 1;
constexpr int32_t kDistNone = 4;

// The preset tags of the four reference conditions.
constexpr int kTagIcaPosition = 1031;
constexpr int kTagCcaPosition = 1032;
constexpr int kTagRenalArteryPosition = 1033;
constexpr int kTagAortaPosition = 1034;

// The position scheme of an item, 0 when it has none.
int32_t PositionScheme(const UBaseMeasItemDefEx* p_item)
{
    if (!p_item->HasParameter(kPositionSchemeParameter))
        return 0;
    const int32_t n_scheme = p_item->getParameter(kPositionSchemeParameter);
    // A negative parameter counts as no scheme, so callers need to test only for a value above 0.
    return n_scheme > 0 ? n_scheme : 0;
}

// The position property a single-position method reads; -1 leaves the
// qualifier's own.
int32_t MethodPositionProperty(int32_t n_method)
{
    switch (n_method)
    {
    case VAS_RATIO_METHOD_POS_1: return QUAL_POSITION_PROPERTY_DIST;
    case VAS_RATIO_METHOD_POS_2: return QUAL_POSITION_PROPERTY_MID;
    case VAS_RATIO_METHOD_POS_3: return QUAL_POSITION_PROPERTY_PROX;
    case VAS_RATIO_METHOD_POS_4: return QUAL_POSITION_PROPERTY_NONE;
    case VAS_RATIO_METHOD_SUPRA_RENAL: return QUAL_POSITION_PROPERTY_SUPRA_RENAL;
    case VAS_RATIO_METHOD_RENAL: return QUAL_POSITION_PROPERTY_RENAL;
    default: return -1;
    }
}
} // namespace

// Registers just the two conditions that belong to this ratio, by the address of their fields, so
// the object must outlive the load below. With another ratio id the list stays empty and the
// provider is not asked.
UVasRatioCalcVerifierV2::UVasRatioCalcVerifierV2(int32_t n_ratio_item_id) : m_nRatioItemId(n_ratio_item_id)
{
    UPresetObject preset;
    if (m_nRatioItemId == s_nIcaCcaRatioItem)
    {
        preset.AddItem(kTagIcaPosition, DB_INT, &m_PresetData.nICAPosition, true, nullptr);
        preset.AddItem(kTagCcaPosition, DB_INT, &m_PresetData.nCCAPosition, true, nullptr);
    }
    else if (m_nRatioItemId == s_nRenalAortaRatioItem)
    {
        preset.AddItem(kTagRenalArteryPosition, DB_INT, &m_PresetData.nRenalArteryPosition, true, nullptr);
        preset.AddItem(kTagAortaPosition, DB_INT, &m_PresetData.nAortaPosition, true, nullptr);
    }
    if (preset.GetSize() > 0)
    {
        USystemPresetProvider provider;
        provider.GetPresetObject(&preset);
    }
}

void UVasRatioCalcVerifierV2::PrepareRefItemCondFromDB(int32_t n_ratio_item_id, const std::string& str_qualifier)
{
    int32_t* p_first = nullptr;
    int32_t* p_second = nullptr;
    if (n_ratio_item_id == s_nIcaCcaRatioItem)
    {
        p_first = &m_PresetData.nICAPosition;
        p_second = &m_PresetData.nCCAPosition;
    }
    else if (n_ratio_item_id == s_nRenalAortaRatioItem)
    {
        p_first = &m_PresetData.nRenalArteryPosition;
        p_second = &m_PresetData.nAortaPosition;
    }
    else
    {
        return;
    }
    // The numerator goes to the first field of the pair (ICA or renal artery), the denominator to
    // the second (CCA or aorta).
    for (const bool b_numerator : {true, false})
    {
        // The order is the precedence: the candidate strategy's database is asked only when the
        // default one is absent or has no answer.
        for (UDataStrategyBase* p_strategy : {m_pDefaultStrategy, m_pCandidateStrategy})
        {
            UDataBase* p_db = p_strategy != nullptr ? p_strategy->GetDataBase() : nullptr;
            // The lookup writes to a local, so a failed one leaves the field as it was.
            int32_t n_condition = -1;
            if (p_db != nullptr && p_db->GetVasRatioRefItemCond(n_ratio_item_id, str_qualifier, n_condition,
                                                                 b_numerator))
            {
                *(b_numerator ? p_first : p_second) = n_condition;
                break;
            }
        }
    }
}

// Looks up both stored conditions of the ratio, then returns the one for the variable. A ratio
// other than the two known ones gets POS_1 silently; a variable outside its ratio's pair gets
// POS_1 too, but is reported.
int32_t UVasRatioCalcVerifierV2::GetRefItemCondFromDB(int32_t n_ratio_item_id, int32_t n_var_id,
                                                      const std::string& str_qualifier)
{
    PrepareRefItemCondFromDB(n_ratio_item_id, str_qualifier);
    if (n_ratio_item_id == s_nIcaCcaRatioItem)
    {
        if (n_var_id == kIcaItem)
            return m_PresetData.nICAPosition;
        if (n_var_id == kCcaItem)
            return m_PresetData.nCCAPosition;
    }
    else if (n_ratio_item_id == s_nRenalAortaRatioItem)
    {
        if (n_var_id == kRenalArteryItem)
            return m_PresetData.nRenalArteryPosition;
        if (n_var_id == kAortaItem)
            return m_PresetData.nAortaPosition;
    }
    else
    {
        return VAS_RATIO_METHOD_POS_1;
    }
    ZUF_ASSERT(false);
    return VAS_RATIO_METHOD_POS_1;
}

bool UVasRatioCalcVerifierV2::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                    UCalcDataParam& param, std::vector<UGUID>& sources)
{
    const std::string str_qualifier = cond.pQualifier != nullptr ? cond.pQualifier->GetQualifier() : std::string();
    // The condition is looked up with the qualifier as it came in, before the aorta's side and
    // distance are cleared on the copy.
    const int32_t n_method = GetRefItemCondFromDB(m_nRatioItemId, var.GetId(), str_qualifier);
    UMeasQualifier qualifier = CopyQualifier(cond.pQualifier);
    // The aorta is one vessel: neither side nor distance selects its value.
    if (var.GetId() == kAortaItem)
    {
        qualifier.SetValueByCategory(QUAL_LOC, -1);
        qualifier.SetValueByCategory(QUAL_DIST, -1);
    }
    // PositionScheme dereferences the item without a check, so an unknown id has to stop here.
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(var.GetId());
    if (p_item == nullptr)
        return false;
    std::vector<UMeasDBData> vec_data;
    if (n_method == VAS_RATIO_METHOD_MAX)
    {
        if (!GetMaxMeasData(vec_data, var.GetId(), qualifier, sources))
            return false;
    }
    else
    {
        const int32_t n_scheme = PositionScheme(p_item);
        // With a scheme, the method turns into a position property: POS_2 selects MID. A method
        // without a property leaves the one already in the qualifier.
        if (n_scheme > 0)
        {
            qualifier.SetValueByCategory(QUAL_POSITION, n_scheme);
            const int32_t n_property = MethodPositionProperty(n_method);
            if (n_property != -1)
                qualifier.SetPositionPropertyQualifier(n_property);
        }
        else if (n_method >= VAS_RATIO_METHOD_POS_1 && n_method <= VAS_RATIO_METHOD_POS_4)
        {
            // Without a scheme, the method number itself serves as the distance. For the aorta
            // this replaces the -1 set above. The supra-renal and renal methods don't come here
            // and leave the distance unchanged.
            qualifier.SetValueByCategory(QUAL_DIST, n_method);
        }
        UMeasDBData data;
        data.SetItemId(var.GetId());
        data.SetIndex(cond.nIndex);
        if (!GetMeasValue(data, var.GetId(), &qualifier, cond.nIndex))
            return false;
        AppendSources(data, sources);
        vec_data.push_back(data);
    }
    if (!CheckAndSetVarTable(vec_data, var, param))
        return false;
    // Keeps the qualifier of the record actually used, which for the maximum method is how the
    // chosen site becomes known. Reading front() relies on both branches leaving a record when
    // they succeed.
    param.mapQualifier[var.GetId()] = ParseRecordQualifier(vec_data.front());
    return true;
}

// Builds one candidate qualifier for each site the item can be measured at and leaves the choice
// of the largest value to GetLargestMeasValue. The index of the condition plays no part here,
// unlike in the single lookup.
bool UVasRatioCalcVerifierV2::GetMaxMeasData(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                             const UMeasQualifier& qualifier, std::vector<UGUID>& sources)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_item == nullptr)
        return false;
    std::vector<UMeasQualifier> vec_candidates;
    const int32_t n_scheme = PositionScheme(p_item);
    if (n_scheme > 0)
    {
        std::vector<QUAL_POSITION_PROPERTY_ENUM> vec_properties;
        UMeasQualifier::GetValiablePositionProperties(n_scheme, vec_properties);
        for (QUAL_POSITION_PROPERTY_ENUM e_property : vec_properties)
        {
            // Starting again from the caller's qualifier keeps its other categories, such as the
            // side, the same in each candidate.
            UMeasQualifier candidate(qualifier);
            candidate.SetValueByCategory(QUAL_POSITION, n_scheme);
            candidate.SetPositionPropertyQualifier(e_property);
            vec_candidates.push_back(candidate);
        }
    }
    else
    {
        // Without a scheme the sites are the distances 1 to 4, both ends included, which makes
        // four candidates. The distance in the caller's qualifier is overwritten in each.
        for (int32_t n_dist = kDistFar; n_dist <= kDistNone; ++n_dist)
        {
            UMeasQualifier candidate(qualifier);
            candidate.SetValueByCategory(QUAL_DIST, n_dist);
            vec_candidates.push_back(candidate);
        }
    }
    return GetLargestMeasValue(vec_data, n_item_id, vec_candidates, sources);
}
