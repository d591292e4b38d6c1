#pragma once

#include "UTouchpadEditCommand.h"
#include "ZufGuiExport.h"

#include <string>

// Moves a control of a page in front of another. The application's
// subclass does the work and names the control the insertion made.
class ZUF_GUI_EXPORT UTouchpadInsertCmd : public UTouchpadEditCommand
{
public:
    UTouchpadInsertCmd() = default;
    UTouchpadInsertCmd(const UTouchpadInsertCmd& other) = default;
    UTouchpadInsertCmd& operator=(const UTouchpadInsertCmd& other) = default;
    ~UTouchpadInsertCmd() override;

    // Empty unless the insertion made a control.
    virtual std::string GetNewId();
};
