#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

// Exchanges the places of two controls of a page. The application's
// subclass does the work; the kind lets factories and applications tell
// the commands apart.
class ZUF_GUI_EXPORT UTouchpadSwitchCmd : public UTouchpadEditCommand
{
public:
    UTouchpadSwitchCmd() = default;
    UTouchpadSwitchCmd(const UTouchpadSwitchCmd& other) = default;
    UTouchpadSwitchCmd& operator=(const UTouchpadSwitchCmd& other) = default;
    ~UTouchpadSwitchCmd() override;
};
