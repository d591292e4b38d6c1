/*
 * Keeps one value per category, with a flag choosing which of them is read and written. The
 * inherited stepping goes through these overrides, so it changes the current category and leaves
 * the other alone.
 */
#include "UMultiCategoryBtn.h"

#include "UAdjustBtnBlock.h"

#include <algorithm>

UMultiCategoryBtn::UMultiCategoryBtn(UObject* parent, int id, int x, int y, bool accelerate)
    : ULRPanAdjustBtn(parent, id, x, y, accelerate)
{
}

UMultiCategoryBtn::~UMultiCategoryBtn() = default;

int UMultiCategoryBtn::GetCurrentValue()
{
    return m_bCategory ? m_nValue1 : m_nValue0;
}

void UMultiCategoryBtn::SetCurrentValue(int value)
{
    const int v = std::clamp(value, std::min(GetMin(), GetMax()), std::max(GetMin(), GetMax()));
    (m_bCategory ? m_nValue1 : m_nValue0) = v;
    // Keeps the base's own copy equal to the value just set.
    StoreValue(v);
    ShowValue();
}

UString UMultiCategoryBtn::GetParamValue()
{
    static const char* const kCodes0[] = {"Gen", "Pen", "Res"};
    static const char* const kCodes1[] = {"HGen", "HPen", "HRes"};
    const int v = GetCurrentValue();
    // Guards the table index; value 1 reads "Pen" or, in category 1, "HPen".
    if (v < 0 || v > 2)
        return UString("");
    return UString(m_bCategory ? kCodes1[v] : kCodes0[v]);
}

void UMultiCategoryBtn::SwitchCategory()
{
    m_bCategory = !m_bCategory;
    ShowValue();
}

void UMultiCategoryBtn::SetAdjustType(BTN_ADJUST_TYPE type)
{
    ULRPanAdjustBtn::SetAdjustType(type);
    if (GetBlock() != nullptr)
        GetBlock()->SetAdjustType(type);
}
