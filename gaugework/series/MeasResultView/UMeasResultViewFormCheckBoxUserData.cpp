/*
 * Handles a click on a table's check box: a row's box goes to the listener, the header's box is
 * spread over the rows.
 */
#include "UMeasResultViewFormCheckBoxUserData.h"

#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UMeasResultViewFormControl.h"
#include "UMeasResultViewGraphCell.h"
#include "UMeasResultViewMsgListen.h"

bool UMeasResultViewFormCheckBoxUserData::OnChildMessage(UChildMessage* p_mail)
{
    if (m_pControl == nullptr || p_mail == nullptr)
        return false;
    const bool b_state = p_mail->WParam != 0;
    if (!m_bHeader)
    {
        m_pControl->GetListener()->OnCheckChanged(m_pRowData, b_state);
        return true;
    }
    // The master box: every row whose box differs follows it, and each
    // change is reported as if that row's box had been clicked.
    const std::vector<UMeasResultViewGraphCell*> vec_cells = m_pControl->GetCheckBoxCells();
    // The control lists row boxes only, so the master box never calls itself. Boxes already in the
    // wanted state are passed over and send no report.
    for (UMeasResultViewGraphCell* p_cell : vec_cells)
    {
        auto* p_box = dynamic_cast<UCheckBox*>(p_cell->m_pWidget);
        if (p_box == nullptr || p_box->GetChecked() == b_state)
            continue;
        p_box->SetChecked(b_state);
        UChildMessage mail{};
        mail.ChildId = p_box->GetId();
        mail.Message = UMeasResultViewFormControl::s_nMailCheckClicked;
        mail.WParam = p_mail->WParam;
        // The control finds the cell by this pointer, then calls this method again on that row's
        // data, which reports to the listener.
        mail.LParam = reinterpret_cast<long long>(p_box);
        m_pControl->OnChildMessage(&mail);
    }
    return true;
}
