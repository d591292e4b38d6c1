/*
 * Gives an ordinary item its starting place at the origin and the standard 202 by 146 size.
 */
#include "UTouchMeasItem.h"

UTouchMeasItem::UTouchMeasItem(int32_t measId) : UTouchMeasItemBase(measId) { SetPosition(0, 0, kWidth, kHeight); }

UTouchMeasItem::~UTouchMeasItem() = default;
