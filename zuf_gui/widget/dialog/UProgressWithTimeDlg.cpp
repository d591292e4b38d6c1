#include "UProgressWithTimeDlg.h"

#include <ctime>

UProgressWithTimeDlg::UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* text,
                                           const char* title)
    : UProgressDlg(parent, id, x, y, text, title), m_nStartTime(static_cast<int32_t>(std::time(nullptr)))
{
}

UProgressWithTimeDlg::UProgressWithTimeDlg(UObject* parent, int id, short x, short y, const char* title)
    : UProgressDlg(parent, id, x, y, title), m_nStartTime(static_cast<int32_t>(std::time(nullptr)))
{
}

UProgressWithTimeDlg::~UProgressWithTimeDlg() = default;
