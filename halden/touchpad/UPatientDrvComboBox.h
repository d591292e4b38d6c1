#pragma once

#include "UMXComboBox.h"
#include "HaldenExport.h"
#include "UPatientDrv.h"
#include "UPatientDrvOperator.h"

#include <string>

// The plain-screen box from which the user picks the drive of patient data:
// the local data drive, USB sticks and disc drives, kept current as drives
// come and go.
class HALDEN_EXPORT UPatientDrvComboBox : public UMXComboBox, public UPatientDrvOperator
{
public:
    UPatientDrvComboBox(UObject* parent, int id, int x, int y, int width, int height, short listHeight,
        UCtrlAbstractFactory* factory);
    ~UPatientDrvComboBox() override;

    void OperatorMailToParent(int message, short wparam, long long lparam) override;
    long long OperatorRequestToParent(int message, short wparam, long long lparam) override;
    void UpdateView() override;
    void InsertItem(const DrvItemInfo& info) override;
    void RemoveAllItem() override;
    void SetCurSelItem(int index) override;
    int GetCurSelIndex() override;
    std::string GetCurCaption() override;
    std::string GetItemCaption(int index) override;
    int GetItemCount() override;

    // The drive of an entry ("E:"); drive unchanged for an unknown entry.
    void GetDriver(int index, std::string& drive);
    void GetCurSelDriver(std::string& drive);
    bool HasActiveDrv();
    void SetDisplayDriver(const char* drive);
    void SetMaskedDrv(const char* letters, int count);

private:
    UPatientDrv m_drv;
};
