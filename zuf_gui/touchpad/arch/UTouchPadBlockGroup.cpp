/*
 * Builds a widget with focus set up and one group background image, leaving everything else to
 * UWidget.
 */
#include "UTouchPadBlockGroup.h"

UTouchPadBlockGroup::UTouchPadBlockGroup(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    InitFocus();
    SetPasteImgName("Touchpanel_Group_Background", STATE_MAX);
}

UTouchPadBlockGroup::~UTouchPadBlockGroup() = default;
