/*
 * Supplies the host interface's destructor and a default that reports scene support.
 */
#include "UPresetInterface.h"

UPresetInterface::~UPresetInterface() = default;

bool UPresetInterface::IsSupportScene()
{
    return true;
}
