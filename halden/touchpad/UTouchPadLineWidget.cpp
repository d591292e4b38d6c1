/*
 * Takes its background colour once, in the constructor, from the layout key TouchPadLineColor and
 * leaves the rest to UColorChangableWidget.
 */
#include "UTouchPadLineWidget.h"

#include "HaldenLayoutKey.h"

UTouchPadLineWidget::UTouchPadLineWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UColorChangableWidget(parent, id, x, y, width, height)
{
    SetBgColor(static_cast<unsigned>(haldenlayout::KeyValue("TouchPadLineColor")));
}

UTouchPadLineWidget::~UTouchPadLineWidget() = default;
