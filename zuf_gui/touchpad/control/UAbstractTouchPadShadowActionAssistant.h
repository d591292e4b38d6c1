#pragma once

#include "ZufGuiExport.h"

class UCascadingShadowData;

// What the current application gives the touch-panel shadow: the data its
// panels are built from. The touch-panel library installs one in the
// shadow action manager.
class ZUF_GUI_EXPORT UAbstractTouchPadShadowActionAssistant
{
public:
    UAbstractTouchPadShadowActionAssistant() = default;
    UAbstractTouchPadShadowActionAssistant(const UAbstractTouchPadShadowActionAssistant&) = default;
    UAbstractTouchPadShadowActionAssistant& operator=(const UAbstractTouchPadShadowActionAssistant&) = default;
    virtual ~UAbstractTouchPadShadowActionAssistant();

    // The current data of the shadow's panels; the assistant keeps it.
    virtual UCascadingShadowData* GetShadowData() = 0;
    virtual UAbstractTouchPadShadowActionAssistant* Clone() const = 0;
};
