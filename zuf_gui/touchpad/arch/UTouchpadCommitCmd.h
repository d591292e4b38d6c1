#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

// Saves the edited pages as the preset of the mode. The application's
// subclass does the work; the kind lets factories and applications tell
// the commands apart.
class ZUF_GUI_EXPORT UTouchpadCommitCmd : public UTouchpadEditCommand
{
public:
    UTouchpadCommitCmd() = default;
    UTouchpadCommitCmd(const UTouchpadCommitCmd& other) = default;
    UTouchpadCommitCmd& operator=(const UTouchpadCommitCmd& other) = default;
    ~UTouchpadCommitCmd() override;
};
