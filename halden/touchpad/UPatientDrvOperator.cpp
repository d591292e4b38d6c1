#include "UPatientDrvOperator.h"

UPatientDrvOperator::~UPatientDrvOperator() = default;

void UPatientDrvOperator::OperatorMailToParent(int, short, long long)
{
}

long long UPatientDrvOperator::OperatorRequestToParent(int, short, long long)
{
    return 0;
}

void UPatientDrvOperator::UpdateView()
{
}

void UPatientDrvOperator::InsertItem(const DrvItemInfo&)
{
}

void UPatientDrvOperator::RemoveAllItem()
{
}

void UPatientDrvOperator::SetCurSelItem(int)
{
}

int UPatientDrvOperator::GetCurSelIndex()
{
    return -1;
}

std::string UPatientDrvOperator::GetCurCaption()
{
    return std::string();
}

std::string UPatientDrvOperator::GetItemCaption(int)
{
    return std::string();
}

int UPatientDrvOperator::GetItemCount()
{
    return 0;
}
