#pragma once

#include "BriskBaseExport.h"

// The exam-mode filter that the host registers in the preset configuration
// for the exam-mode service; the preset framework only keeps and deletes
// it. Its checks come with the exam-mode service.
class BRISK_BASE_EXPORT UExamModeFilter
{
public:
    virtual ~UExamModeFilter();
};
