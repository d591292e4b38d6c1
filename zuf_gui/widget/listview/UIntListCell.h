#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A list cell that holds an integer, shows it in decimal and sorts by it;
// cells never given a value sort first.
class ZUF_GUI_EXPORT UIntListCell : public UListCell
{
public:
    explicit UIntListCell(UListItem* row);
    UIntListCell(const UIntListCell& other) = default;
    UIntListCell& operator=(const UIntListCell& other) = default;
    UIntListCell(UIntListCell&& other) = default;
    UIntListCell& operator=(UIntListCell&& other) = default;
    ~UIntListCell() override;

    // A text is read as a number (its leading digits); null empties the
    // text and keeps the value.
    void SetText(const char* text) override;
    bool LessThan(UListCell* other) override;

    int32_t GetValue() const { return mValue; }
    bool HasValue() const { return mHasValue; }
    void SetValue(int value);

private:
    int32_t mValue = 0;
    bool mHasValue = false;
};
