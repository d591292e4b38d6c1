#pragma once

#include "ZufGuiExport.h"

class UShellCommand;

// Turns one line of the shell into a command: the first word names the
// command, the rest of the line after the white space that follows it is
// handed to the command's creator.
class ZUF_GUI_EXPORT UCommandBuilder
{
public:
    UCommandBuilder() = delete;

    // A new command the caller owns, never null: a line without a word, an
    // unknown name or a creator that makes nothing give an invalid command.
    static UShellCommand* Parse(const char* line);
};
