#pragma once

#include "UShellCommand.h"
#include "ZufGuiExport.h"

// The answer to a line that names no registered command.
class ZUF_GUI_EXPORT UInvalidCommand : public UShellCommand
{
public:
    static constexpr const char* kAnswer = "Invalid command.";

    const char* Execute() override;
};
