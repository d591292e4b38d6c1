#pragma once

#include "UFormatEditText.h"
#include "ZufGuiExport.h"

// A duration in weeks and days, such as a gestational age: a week number
// (0 to 52), the letter "w", a day number (0 to 6) and the letter "d".
class ZUF_GUI_EXPORT UWeekDayEditText : public UFormatEditText
{
public:
    UWeekDayEditText(UObject* parent, int id, short x, short y, short width, short height);

    // The number in the field; -1 when a byte is not a digit, 0 when empty.
    int GetWeek() const;
    int GetDay() const;

private:
    int FieldNumber(short index) const;
};
