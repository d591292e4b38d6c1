#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

// Adds a control, built from a description, to an empty place. The application's
// subclass does the work; the kind lets factories and applications tell
// the commands apart.
class ZUF_GUI_EXPORT UTouchpadAddCmd : public UTouchpadEditCommand
{
public:
    UTouchpadAddCmd() = default;
    UTouchpadAddCmd(const UTouchpadAddCmd& other) = default;
    UTouchpadAddCmd& operator=(const UTouchpadAddCmd& other) = default;
    ~UTouchpadAddCmd() override;
};
