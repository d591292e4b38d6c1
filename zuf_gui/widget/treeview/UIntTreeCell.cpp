/*
 * Keeps a number and its decimal text in step, since SetValue writes both, and compares cells by
 * the number.
 */
#include "UIntTreeCell.h"

#include <cstdio>
#include <cstdlib>

UIntTreeCell::UIntTreeCell(UTreeNode* node, const char* text) : UTreeCell(node, text)
{
    // strtol stops at the first character that is no digit: "12 KB" gives 12 and is then shown as
    // 12.
    if (text != nullptr && text[0] != '\0')
        SetValue(static_cast<int32_t>(std::strtol(text, nullptr, 10)));
}

UIntTreeCell::UIntTreeCell(UTreeNode* node, const char* text, int32_t value) : UTreeCell(node, text)
{
    SetValue(value);
}

void UIntTreeCell::SetValue(int32_t value)
{
    mValue = value;
    char buffer[MAX_STR_LEN];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    SetText(buffer);
}

bool UIntTreeCell::Complare(UTreeCell* other)
{
    auto* cell = dynamic_cast<UIntTreeCell*>(other);
    if (!CheckOther(cell))
        return false;
    return cell->mValue < mValue;
}
