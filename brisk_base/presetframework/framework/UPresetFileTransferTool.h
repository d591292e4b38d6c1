#pragma once

#include "UPresetTransferTool.h"

// Moves one file of a preset operation: copies the source file onto the
// destination or deletes the destination.
class BRISK_BASE_EXPORT UPresetFileTransferTool : public UPresetTransferTool
{
public:
    UPresetFileTransferTool(std::string str_src, std::string str_dst);
    ~UPresetFileTransferTool() override;

    // True without doing anything when the paths are equal, either is empty
    // or the source file is missing; otherwise makes the destination's
    // folders and copies the file over whatever is there.
    bool CopyFile();
    // False for an empty destination path; true when the file is missing.
    bool DeleteFile();
};
