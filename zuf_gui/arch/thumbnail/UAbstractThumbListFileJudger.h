#pragma once

#include "ZufGuiExport.h"

// Tells cine files from single-frame files for the thumbnail lists.
class ZUF_GUI_EXPORT UAbstractThumbListFileJudger
{
public:
    UAbstractThumbListFileJudger() = default;
    UAbstractThumbListFileJudger(const UAbstractThumbListFileJudger&) = delete;
    UAbstractThumbListFileJudger& operator=(const UAbstractThumbListFileJudger&) = delete;
    virtual ~UAbstractThumbListFileJudger() = default;

    virtual bool IsCinFile(const char* file) = 0;
};
