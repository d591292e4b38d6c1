#pragma once

#include "UProgressDlg.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The progress dialog that remembers when it started.
class ZUF_GUI_EXPORT UProgressWithTimeDlg : public UProgressDlg
{
public:
    UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* text, const char* title);
    UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* title);
    // Only the progress dialog part needs freeing.
    ~UProgressWithTimeDlg() override;

    // Wall-clock seconds at construction.
    int32_t GetStartTime() const { return m_nStartTime; }

private:
    int32_t m_nStartTime;
};
