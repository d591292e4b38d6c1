/*
 * Holds a set of checklist options as one bit mask and turns it into option lists and display
 * text. The text table at the top drives both directions: the set options are found by testing the
 * mask against it, and each option's text is looked up in it by flag. The joined text is built
 * from those two steps, so a new option shows up only once it has a table row.
 */
#include "UCheckListValue.h"

#include "NLSTranslate.h"

namespace
{
struct CheckListText
{
    uint32_t flag;
    const char* text;
};

// In flag order; the order GetValidValues answers in.
constexpr CheckListText kTexts[] = {
    {UCheckListValue::CHECKLIST_NA, "NA"},         {UCheckListValue::CHECKLIST_CMP, "Cmp"},
    {UCheckListValue::CHECKLIST_SP, "Sp"},         {UCheckListValue::CHECKLIST_PH, "Ph"},
    {UCheckListValue::CHECKLIST_AUG, "Aug#1"},     {UCheckListValue::CHECKLIST_RFTX, "Rftx"},
    {UCheckListValue::CHECKLIST_FUSI, "Fusi"},     {UCheckListValue::CHECKLIST_SACC, "Sacc"},
    {UCheckListValue::CHECKLIST_PSEUDO, "Pseudo"}, {UCheckListValue::CHECKLIST_HEPAT, "Hepat"},
    {UCheckListValue::CHECKLIST_SPLN, "Spln"},     {UCheckListValue::CHECKLIST_CARD, "Card"},
    {UCheckListValue::CHECKLIST_PELV, "Pelv"},
};
} // namespace

// Compares the raw masks, so a bit with no table row still counts: 0x200 and 0x201 differ although
// both list the same options.
bool UCheckListValue::IsSame(const UMeasValue& other) const
{
    const auto* o = dynamic_cast<const UCheckListValue*>(&other);
    return o != nullptr && o->m_uMask == m_uMask;
}

bool UCheckListValue::GetChecklistValue(uint32_t& mask) const
{
    mask = m_uMask;
    return true;
}

std::vector<int> UCheckListValue::GetChecklistsByType(int type)
{
    switch (type)
    {
    case 1:
        return {CHECKLIST_CMP, CHECKLIST_SP, CHECKLIST_PH, CHECKLIST_AUG, CHECKLIST_RFTX, CHECKLIST_NA};
    case 2:
        return {CHECKLIST_FUSI, CHECKLIST_SACC, CHECKLIST_PSEUDO, CHECKLIST_NA};
    case 4:
        return {CHECKLIST_HEPAT, CHECKLIST_SPLN, CHECKLIST_CARD, CHECKLIST_PELV, CHECKLIST_NA};
    default:
        return {};
    }
}

const char* UCheckListValue::GetStrChecklist(int flag)
{
    // Matches a whole flag, not bits: 0x600 finds no row, though 0x200 and 0x400 each do.
    for (const auto& entry : kTexts)
    {
        if (static_cast<int>(entry.flag) == flag)
            return NLSTranslate(const_cast<char*>(entry.text));
    }
    return "";
}

std::vector<int> UCheckListValue::GetValidValues() const
{
    std::vector<int> values;
    for (const auto& entry : kTexts)
    {
        if ((m_uMask & entry.flag) != 0)
            values.push_back(static_cast<int>(entry.flag));
    }
    return values;
}

std::string UCheckListValue::GetStrForValidValues(const std::string& separator) const
{
    std::string text;
    bool first = true;
    // Mask 0x600 with separator "/" joins the texts of Cmp and Sp, with no separator at either
    // end.
    for (int flag : GetValidValues())
    {
        if (!first)
            text += separator;
        first = false;
        text += GetStrChecklist(flag);
    }
    return text;
}
