#pragma once

#include "UTreeCell.h"

#include <cstdint>

// A cell holding a date (year, month, day); it shows the text it was made with and sorts by
// its fields, the first one first.
class ZUF_GUI_EXPORT UDateTreeCell : public UTreeCell
{
public:
    UDateTreeCell(UTreeNode* node, const char* text, uint8_t year, uint8_t month, uint8_t day);

    // True when this cell's fields are later than the other's.
    bool Complare(UTreeCell* other) override;
    void SetDate(uint8_t year, uint8_t month, uint8_t day);
    uint8_t GetYear() const { return mYear; }
    uint8_t GetMonth() const { return mMonth; }
    uint8_t GetDay() const { return mDay; }

private:
    uint8_t mYear = 0;
    uint8_t mMonth = 0;
    uint8_t mDay = 0;
};
