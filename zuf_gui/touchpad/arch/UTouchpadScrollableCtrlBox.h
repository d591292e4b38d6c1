#pragma once

#include "UScrollableCtrlBox.h"
#include "ZufGuiExport.h"

// The scrollable box of controls on the touch panel: made with the
// touch-panel control factory, with no current control.
class ZUF_GUI_EXPORT UTouchpadScrollableCtrlBox : public UScrollableCtrlBox
{
public:
    UTouchpadScrollableCtrlBox(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadScrollableCtrlBox() override;

    const char* GetClassName() const override { return "UTouchpadScrollableCtrlBox"; }
};
