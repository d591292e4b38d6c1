#pragma once

#include "UTaskMessage.h"
#include "ZufGuiExport.h"

// An error box handed to the main task; the text is the prompter's (not
// copied).
class ZUF_GUI_EXPORT UTaskErrorMsg : public UTaskMessage
{
public:
    explicit UTaskErrorMsg(const char* text);
    ~UTaskErrorMsg() override;

    // Shows the box (UZufBox::Error).
    void operator()() override;

private:
    const char* m_pText;
};
