#include "UProgressWithTimeAndCancelButtonDlg.h"

UProgressWithTimeAndCancelButtonDlg::UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y,
                                                                         const char* text, const char* title)
    : UProgressWithTimeDlg(parent, id, x, y, text, title), m_bCancelled(false)
{
}

UProgressWithTimeAndCancelButtonDlg::UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y,
                                                                         const char* title)
    : UProgressWithTimeDlg(parent, id, x, y, title), m_bCancelled(false)
{
}

UProgressWithTimeAndCancelButtonDlg::~UProgressWithTimeAndCancelButtonDlg() = default;
