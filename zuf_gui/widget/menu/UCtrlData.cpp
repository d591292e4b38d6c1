#include "UCtrlData.h"

#include "UAbstractDataAdapter.h"
#include "UException.h"

UCtrlData::~UCtrlData() = default;

void UCtrlData::AttachAdapter(UAbstractDataAdapter* data_adapter)
{
    ZUF_ASSERT(data_adapter);
    if (data_adapter != nullptr)
        mAdapters.push_back(data_adapter);
}

void UCtrlData::Update()
{
    for (UAbstractDataAdapter* adapter : mAdapters)
        adapter->OnDataChanged(this);
}
