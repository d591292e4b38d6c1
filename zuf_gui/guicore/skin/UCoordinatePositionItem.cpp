/*
 * Stores the name and position text as given; nothing is parsed or checked here.
 */
#include "UCoordinatePositionItem.h"

UCoordinatePositionItem::UCoordinatePositionItem(const UString& name, const UString& position, bool standardSeat)
    : mName(name), mPosition(position), mStandardSeat(standardSeat)
{
}
