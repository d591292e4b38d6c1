/*
 * Fills one result item and copies its caption into the item's fixed buffer.
 */
#include "UAutoCalcDataItemDef.h"

#include <cstring>

// At most 255 characters are copied into the zeroed buffer, so the last byte stays the terminator;
// a null caption leaves it empty.
UAutoCalcDataItemDef::UAutoCalcDataItemDef(int32_t n_id, float f_value, int32_t n_status, bool b_shown,
                                           int32_t n_unit, const char* sz_caption)
    : nItemId(n_id), fValue(f_value), nStatus(n_status), bShown(b_shown), nUnit(n_unit)
{
    // Longer captions are cut, never overrun.
    if (sz_caption != nullptr)
        std::strncpy(szCaption, sz_caption, s_nCaptionSize - 1);
}
