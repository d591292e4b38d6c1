#pragma once

#include "UTreeCell.h"

#include <cstdint>

// A cell holding a date and time; it shows the text it was made with and sorts by
// its fields, the first one first.
class ZUF_GUI_EXPORT UFullTimeTreeCell : public UTreeCell
{
public:
    UFullTimeTreeCell(UTreeNode* node, const char* text, uint8_t year, uint8_t month, uint8_t day, uint8_t hour,
                      uint8_t minute, uint8_t second);

    // True when this cell's fields are later than the other's.
    bool Complare(UTreeCell* other) override;
    void SetFullTime(uint8_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second);
    uint8_t GetYear() const { return mYear; }
    uint8_t GetMonth() const { return mMonth; }
    uint8_t GetDay() const { return mDay; }
    uint8_t GetHour() const { return mHour; }
    uint8_t GetMinute() const { return mMinute; }
    uint8_t GetSecond() const { return mSecond; }

private:
    uint8_t mYear = 0;
    uint8_t mMonth = 0;
    uint8_t mDay = 0;
    uint8_t mHour = 0;
    uint8_t mMinute = 0;
    uint8_t mSecond = 0;
};
