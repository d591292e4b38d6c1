/*
 * The default load yields an empty rectangle at the hot point, until a derived class overrides it.
 */
#include "UCursorStrategy.h"

#include "UPoint.h"

URect UCursorStrategy::LoadCursorData(const UPoint& hotPoint)
{
    return URect(hotPoint.GetX(), hotPoint.GetY(), hotPoint.GetX(), hotPoint.GetY());
}

URect UCursorStrategy::LoadCursor(const UPoint& hotPoint, bool flag)
{
    (void)flag;
    return LoadCursorData(hotPoint);
}
