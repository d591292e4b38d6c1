/*
 * Asks for a checklist result as check boxes whose flags are combined into one number, with a
 * position combo for items that have a position parameter. The constructor makes only the buttons;
 * BuildChecklist must follow to add the combo and boxes for the item and ruler type. Toggles keep
 * one exclusive entry in step with the rest, and a chosen position is stored at once. OK composes
 * the value and, when there is a combo, publishes the matching function selection before closing.
 */
#include "UPwChecklistMenuInputDlg.h"

#include "UBaseMeasOpDef.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UCheckListValue.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasQualInfoWrapper.h"

#include <cstdint>

namespace
{
constexpr int kMsgCheckBoxToggled = 0x1002001;

// n_position is written only when the result is true; an unknown item and one without the
// parameter both give false.
bool HasPosition(int32_t n_item_id, int32_t& n_position)
{
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_item_id);
    if (p_op == nullptr || !p_op->HasParameter(UPwChecklistMenuInputDlg::s_nPositionParam))
        return false;
    n_position = p_op->getParameter(UPwChecklistMenuInputDlg::s_nPositionParam);
    return true;
}
} // namespace

UPwChecklistMenuInputDlg::UPwChecklistMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y)
    : UMeasMenuInputDlg(p_parent, n_id, n_x, n_y, s_nWidth, s_nHeight)
{
    SetTitle(Tr("Checklist"));
    CreateOkCancelButtons(s_nWidth, s_nHeight, 130, 45, m_pOkBtn, m_pCancelBtn);
    MoveCursorToItemCenter(m_pOkBtn);
    m_pOkBtn->RequestToBeFocus();
}

UPwChecklistMenuInputDlg::~UPwChecklistMenuInputDlg() = default;

void UPwChecklistMenuInputDlg::BuildChecklist(int32_t n_item_id, int n_ruler_type)
{
    m_nItemId = n_item_id;
    int32_t n_position = -1;
    if (HasPosition(n_item_id, n_position))
    {
        m_pPositionCombo = new UComboBox(this, s_nComboId, 30, 30, s_nWidth - 60, 50);
        std::vector<int> vec_properties;
        UMeasQualInfoWrapper::GetValiablePositionProperties(n_position, vec_properties);
        for (int n_property : vec_properties)
        {
            const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(s_nPositionCategory, n_property);
            // The property travels as the entry's data, so a later choice is read back by property
            // and not by list position.
            m_pPositionCombo->InsertString(sz_caption != nullptr ? sz_caption : "", -1, n_property);
        }
        // -1 stands for no stored property. If nothing in the list matches, the first entry is
        // selected.
        int n_current = -1;
        if (UMeasParamMng* p_params = UMeasParamMng::GetInstance())
            if (!p_params->GetPositionPropertyByMeasId(n_item_id, n_current))
                n_current = -1;
        int n_index = 0;
        for (int i = 0; i < static_cast<int>(vec_properties.size()); ++i)
            if (vec_properties[i] == n_current)
            {
                n_index = i;
                break;
            }
        m_pPositionCombo->SetCurSel(n_index);
    }
    // The type is a single bit that also selects the flags to list and later becomes part of the
    // result. An unknown ruler type is reported and the type keeps its former value.
    switch (n_ruler_type)
    {
    case 160: m_nChecklistType = 1; break;
    case 161: m_nChecklistType = 2; break;
    case 162: m_nChecklistType = 4; break;
    default: UException::Assert("false", "UPwChecklistMenuInputDlg::BuildChecklist", __FILE__, __LINE__); break;
    }
    // Ids run on from the first one, so a toggle message can be matched to its entry by id.
    int n_box_id = s_nFirstBoxId;
    for (int n_flag : UCheckListValue::GetChecklistsByType(m_nChecklistType))
    {
        auto* p_box = new UCheckBox(this, n_box_id++, 0, 0, 0, 0);
        p_box->SetCaption(UCheckListValue::GetStrChecklist(n_flag));
        const bool b_exclusive = n_flag == s_nExclusiveFlag;
        // The exclusive entry starts checked and the others unchecked, which is the state
        // OnEntryToggled keeps for an empty choice.
        p_box->SetChecked(b_exclusive);
        if (b_exclusive)
            m_pExclusive = p_box;
        m_vecEntries.emplace_back(n_flag, p_box);
    }
    // The boxes are created without a size or place and get both here, once their number and the
    // combo are known.
    LayoutCheckBoxes();
}

