#pragma once

#include "UTaskMessage.h"
#include "ZufGuiExport.h"

// A confirmation box handed to the main task. The texts are the prompter's
// (not copied): they stay valid while it waits for the answer.
class ZUF_GUI_EXPORT UTaskConfirmMsg : public UTaskMessage
{
public:
    UTaskConfirmMsg(const char* text, const char* title, const char* okCaption, const char* cancelCaption);
    ~UTaskConfirmMsg() override;

    // Shows the box (UZufBox::Confirm) and keeps the answer.
    void operator()() override;
    bool GetResult() const { return m_bResult; }

private:
    const char* m_pText;
    const char* m_pTitle;
    const char* m_pOKCaption;
    const char* m_pCancelCaption;
    bool m_bResult = false;
};
