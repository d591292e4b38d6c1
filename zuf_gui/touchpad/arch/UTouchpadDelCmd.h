#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

// Removes a control from a page; it may split a merged one. The application's
// subclass does the work; the kind lets factories and applications tell
// the commands apart.
class ZUF_GUI_EXPORT UTouchpadDelCmd : public UTouchpadEditCommand
{
public:
    UTouchpadDelCmd() = default;
    UTouchpadDelCmd(const UTouchpadDelCmd& other) = default;
    UTouchpadDelCmd& operator=(const UTouchpadDelCmd& other) = default;
    ~UTouchpadDelCmd() override;
};
