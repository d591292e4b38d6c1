#include "UTimeEditCtrl.h"

#include "UException.h"

namespace
{
// 0: a 24-hour clock; 1 to 4: 12-hour clocks with the AM/PM field before
// or after the time.
int TimeEditFormat(int format)
{
    const bool known = format >= 0 && format <= 4;
    ZUF_ASSERT(known);
    return known ? format : 0;
}
} // namespace

UTimeEditCtrl::UTimeEditCtrl(UObject* parent, int id, short x, short y, short width, short height, int timeFormat,
                             bool withButtons)
    : UPanelCtrl(parent, id, x, y, width, height), mTimeFormat(TimeEditFormat(timeFormat)), mWithButtons(withButtons)
{
}

UTimeEditCtrl::~UTimeEditCtrl() = default;
