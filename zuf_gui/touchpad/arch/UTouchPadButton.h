#pragma once

#include "UButtonWithPtn.h"
#include "ZufGuiExport.h"

// The button of the touch panel, on which its button kinds build. Here it is
// the pattern button it derives from; the touch-panel behaviour is added
// with the touch-panel controls.
class ZUF_GUI_EXPORT UTouchPadButton : public UButtonWithPtn
{
public:
    UTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadButton() override;
};
