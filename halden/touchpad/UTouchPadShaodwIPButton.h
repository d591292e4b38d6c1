#pragma once

#include "HaldenExport.h"
#include "UTouchPadIPButton.h"

// The imaging-preset button of the mirrored (shadow) panel: its own
// images, fonts, title place and caption offsets.
class HALDEN_EXPORT UTouchPadShaodwIPButton : public UTouchPadIPButton
{
public:
    UTouchPadShaodwIPButton(UObject* parent, int id, int x, int y, int width, int height);
};
