#pragma once

#include "UPresetTransferStrategy.h"

// The file strategies: the table definition is not looked at, and a null
// tool is nothing to do (true).

// Copies the tool's source file onto its destination.
class BRISK_BASE_EXPORT UPresetFileTransferStrategy : public UPresetTransferStrategy
{
public:
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;
};

// Deletes the tool's destination file.
class BRISK_BASE_EXPORT UPresetFileDeleteStrategy : public UPresetTransferStrategy
{
public:
    bool TransferData(UPresetTransferTool* p_tool, UPresetTableDef* p_table) override;
};
