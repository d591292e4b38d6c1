#pragma once

#include "UTaskMessage.h"
#include "ZufGuiExport.h"

// A message box handed to the main task; the texts are the prompter's
// (not copied).
class ZUF_GUI_EXPORT UTaskMessageMsg : public UTaskMessage
{
public:
    UTaskMessageMsg(const char* text, const char* title);
    ~UTaskMessageMsg() override;

    // Shows the box (UZufBox::Message).
    void operator()() override;

private:
    const char* m_pText;
    const char* m_pTitle;
};
