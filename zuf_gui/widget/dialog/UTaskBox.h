#pragma once

#include "ZufGuiExport.h"

// The home of the prompts handed to the main task; the work itself is in
// the task messages (UTaskConfirmMsg and its siblings), so it holds
// nothing.
class ZUF_GUI_EXPORT UTaskBox
{
public:
    UTaskBox();
    ~UTaskBox();
};
