/*
 * Gives a cell the touch-panel font, colours and transparent background. DressTouchCell is static
 * and takes the base type, so calendar cells of other classes can be dressed alike.
 */
#include "UTouchPadCalendarBlock.h"

UTouchPadCalendarBlock::UTouchPadCalendarBlock(UObject* parent, int id, short x, short y, short width, short height,
                                               BlockKind kind)
    : UCalendarBlock(parent, id, x, y, width, height, kind)
{
    DressTouchCell(this);
}

UTouchPadCalendarBlock::~UTouchPadCalendarBlock() = default;

void UTouchPadCalendarBlock::DressTouchCell(UCalendarBlock* cell)
{
    if (cell == nullptr)
        return;
    cell->SetColorRolePrefix("TPCALENDAR_");
    cell->SetTextFont("TPCalendar");
    cell->SetTransparentToParent(true);
}
