#pragma once

#include "UProgressWithTimeDlg.h"
#include "ZufGuiExport.h"

// The timed progress dialog that the user may cancel.
class ZUF_GUI_EXPORT UProgressWithTimeAndCancelButtonDlg : public UProgressWithTimeDlg
{
public:
    UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y, const char* text,
                                        const char* title);
    UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y, const char* title);
    ~UProgressWithTimeAndCancelButtonDlg() override;

    bool IsCancelled() const { return m_bCancelled; }
    void SetCancelled(bool cancelled) { m_bCancelled = cancelled; }

private:
    bool m_bCancelled;
};
