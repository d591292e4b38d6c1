#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadAddCmd.h"

#include <string>

class UWidgetInfo;

// Adds the measurement of an add-panel button to the study of a button.
class GAUGEWORK_EXPORT UTouchpadAddMeasCmdImp : public UTouchpadAddCmd
{
public:
    // Keeps a clone of the info (may be null).
    UTouchpadAddMeasCmdImp(UWidgetInfo* info, const char* study_button_id);
    ~UTouchpadAddMeasCmdImp() override;
    UTouchpadAddMeasCmdImp(const UTouchpadAddMeasCmdImp&) = delete;
    UTouchpadAddMeasCmdImp& operator=(const UTouchpadAddMeasCmdImp&) = delete;

    void Do() override;
    // 0 when the item was added, 1 otherwise.
    EDITERRCODE GetDoResult() override;

    const std::string& GetItemButtonId() const { return m_strItemButtonId; }
    const std::string& GetStudyButtonId() const { return m_strStudyButtonId; }

private:
    std::string m_strItemButtonId;
    std::string m_strStudyButtonId;
    UWidgetInfo* m_pInfo;
    bool m_bDone = false;
};
