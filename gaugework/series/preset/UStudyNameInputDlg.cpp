#include "UStudyNameInputDlg.h"

#include "UEditText.h"
#include "UMeasStudyPropertyDlg.h"

UStudyNameInputDlg::UStudyNameInputDlg(UObject* p_parent, short n_x, short n_y)
    : UInputDlg(p_parent, 0, n_x, n_y, false, nullptr)
{
}

UStudyNameInputDlg::~UStudyNameInputDlg() = default;

void UStudyNameInputDlg::OnOK()
{
    if (const char* sz_refusal = UMeasStudyPropertyDlg::CheckNewName(GetString(), m_pNames))
    {
        UMeasStudyPropertyDlg::ShowRefusal(sz_refusal);
        if (GetEdit() != nullptr)
            GetEdit()->RequestToBeFocus();
        return;
    }
    UBaseDialog::OnOK();
}
