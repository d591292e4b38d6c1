#pragma once

#include "BriskBaseExport.h"
#include "UGUID.h"

#include <vector>

class UExamMode2Probe;

// Access to the exam modes the release matrix lists and to each released
// probe's released exam modes, without depending on the matrix itself.
class BRISK_BASE_EXPORT UExamModeConfigInterface
{
public:
    virtual ~UExamModeConfigInterface();
    // One link per released exam mode of each released probe; true when the
    // vector is not empty afterwards.
    virtual bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& vec_links) = 0;
    // Every exam mode listed under any probe, released or not.
    virtual bool GetAllExamMode(std::vector<UGUID>& vec_modes) = 0;
};
