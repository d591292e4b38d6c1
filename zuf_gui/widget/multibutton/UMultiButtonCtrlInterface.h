#pragma once

#include "ZufGuiExport.h"

class UMultiButtonSpec;

// What a host of multi-buttons implements to receive buttons from the
// multi-button manager. A new interface registers itself with the manager
// (when there is one); a dying one takes itself out, so the manager never
// calls a host that is gone. A copy does not register.
class ZUF_GUI_EXPORT UMultiButtonCtrlInterface
{
public:
    UMultiButtonCtrlInterface();
    UMultiButtonCtrlInterface(const UMultiButtonCtrlInterface&);
    UMultiButtonCtrlInterface& operator=(const UMultiButtonCtrlInterface&) { return *this; }
    virtual ~UMultiButtonCtrlInterface();

    // A button for the place at the index; the spec belongs to the caller.
    virtual void AddButton(UMultiButtonSpec* spec, int index) = 0;
    virtual void ClearButtons() = 0;
};
