#pragma once

#include "BriskBaseExport.h"

class UAppFieldDef;
class UExamMode2Probe;
class UExamModeDef;

// The host's filter of the exam-mode service's model, registered in the
// preset configuration (which owns it). Each check answers true to remove
// the item from the model.
class BRISK_BASE_EXPORT UExamModeFilter
{
public:
    virtual ~UExamModeFilter();

    // Called each time before the service filters its model.
    virtual void PrepareFilter() = 0;
    virtual bool FilterExamModeProbe(const UExamMode2Probe& link) = 0;
    virtual bool FilterExamMode(const UExamModeDef& exam_mode) = 0;
    virtual bool FilterAppField(const UAppFieldDef& app_field) = 0;
    // Called when a check leaves no exam mode in use; the service then
    // checks its model once more.
    virtual void OnNoExamModeLeft() = 0;
};
