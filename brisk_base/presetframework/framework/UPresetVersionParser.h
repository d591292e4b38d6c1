#pragma once

#include "BriskBaseExport.h"

#include <vector>

class UPresetVersion;

// A reader of the version records of the preset services.
class BRISK_BASE_EXPORT UPresetVersionParser
{
public:
    virtual ~UPresetVersionParser();
    virtual bool Read(std::vector<UPresetVersion>& vec_versions) = 0;
};
