#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadToolButton.h"

// The result-window setup button of the measurement tool strip; the page
// widget acts on its press.
class GAUGEWORK_EXPORT UTouchMeasRstWinCustomButton : public UTouchPadToolButton
{
public:
    UTouchMeasRstWinCustomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchMeasRstWinCustomButton() override;
};
