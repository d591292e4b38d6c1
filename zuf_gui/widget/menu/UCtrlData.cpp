#include "UCtrlData.h"

#include "UAbstractDataAdapter.h"
#include "UException.h"

#include <algorithm>

UCtrlData::~UCtrlData() = default;

void UCtrlData::AttachAdapter(UAbstractDataAdapter* data_adapter)
{
    ZUF_ASSERT(data_adapter);
    if (data_adapter != nullptr)
        mAdapters.push_back(data_adapter);
}

void UCtrlData::DetachAdapter(UAbstractDataAdapter* data_adapter)
{
    ZUF_ASSERT(data_adapter);
    mAdapters.erase(std::remove(mAdapters.begin(), mAdapters.end(), data_adapter), mAdapters.end());
}

void UCtrlData::Update()
{
    // An adapter may detach itself (or another) while it is told.
    const std::vector<UAbstractDataAdapter*> adapters = mAdapters;
    for (UAbstractDataAdapter* adapter : adapters)
        if (std::find(mAdapters.begin(), mAdapters.end(), adapter) != mAdapters.end())
            adapter->OnDataChanged(this);
}
