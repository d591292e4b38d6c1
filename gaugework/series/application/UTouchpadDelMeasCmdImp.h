#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadDelCmd.h"

#include <string>

// Deletes a measurement item, leaving a blank place.
class GAUGEWORK_EXPORT UTouchpadDelMeasCmdImp : public UTouchpadDelCmd
{
public:
    explicit UTouchpadDelMeasCmdImp(const char* id);
    ~UTouchpadDelMeasCmdImp() override;

    void Do() override;
    // 0 when the item was deleted, 1 otherwise.
    EDITERRCODE GetDoResult() override;

private:
    std::string m_strId;
    bool m_bDone = false;
};
