#include "UPatientDrvComboBox.h"

UPatientDrvComboBox::UPatientDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
    UCtrlAbstractFactory* factory)
    : UMXComboBox(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width), static_cast<short>(height), factory)
{
    SetListHeight(listHeight);
    m_drv.SetOperator(this);
    m_drv.Rebuild();
    SetCurSelItem(0);
}

UPatientDrvComboBox::~UPatientDrvComboBox() = default;

void UPatientDrvComboBox::OperatorMailToParent(int message, short wparam, long long lparam)
{
    MailToParent(message, wparam, lparam);
}

long long UPatientDrvComboBox::OperatorRequestToParent(int message, short wparam, long long lparam)
{
    return RequestToParent(message, wparam, lparam);
}

void UPatientDrvComboBox::UpdateView()
{
    UpdateList();
}

void UPatientDrvComboBox::InsertItem(const DrvItemInfo& info)
{
    InsertString(info.caption.c_str(), -1);
}

void UPatientDrvComboBox::RemoveAllItem()
{
    Clear();
}

void UPatientDrvComboBox::SetCurSelItem(int index)
{
    SetCurSel(index);
}

int UPatientDrvComboBox::GetCurSelIndex()
{
    return GetCurSel();
}

std::string UPatientDrvComboBox::GetCurCaption()
{
    const char* caption = GetCaption();
    return caption != nullptr ? caption : "";
}

std::string UPatientDrvComboBox::GetItemCaption(int index)
{
    if (index < 0 || index >= GetCount())
        return std::string();
    const char* caption = GetString(index);
    return caption != nullptr ? caption : "";
}

int UPatientDrvComboBox::GetItemCount()
{
    return GetCount();
}

void UPatientDrvComboBox::GetDriver(int index, std::string& drive)
{
    m_drv.GetDriver(index, drive);
}

void UPatientDrvComboBox::GetCurSelDriver(std::string& drive)
{
    m_drv.GetCurSelDriver(drive);
}

bool UPatientDrvComboBox::HasActiveDrv()
{
    return m_drv.HasActiveDrv();
}

void UPatientDrvComboBox::SetDisplayDriver(const char* drive)
{
    m_drv.SetDisplayDriver(drive);
}

void UPatientDrvComboBox::SetMaskedDrv(const char* letters, int count)
{
    m_drv.SetMaskedDrv(letters, count);
}
