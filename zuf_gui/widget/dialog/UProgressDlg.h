#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

class UProgressCtrl;

// A dialog with a progress bar that the main thread advances while it
// works; it repaints at once on every change.
class ZUF_GUI_EXPORT UProgressDlg : public UBaseDialog
{
public:
    UProgressDlg(UObject* parent, int id, short x, short y, const char* text, const char* title);
    UProgressDlg(UObject* parent, int id, short x, short y, const char* title);
    ~UProgressDlg() override;

    // Starts over with n steps.
    void SetTotalSteps(long n);
    virtual void Step(long n);
    virtual void SetStepValue(long n);
    UProgressCtrl* GetProgressCtrl() const { return m_pProgress; }
    const char* GetText() const { return m_Text.CStr(); }

private:
    void InitProgressDlg(const char* text, const char* title);

    UProgressCtrl* m_pProgress;
    UString m_Text;
};
