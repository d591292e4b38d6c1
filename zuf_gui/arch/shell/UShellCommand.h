#pragma once

#include "ZufGuiExport.h"

// A command made for one line of the shell.
class ZUF_GUI_EXPORT UShellCommand
{
public:
    // Runs the command; the answer stays valid until the command is
    // deleted.
    virtual const char* Execute() = 0;
    virtual ~UShellCommand();
};
