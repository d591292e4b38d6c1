#include "UCalendar.h"

UCalendar::UCalendar(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UCalendar::~UCalendar() = default;
