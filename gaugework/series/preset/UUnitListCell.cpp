#include "UUnitListCell.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UListCellEditors.h"
#include "UListView.h"
#include "UUnitComboBox.h"

UUnitListCell::UUnitListCell(UListItem* p_row) : UListCell(p_row) {}

UUnitListCell::~UUnitListCell()
{
    delete m_pComboBox;
}

void UUnitListCell::SetUnit(UnitType e_unit)
{
    m_eUnit = e_unit;
    const char* sz_name = UUnitConverter::GetUnitName(e_unit);
    SetText(sz_name != nullptr ? sz_name : "");
}

std::vector<UnitType> UUnitListCell::OfferedUnits() const
{
    std::vector<UnitType> vec_units;
    if (m_nMode == ModeCategory)
    {
        UUnitConverter::Iterator it(m_eCategory);
        while (it.Next())
            vec_units.push_back(it.Current());
    }
    else if (m_nMode == ModeList)
        vec_units = m_vecUnits;
    else
        UException::Assert("false", "a unit cell of an unknown mode", __FILE__, __LINE__);
    return vec_units;
}

void UUnitListCell::Activate(short n_x, short n_y, short n_width, short n_height, UMessage*)
{
    UListView* p_view = GetListView();
    if (p_view == nullptr)
        return;
    delete m_pComboBox;
    const URect at = list_cell_editors::OverCell(this, n_x, n_y, n_width, n_height);
    m_pComboBox = new UUnitComboBox(p_view, kComboId, static_cast<short>(at.Left()), static_cast<short>(at.Top()),
                                    static_cast<short>(at.Width()), static_cast<short>(at.Height()),
                                    RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog));
    list_cell_editors::DressEditor(this, m_pComboBox);
    m_pComboBox->SetListHeight(static_cast<short>(3 * n_height));
    int n_current = 0;
    for (UnitType e_unit : OfferedUnits())
    {
        const char* sz_name = UUnitConverter::GetUnitName(e_unit);
        const int n_index = m_pComboBox->InsertString(sz_name != nullptr ? sz_name : "", -1, e_unit);
        if (e_unit == m_eUnit)
            n_current = n_index;
    }
    if (m_pComboBox->GetCount() > 0)
        m_pComboBox->SetCurSel(n_current);
    m_pComboBox->SetCanBeVisible(true);
    m_pComboBox->Show();
    m_pComboBox->OpenList(false);
    m_pComboBox->PopToTop();
}

void UUnitListCell::Deactivate()
{
    if (m_pComboBox == nullptr)
        return;
    if (m_pComboBox->GetCurSel() >= 0 && m_pComboBox->GetCurSel() < m_pComboBox->GetCount())
        m_eUnit = static_cast<UnitType>(m_pComboBox->GetData(m_pComboBox->GetCurSel()));
    UUnitComboBox* p_box = m_pComboBox;
    m_pComboBox = nullptr;
    delete p_box;
}

bool UUnitListCell::HandleChildMessage(UChildMessage* p_msg)
{
    if (p_msg == nullptr || p_msg->Message != UComboBox::MAIL_ITEM_CHOSEN)
        return false;
    if (m_pComboBox == nullptr)
    {
        UException::Assert("m_pComboBox", "", __FILE__, __LINE__);
        return true;
    }
    const int n_sel = m_pComboBox->GetCurSel();
    if (n_sel >= 0 && n_sel < m_pComboBox->GetCount())
        SetText(m_pComboBox->GetString(n_sel));
    Deactivate();
    return true;
}
