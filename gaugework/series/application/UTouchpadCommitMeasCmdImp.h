#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadCommitCmd.h"

// Saves the edited measurement page (the edit data's commit).
class GAUGEWORK_EXPORT UTouchpadCommitMeasCmdImp : public UTouchpadCommitCmd
{
public:
    UTouchpadCommitMeasCmdImp() = default;
    ~UTouchpadCommitMeasCmdImp() override;

    void Do() override;
};
