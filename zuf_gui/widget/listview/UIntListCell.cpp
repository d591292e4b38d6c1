#include "UIntListCell.h"

#include "UException.h"

#include <charconv>
#include <cstdlib>
#include <typeinfo>

UIntListCell::UIntListCell(UListItem* row) : UListCell(row) {}

UIntListCell::~UIntListCell() = default;

void UIntListCell::SetValue(int value)
{
    UListCell::SetText(nullptr);
    mValue = value;
    mHasValue = true;
    char text[128];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text) - 1, value);
    if (written.ec != std::errc())
    {
        UException::Assert("n < 128", "", "UListView", __LINE__);
        return;
    }
    *written.ptr = '\0';
    UListCell::SetText(text);
}

void UIntListCell::SetText(const char* text)
{
    if (text == nullptr)
    {
        UListCell::SetText(nullptr);
        return;
    }
    // Leading digits as a number: a value beyond the 32-bit range is cut at
    // its limit rather than wrapped.
    const long long parsed = std::strtoll(text, nullptr, 10);
    const long long clamped = parsed > INT32_MAX ? INT32_MAX : (parsed < INT32_MIN ? INT32_MIN : parsed);
    SetValue(static_cast<int>(clamped));
}

bool UIntListCell::LessThan(UListCell* other)
{
    // A sort compares cells of one class most of the time: the exact class
    // is told apart by its type alone, a search of the hierarchy only for
    // other classes.
    if (other == nullptr)
        return false;
    auto* number = typeid(*other) == typeid(UIntListCell) ? static_cast<UIntListCell*>(other)
                                                          : dynamic_cast<UIntListCell*>(other);
    if (number == nullptr || !number->mHasValue)
        return false;
    return !mHasValue || mValue < number->mValue;
}
