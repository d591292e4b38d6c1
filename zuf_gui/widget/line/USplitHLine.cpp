#include "USplitHLine.h"

USplitHLine::USplitHLine(UObject* parent, int id, short x, short y, short width, short height)
    : USplitLine(parent, id, x, y, width, height)
{
}
