#pragma once

#include "HaldenExport.h"
#include "UWidget.h"

// The panel a shadow assistant lays over the mirrored image: the drop-down
// background for all states; child mail goes to its registered handlers
// first.
class HALDEN_EXPORT UTouchPadShadowAbstractPanel : public UWidget
{
public:
    UTouchPadShadowAbstractPanel(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowAbstractPanel() override;

    void HandleChildMessage(UChildMessage* mail) override;
};
