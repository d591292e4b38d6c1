#pragma once

#include "ZufGuiExport.h"

class UWaitingDlg;

// Shows a waiting notice sized to its text, centred on the screen, for as
// long as it lives.
class ZUF_GUI_EXPORT ZufWaitingDlg
{
public:
    ZufWaitingDlg(const char* text, const char* title);
    // Hides the notice, repaints where it stood and frees it.
    virtual ~ZufWaitingDlg();
    ZufWaitingDlg(const ZufWaitingDlg&) = delete;
    ZufWaitingDlg& operator=(const ZufWaitingDlg&) = delete;

    UWaitingDlg* GetDialog() const { return m_pDialog; }

private:
    UWaitingDlg* m_pDialog;
};
