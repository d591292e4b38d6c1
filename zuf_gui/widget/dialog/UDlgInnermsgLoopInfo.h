#pragma once

#include "UInnerMsgLoopInfo.h"
#include "ZufGuiExport.h"

class UBaseDialog;

// What the message manager's nested loop asks of a modal dialog: its end
// test, its answer to the program quitting, and its message filter.
class ZUF_GUI_EXPORT UDlgInnermsgLoopInfo : public UInnerMsgLoopInfo
{
public:
    explicit UDlgInnermsgLoopInfo(UBaseDialog* dialog) : m_pDialog(dialog) {}
    ~UDlgInnermsgLoopInfo() override;

    bool ExitMsgLoop() override;
    void OnQuitMsgLoop() override;
    bool FilterMessage(UMessage* msg) override;
    UBaseDialog* GetDialog() const { return m_pDialog; }

private:
    UBaseDialog* m_pDialog;
};
