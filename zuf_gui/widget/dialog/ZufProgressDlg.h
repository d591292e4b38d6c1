#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <memory>

class UProgressDlg;

// Shows a progress dialog and advances it in chunks of at least one
// hundredth of the total, which keeps its synchronous repaints few. Copies
// drive the same dialog; it goes when the last of them goes.
class ZUF_GUI_EXPORT ZufProgressDlg
{
public:
    ZufProgressDlg(const char* text, int totalSteps, const char* title, bool withTime);
    ZufProgressDlg(const ZufProgressDlg& other);
    ZufProgressDlg& operator=(const ZufProgressDlg& other);
    virtual ~ZufProgressDlg();

    void Step(int n);
    void SetTotalSteps(long n);
    UProgressDlg* GetDialog() const { return m_pDialog.get(); }
    int GetTotalSteps() const { return m_nTotalSteps; }
    int GetAccumulatedSteps() const { return m_nAccumulatedSteps; }

protected:
    // Gathers n; 0 while below one hundredth of the total, else the amount
    // gathered (and starts gathering again).
    int RealStep(int n);

private:
    std::shared_ptr<UProgressDlg> m_pDialog;
    int32_t m_nTotalSteps;
    int32_t m_nAccumulatedSteps;
};
