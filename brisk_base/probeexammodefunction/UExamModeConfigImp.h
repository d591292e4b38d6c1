#pragma once

#include "BriskBaseExport.h"
#include "UExamModeConfigInterface.h"

// The exam-mode side's access to the release matrix.
class BRISK_BASE_EXPORT UExamModeConfigImp : public UExamModeConfigInterface
{
public:
    ~UExamModeConfigImp() override;
    bool GetAllProbeMapExamMode(std::vector<UExamMode2Probe>& vec_links) override;
    bool GetAllExamMode(std::vector<UGUID>& vec_modes) override;
};