void UPwChecklistMenuInputDlg::LayoutCheckBoxes()
{
    if (m_vecEntries.empty())
        return;
    // Type 2 gets wider boxes; in each case the step is the width plus a gap of 3.
    const int n_box_width = m_nChecklistType == 2 ? 180 : 150;
    const int n_step = m_nChecklistType == 2 ? 183 : 153;
    const int n_box_height = 70;
    const int n_columns = (s_nWidth - 50) / n_box_width;
    // The combo covers 30 to 80 from the top, so the boxes start at 95 below it.
    const int n_top = m_pPositionCombo != nullptr ? 95 : 65;
    for (size_t i = 0; i < m_vecEntries.size(); ++i)
    {
        // Boxes fill row by row. If three columns fit, index 4 lands in column 1 of row 1; for
        // type 2 with a combo that is x 50 + 183 = 233 and y 70 + 95 = 165.
        const int n_column = static_cast<int>(i) % n_columns;
        const int n_row = static_cast<int>(i) / n_columns;
        UCheckBox* p_box = m_vecEntries[i].second;
        p_box->SetPosi(static_cast<short>(50 + n_column * n_step), static_cast<short>(n_row * n_box_height + n_top));
        p_box->SetWidth(static_cast<short>(n_box_width));
        p_box->SetHeight(static_cast<short>(n_box_height));
    }
}

void UPwChecklistMenuInputDlg::OnEntryToggled(UCheckBox* p_box)
{
    // Only turning the exclusive entry on clears the others; turning it off leaves them for the
    // check below.
    if (p_box == m_pExclusive && p_box->GetChecked())
        for (const auto& entry : m_vecEntries)
            if (entry.second != m_pExclusive)
                entry.second->SetChecked(false);
    bool b_other = false;
    for (const auto& entry : m_vecEntries)
        b_other = b_other || (entry.second != m_pExclusive && entry.second->GetChecked());
    // The exclusive entry is checked exactly when no other is. Unchecking it with nothing else
    // chosen therefore checks it again, and checking any other entry clears it.
    if (m_pExclusive != nullptr)
        m_pExclusive->SetChecked(!b_other);
}

void UPwChecklistMenuInputDlg::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail != nullptr && p_mail->Message == kMsgCheckBoxToggled)
    {
        // A toggle ends here even when no entry has its id, and is not passed to the base.
        for (const auto& entry : m_vecEntries)
            if (entry.second->GetId() == p_mail->ChildId)
            {
                OnEntryToggled(entry.second);
                break;
            }
        return;
    }
    if (p_mail != nullptr && p_mail->Message == UComboBox::MAIL_ITEM_CHOSEN && m_pPositionCombo != nullptr &&
        p_mail->ChildId == m_pPositionCombo->GetId())
    {
        const int n_index = m_pPositionCombo->GetCurSel();
        // The index is checked because there may be no selection. The property is stored as soon
        // as it is chosen, so Cancel does not take it back.
        if (n_index >= 0 && n_index < m_pPositionCombo->GetCount())
            if (UMeasParamMng* p_params = UMeasParamMng::GetInstance())
                p_params->SetPositionPropertyByMeasId(m_nItemId, static_cast<int>(m_pPositionCombo->GetData(n_index)));
        return;
    }
    UMeasMenuInputDlg::HandleChildMessage(p_mail);
}

void UPwChecklistMenuInputDlg::HandleChildRequest(UChildMessage* p_request)
{
    if (!AcceptOnEnter(p_request))
        UMeasMenuInputDlg::HandleChildRequest(p_request);
}

void UPwChecklistMenuInputDlg::OnOK()
{
    // The value starts with the type bit, and each checked flag is added by OR: type 2 with flags
    // 8 and 16 would give 26.
    int n_value = m_nChecklistType;
    for (const auto& entry : m_vecEntries)
        if (entry.second->GetChecked())
            n_value |= entry.first;
    m_nValue = n_value;
    if (m_pPositionCombo != nullptr)
    {
        const auto n_parent = static_cast<int32_t>(PublishMessage(s_nMsgRunningParent, 0, 0));
        int32_t n_position = -1;
        // The position is only tested for, its number is not used. Without a running parent above
        // 0 no function is looked up.
        if (HasPosition(m_nItemId, n_position) && n_parent > 0)
        {
            // The path lists the item first and then its parent. It is a local passed by address,
            // so it is valid only during the call.
            std::vector<int32_t> vec_path{m_nItemId, n_parent};
            const auto n_function = static_cast<int32_t>(
                PublishMessage(s_nMsgFunctionOfPath, 0, reinterpret_cast<long long>(&vec_path)));
            // -1 means the path has no function. What is published is the combo's index, not the
            // property behind it.
            if (n_function != -1)
                PublishMessage(s_nMsgFunctionSelection, static_cast<short>(m_pPositionCombo->GetCurSel()), n_function);
        }
    }
    UMeasMenuInputDlg::OnOK();
}
