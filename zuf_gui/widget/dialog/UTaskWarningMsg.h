#pragma once

#include "UTaskMessage.h"
#include "ZufGuiExport.h"

// A warning box handed to the main task; the text is the prompter's (not
// copied).
class ZUF_GUI_EXPORT UTaskWarningMsg : public UTaskMessage
{
public:
    explicit UTaskWarningMsg(const char* text);
    ~UTaskWarningMsg() override;

    // Shows the box (UZufBox::Warning).
    void operator()() override;

private:
    const char* m_pText;
};
