#pragma once

#include "UTaskMessage.h"
#include "ZufGuiExport.h"

// A three-button box handed to the main task; the texts are the
// prompter's (not copied).
class ZUF_GUI_EXPORT UTaskConfirmExMsg : public UTaskMessage
{
public:
    UTaskConfirmExMsg(const char* text, const char* title, const char* yesCaption, const char* noCaption,
                      const char* cancelCaption);
    ~UTaskConfirmExMsg() override;

    // Shows the box (UZufBox::ConfirmEx) and keeps its 1, -1 or 0.
    void operator()() override;
    int GetResult() const { return m_nResult; }

private:
    const char* m_pText;
    const char* m_pTitle;
    const char* m_pYesCaption;
    const char* m_pNoCaption;
    const char* m_pCancelCaption;
    int m_nResult = 0;
};
