/*
 * Gives a first-level dialog title the touch-panel title image and otherwise keeps the base
 * behaviour.
 */
#include "UTouchPadBlockTitle.h"

UTouchPadBlockTitle::UTouchPadBlockTitle(UObject* parent, int id, short x, short y, short width, short height)
    : UDialogFirstLevelTitle(parent, id, x, y, width, height)
{
    SetPasteImgName("TouchPanel_Title", STATE_MAX);
}

UTouchPadBlockTitle::~UTouchPadBlockTitle() = default;
