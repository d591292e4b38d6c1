#include "UTouchMeasRstWinCustomButton.h"

UTouchMeasRstWinCustomButton::UTouchMeasRstWinCustomButton(UObject* parent, int id, int x, int y, int width,
                                                           int height)
    : UTouchPadToolButton(parent, id, x, y, width, height)
{
}

UTouchMeasRstWinCustomButton::~UTouchMeasRstWinCustomButton() = default;
