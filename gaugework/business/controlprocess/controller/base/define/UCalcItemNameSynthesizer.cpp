/*
 * Marks each variable's name inside a calculated item's display name with the qualifier that
 * variable was read with. AppendQual2CalcName walks the item's variables, finds each one's
 * qualifier in the reference map and turns it into a bracketed caption with GetQualifierName.
 * ReplaceName then edits the text in place, so each variable works on the name as the previous
 * ones left it.
 */
#include "UCalcItemNameSynthesizer.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"

void UCalcItemNameSynthesizer::AppendQual2CalcName(std::string& str_name, UCalcItemDefEx* p_calc_item,
                                                   const std::map<int32_t, UMeasQualifier>& refs)
{
    if (refs.empty())
        return;
    if (str_name.empty() || p_calc_item == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    const int32_t n_count = p_calc_item->GetVariableCount();
    for (int32_t n = 0; n < n_count; ++n)
    {
        const int32_t n_ref_id = p_calc_item->GetVariableByIndex(n).GetId();
        const UBaseMeasItemDefEx* p_var = UMeasDefManagerEx::GetInstance()->GetItemById(n_ref_id);
        ZUF_ASSERT(p_var);
        if (p_var == nullptr)
            continue;
        // The prefix name is the text searched for in the display name. An empty one is skipped,
        // as FindMatched would match it at position 0.
        const std::string ref_item_name = p_var->GetPrefixName();
        ZUF_ASSERT(!ref_item_name.empty());
        if (ref_item_name.empty())
            continue;
        const auto it = refs.find(n_ref_id);
        if (it == refs.end())
            continue;
        const std::string str_qual_name = GetQualifierName(it->second);
        // With the name "ICA/CCA", the prefix "ICA" and the caption "Prox", the name becomes
        // "ICA(Prox)/CCA".
        if (!str_qual_name.empty())
            ReplaceName(str_name, ref_item_name, ref_item_name + str_qual_name);
    }
}

std::string UCalcItemNameSynthesizer::GetQualifierName(const UMeasQualifier& qualifier)
{
    // The position only decides whether there is a caption at all; the caption itself comes from
    // the position property. For both, -1 counts as not set.
    if (!qualifier.HasCategory(QUAL_POSITION) || qualifier.GetValueByCategory(QUAL_POSITION) == -1 ||
        !qualifier.HasCategory(QUAL_POSITION_PROPERTY))
        return std::string();
    const int n_property = qualifier.GetValueByCategory(QUAL_POSITION_PROPERTY);
    if (n_property == -1)
        return std::string();
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_POSITION_PROPERTY, n_property);
    return std::string("(") + (sz_caption != nullptr ? sz_caption : "") + ")";
}

void UCalcItemNameSynthesizer::ReplaceName(std::string& str_text, const std::string& str_old,
                                           const std::string& str_new)
{
    // Only the first occurrence is replaced, and a text without a match stays as it is.
    const size_t n_pos = FindMatched(str_text, str_old);
    if (n_pos == static_cast<size_t>(-1))
        return;
    str_text.replace(n_pos, str_old.size(), str_new);
}

size_t UCalcItemNameSynthesizer::FindMatched(const std::string& str_text, const std::string& str_pattern)
{
    if (str_pattern.empty())
        return 0;
    if (str_pattern.size() > str_text.size())
        return static_cast<size_t>(-1);
    const size_t n_pos = str_text.find(str_pattern);
    return n_pos == std::string::npos ? static_cast<size_t>(-1) : n_pos;
}
