#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

#include <functional>

// The interrupt behind a screen saver view or a reveal strategy: its
// Response calls the owner's timer handler on the main task.
class ZUF_GUI_EXPORT UTimerAssist : public UInterrupt
{
public:
    explicit UTimerAssist(std::function<void()> onTimer, const char* name = "UTimerAssist");
    ~UTimerAssist() override;

    void Response() override;

private:
    std::function<void()> m_OnTimer;
};
