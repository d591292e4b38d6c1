#include "ZufWaitingDlg.h"

#include "RudevUrudev.h"
#include "UMessageBoxLayout.h"
#include "UMessageBoxSizeAdaptor.h"
#include "UWaitingDlg.h"

ZufWaitingDlg::ZufWaitingDlg(const char* text, const char* title)
{
    const URect rect = UMessageBoxSizeAdaptor::Adaptive(text, RudevUrudev::GetSystemFont(), false);
    m_pDialog = new UWaitingDlg(UMessageBoxLayout::Parent(), -3, static_cast<short>(rect.Left()), static_cast<short>(rect.Top()),
                                static_cast<short>(rect.Width()), static_cast<short>(rect.Height()));
    m_pDialog->SetTitle(title);
    m_pDialog->SetLabel(text);
    m_pDialog->Show();
    m_pDialog->Update();
}

ZufWaitingDlg::~ZufWaitingDlg()
{
    m_pDialog->Hide();
    m_pDialog->Update();
    delete m_pDialog;
}
