#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>

// A button of one exam mode: a tap mails the mode to the parent.
class HALDEN_EXPORT UExamModeButton : public UTouchPadButton
{
public:
    // wParam: the parent's object id; lParam: the exam-mode id.
    static constexpr int MAIL_EXAM_MODE = 0x10010E5;

    UExamModeButton(UObject* parent, int id, int x, int y, int width, int height);

    void MouseLBUp(UMessage* msg) override;
    void SetExamModeId(int id) { m_nExamModeId = id; }
    int GetExamModeId() const { return m_nExamModeId; }

private:
    int32_t m_nExamModeId = 0;
};
