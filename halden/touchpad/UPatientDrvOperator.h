#pragma once

#include "HaldenExport.h"

#include <string>

// What the patient drive engine needs of the box it fills: the list, the
// selection and the way to the box's parent. Every operation has a trivial
// default.
class HALDEN_EXPORT UPatientDrvOperator
{
public:
    struct DrvItemInfo
    {
        std::string caption;
    };

    virtual ~UPatientDrvOperator();
    virtual void OperatorMailToParent(int message, short wparam, long long lparam);
    virtual long long OperatorRequestToParent(int message, short wparam, long long lparam);
    virtual void UpdateView();
    virtual void InsertItem(const DrvItemInfo& info);
    virtual void RemoveAllItem();
    virtual void SetCurSelItem(int index);
    virtual int GetCurSelIndex();
    virtual std::string GetCurCaption();
    virtual std::string GetItemCaption(int index);
    virtual int GetItemCount();
};
