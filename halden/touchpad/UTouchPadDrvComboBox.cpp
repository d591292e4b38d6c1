#include "UTouchPadDrvComboBox.h"

UTouchPadDrvComboBox::UTouchPadDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
    UCtrlAbstractFactory* factory)
    : UTouchPadComboBox(parent, id, x, y, width, height, factory)
{
    SetListHeight(listHeight);
    m_drv.SetOperator(this);
    m_drv.Rebuild();
    SetCurSelItem(0);
}

UTouchPadDrvComboBox::~UTouchPadDrvComboBox() = default;

void UTouchPadDrvComboBox::OperatorMailToParent(int message, short wparam, long long lparam)
{
    MailToParent(message, wparam, lparam);
}

long long UTouchPadDrvComboBox::OperatorRequestToParent(int message, short wparam, long long lparam)
{
    return RequestToParent(message, wparam, lparam);
}

void UTouchPadDrvComboBox::UpdateView()
{
    UpdateList();
}

void UTouchPadDrvComboBox::InsertItem(const DrvItemInfo& info)
{
    InsertString(info.caption.c_str(), -1);
}

void UTouchPadDrvComboBox::RemoveAllItem()
{
    Clear();
}

void UTouchPadDrvComboBox::SetCurSelItem(int index)
{
    SetCurSel(index);
}

int UTouchPadDrvComboBox::GetCurSelIndex()
{
    return GetCurSel();
}

std::string UTouchPadDrvComboBox::GetCurCaption()
{
    const char* caption = GetCaption();
    return caption != nullptr ? caption : "";
}

std::string UTouchPadDrvComboBox::GetItemCaption(int index)
{
    if (index < 0 || index >= GetCount())
        return std::string();
    const char* caption = GetString(index);
    return caption != nullptr ? caption : "";
}

int UTouchPadDrvComboBox::GetItemCount()
{
    return GetCount();
}

void UTouchPadDrvComboBox::GetDriver(int index, std::string& drive)
{
    m_drv.GetDriver(index, drive);
}

void UTouchPadDrvComboBox::GetCurSelDriver(std::string& drive)
{
    m_drv.GetCurSelDriver(drive);
}

bool UTouchPadDrvComboBox::HasActiveDrv()
{
    return m_drv.HasActiveDrv();
}

void UTouchPadDrvComboBox::SetDisplayDriver(const char* drive)
{
    m_drv.SetDisplayDriver(drive);
}

void UTouchPadDrvComboBox::SetMaskedDrv(const char* letters, int count)
{
    m_drv.SetMaskedDrv(letters, count);
}
