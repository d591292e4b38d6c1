/*
 * Anchors the virtual destructor, so derived tools can be deleted through this base.
 */
#include "UPresetTransferTool.h"

UPresetTransferTool::~UPresetTransferTool() = default;
