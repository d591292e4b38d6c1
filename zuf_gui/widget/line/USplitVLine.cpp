#include "USplitVLine.h"

USplitVLine::USplitVLine(UObject* parent, int id, short x, short y, short width, short height)
    : USplitLine(parent, id, x, y, width, height)
{
}
