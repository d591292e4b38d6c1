#include "UPresetFileStrategy.h"

#include "UException.h"
#include "UPresetFileTransferTool.h"

namespace
{
UPresetFileTransferTool* AsFileTool(UPresetTransferTool* p_tool)
{
    auto* p_file_tool = dynamic_cast<UPresetFileTransferTool*>(p_tool);
    ZUF_ASSERT_MSG(p_tool == nullptr || p_file_tool != nullptr, "a file strategy was given a database tool");
    return p_file_tool;
}
} // namespace

bool UPresetFileTransferStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef*)
{
    UPresetFileTransferTool* p_file_tool = AsFileTool(p_tool);
    return p_file_tool != nullptr ? p_file_tool->CopyFile() : p_tool == nullptr;
}

bool UPresetFileDeleteStrategy::TransferData(UPresetTransferTool* p_tool, UPresetTableDef*)
{
    UPresetFileTransferTool* p_file_tool = AsFileTool(p_tool);
    return p_file_tool != nullptr ? p_file_tool->DeleteFile() : p_tool == nullptr;
}
