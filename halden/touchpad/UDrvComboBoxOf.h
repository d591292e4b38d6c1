#pragma once

#include "UPatientDrv.h"
#include "UPatientDrvOperator.h"

#include <string>
#include <utility>

// A combo box of either screen that lists the drives patient data can go
// to (the local data drive, USB sticks and disc drives), kept current as
// drives come and go: the box kind is the only difference between the
// plain-screen and the touch-panel box, so both are this one adapter over
// their own box.
template <typename Box>
class UDrvComboBoxOf : public Box, public UPatientDrvOperator
{
public:
    // The box's own construction arguments follow the list height.
    template <typename... BoxArgs>
    explicit UDrvComboBoxOf(short listHeight, BoxArgs&&... boxArgs) : Box(std::forward<BoxArgs>(boxArgs)...)
    {
        this->SetListHeight(listHeight);
        m_drv.SetOperator(this);
        m_drv.Rebuild();
        SetCurSelItem(0);
    }
    ~UDrvComboBoxOf() override = default;

    void OperatorMailToParent(int message, short wparam, long long lparam) override
    {
        this->MailToParent(message, wparam, lparam);
    }
    long long OperatorRequestToParent(int message, short wparam, long long lparam) override
    {
        return this->RequestToParent(message, wparam, lparam);
    }
    void UpdateView() override { this->UpdateList(); }
    void InsertItem(const DrvItemInfo& info) override { this->InsertString(info.caption.c_str(), -1); }
    void RemoveAllItem() override { this->Clear(); }
    void SetCurSelItem(int index) override { this->SetCurSel(index); }
    int GetCurSelIndex() override { return this->GetCurSel(); }
    std::string GetCurCaption() override
    {
        const char* caption = this->GetCaption();
        return caption != nullptr ? caption : "";
    }
    std::string GetItemCaption(int index) override
    {
        if (index < 0 || index >= this->GetCount())
            return std::string();
        const char* caption = this->GetString(index);
        return caption != nullptr ? caption : "";
    }
    int GetItemCount() override { return this->GetCount(); }

    // The drive of an entry ("E:"); drive unchanged for an unknown entry.
    void GetDriver(int index, std::string& drive) { m_drv.GetDriver(index, drive); }
    void GetCurSelDriver(std::string& drive) { m_drv.GetCurSelDriver(drive); }
    bool HasActiveDrv() { return m_drv.HasActiveDrv(); }
    void SetDisplayDriver(const char* drive) { m_drv.SetDisplayDriver(drive); }
    void SetMaskedDrv(const char* letters, int count) { m_drv.SetMaskedDrv(letters, count); }

private:
    UPatientDrv m_drv;
};
