#pragma once

#include "UProgressDlg.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The progress dialog that tells how long the rest of the work will take,
// judged from the time taken so far. It always has its text label, which
// shows the remaining time.
class ZUF_GUI_EXPORT UProgressWithTimeDlg : public UProgressDlg
{
public:
    UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* text, const char* title);
    UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* title);
    // Only the progress dialog part needs freeing.
    ~UProgressWithTimeDlg() override;

    // Before moving on, the text label shows the time left at the pace so
    // far (unchanged while at 0 %).
    void Step(long n) override;
    void SetStepValue(long n) override;

    // Wall-clock seconds at construction.
    int32_t GetStartTime() const { return m_nStartTime; }

private:
    void InitTimeDlg();
    void ShowRemainingTime();
    // Seconds of the installed wall clock (USystemClock); 0 when it cannot
    // be read.
    static int32_t WallSeconds();

    int32_t m_nStartTime;
};
