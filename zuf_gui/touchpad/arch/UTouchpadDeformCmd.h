#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

// Reshapes one control into the place of another. The application's
// subclass does the work; the kind lets factories and applications tell
// the commands apart.
class ZUF_GUI_EXPORT UTouchpadDeformCmd : public UTouchpadEditCommand
{
public:
    UTouchpadDeformCmd() = default;
    UTouchpadDeformCmd(const UTouchpadDeformCmd& other) = default;
    UTouchpadDeformCmd& operator=(const UTouchpadDeformCmd& other) = default;
    ~UTouchpadDeformCmd() override;
};
