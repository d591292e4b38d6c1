#pragma once

#include "ZufGuiExport.h"

// Function-id lists the host application hands to the dialogs: the
// functions a modal dialog lets through, and two lists of functions that
// switch away from a dialog. The arrays stay the host's: the record keeps
// the pointers only, and copies of the record share them.
class ZUF_GUI_EXPORT ZufSystemInfo
{
public:
    ZufSystemInfo();
    ZufSystemInfo(const ZufSystemInfo& other) = default;
    ZufSystemInfo& operator=(const ZufSystemInfo& other) = default;
    virtual ~ZufSystemInfo();

    int* GetDialogUnmaskedFuncs() const { return m_pDialogUnmaskedFuncs; }
    void SetDialogUnmaskedFuncs(int* funcs) { m_pDialogUnmaskedFuncs = funcs; }
    int GetDialogUnmaskedFuncsNum() const { return m_nDialogUnmaskedFuncsNum; }
    void SetDialogUnmaskedFuncsNum(int count) { m_nDialogUnmaskedFuncsNum = count; }

    // kind true: the first list; false: the second, which modal dialogs
    // hand to the UI centre when they open.
    void SetDialogSwitchFuncs(int* list, int count, bool kind);
    int* GetDialogSwitchFuncs(int& count, bool kind) const;

private:
    int* m_pDialogUnmaskedFuncs;
    int m_nDialogUnmaskedFuncsNum;
    int* m_pSwitchFuncsTrue;
    int m_nSwitchFuncsTrueNum;
    int* m_pSwitchFuncsFalse;
    int m_nSwitchFuncsFalseNum;
};
