#include "UTimeEditCtrl.h"

UTimeEditCtrl::UTimeEditCtrl(UObject* parent, int id, short x, short y, short width, short height, int timeFormat,
                             bool withButtons)
    : UPanelCtrl(parent, id, x, y, width, height), mTimeFormat(timeFormat), mWithButtons(withButtons)
{
}

UTimeEditCtrl::~UTimeEditCtrl() = default;
