#pragma once

#include "UUiQueue.h"
#include "ZufGuiExport.h"

// Receives every UI event that the UI centre takes from the platform's
// input queue, so that a program can keep a readable trail of what the user
// did. The toolkit installs none itself.
class ZUF_GUI_EXPORT UUiLog
{
public:
    UUiLog();
    virtual ~UUiLog();

    virtual void Log(const UStandardUi& ui) = 0;

    UUiLog(const UUiLog&) = delete;
    UUiLog& operator=(const UUiLog&) = delete;
};
