#pragma once

#include "BriskBaseExport.h"

// The package format behind every preset export and import, registered by
// the host in the preset configuration. Packing, extracting and reading a
// package's header come with the package file.
class BRISK_BASE_EXPORT UPresetPacker
{
public:
    virtual ~UPresetPacker();
};
