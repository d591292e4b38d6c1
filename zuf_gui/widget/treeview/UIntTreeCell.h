#pragma once

#include "UTreeCell.h"

#include <cstdint>

// A cell holding a signed number, shown in decimal and sorted by value.
class ZUF_GUI_EXPORT UIntTreeCell : public UTreeCell
{
public:
    static constexpr int MAX_STR_LEN = 100;

    // An empty text stands for no value (-1); else the text's number.
    UIntTreeCell(UTreeNode* node, const char* text);
    UIntTreeCell(UTreeNode* node, const char* text, int32_t value);

    // True when the other integer cell's value is smaller.
    bool Complare(UTreeCell* other) override;
    int32_t GetValue() const { return mValue; }
    // Sets the value and shows its decimal form.
    void SetValue(int32_t value);

private:
    int32_t mValue = -1;
};
