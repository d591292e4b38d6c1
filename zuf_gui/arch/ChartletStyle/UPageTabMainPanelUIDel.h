#pragma once

#include "UPageTabUIDel.h"
#include "ZufGuiExport.h"

// A page-tab delegate whose tabs, vertical ones too, have the plain widget
// background (paste image or background colour of their type and state).
class ZUF_GUI_EXPORT UPageTabMainPanelUIDel : public UPageTabUIDel
{
public:
    UPageTabMainPanelUIDel();
    ~UPageTabMainPanelUIDel() override;

    void PaintPageTabBackground(UPageTab* tab) override;
};
