#pragma once

#include "UBaseDialog.h"
#include "UString.h"
#include "ZufGuiExport.h"

class ULabel;
class UProgressCtrl;

// A dialog with a progress bar and a percentage that the main thread
// advances while it works; it repaints at once on every change. A text,
// when given, stands above the bar.
class ZUF_GUI_EXPORT UProgressDlg : public UBaseDialog
{
public:
    UProgressDlg(UObject* parent, int id, short x, short y, const char* text, const char* title);
    UProgressDlg(UObject* parent, int id, short x, short y, const char* title);
    ~UProgressDlg() override;

    // Starts over with n steps at 0 %.
    void SetTotalSteps(long n);
    virtual void Step(long n);
    virtual void SetStepValue(long n);
    UProgressCtrl* GetProgressCtrl() const { return m_pProgress; }
    ULabel* GetPercentLabel() const { return m_pPercent; }
    // Null without a text (the timed variants always have one).
    ULabel* GetTextLabel() const { return m_pText; }

protected:
    // The timed variants write the remaining time into the text label even
    // when they were built without a text: an empty one is made below the
    // percent label when there is none.
    ULabel* EnsureTextLabel();

private:
    void InitProgressDlg(const char* text, const char* title);
    // Shows the bar's percentage and repaints at once.
    void ShowPercent();

    UProgressCtrl* m_pProgress;
    ULabel* m_pPercent;
    ULabel* m_pText;
};
