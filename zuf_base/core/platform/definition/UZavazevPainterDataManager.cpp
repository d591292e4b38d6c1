#include "UZavazevPainterDataManager.h"

#include "UException.h"
#include "UZavazevPainterData.h"

#include <algorithm>

UZavazevPainterDataManager* UZavazevPainterDataManager::GetInstance()
{
    // Lives for the whole process and deletes its buffers at the end.
    static UZavazevPainterDataManager instance;
    return &instance;
}

UZavazevPainterDataManager::~UZavazevPainterDataManager()
{
    ClearData();
}

void UZavazevPainterDataManager::ResetForTesting()
{
    UZavazevPainterDataManager* manager = GetInstance();
    manager->ClearData();
    manager->m_nWidth = 0;
    manager->m_nHeight = 0;
}

void UZavazevPainterDataManager::SetPainterDataSize(int width, int height)
{
    // Buffers already made keep their size.
    ZUF_ASSERT(0 == (int)mDataList.size());
    m_nWidth = width;
    m_nHeight = height;
}

UZavazevPainterData* UZavazevPainterDataManager::GetPainterData()
{
    UZavazevPainterData* data = nullptr;
    if (CalUnUsedPainterDataNumber() > 0)
    {
        const int index = InquireUnuseDataIndex();
        ZUF_ASSERT(index < (int)mDataList.size());
        if (index < static_cast<int>(mDataList.size()))
            data = mDataList[static_cast<size_t>(index)];
    }
    if (!data)
    {
        data = new UZavazevPainterData(m_nWidth, m_nHeight);
        mDataList.push_back(data);
    }
    data->m_bUsed = true;
    return data;
}

void UZavazevPainterDataManager::ReleasePainterData(UZavazevPainterData* data)
{
    ZUF_ASSERT(data);
    if (!data)
        return;
    if (CalUnUsedPainterDataNumber() >= m_nMaxIdle)
        DeleteItem(data);
    else
        data->m_bUsed = false;
}

int UZavazevPainterDataManager::CalUnUsedPainterDataNumber() const
{
    return static_cast<int>(
        std::count_if(mDataList.begin(), mDataList.end(), [](const UZavazevPainterData* d) { return !d->m_bUsed; }));
}

int UZavazevPainterDataManager::InquireUnuseDataIndex() const
{
    const auto it =
        std::find_if(mDataList.begin(), mDataList.end(), [](const UZavazevPainterData* d) { return !d->m_bUsed; });
    return static_cast<int>(it - mDataList.begin());
}

void UZavazevPainterDataManager::DeleteItem(UZavazevPainterData* data)
{
    const auto it = std::find(mDataList.begin(), mDataList.end(), data);
    // A buffer the manager does not know is not its to delete.
    ZUF_ASSERT_MSG(it != mDataList.end(), "buffer not from this manager");
    if (it == mDataList.end())
        return;
    mDataList.erase(it);
    delete data;
}

void UZavazevPainterDataManager::ClearData()
{
    for (UZavazevPainterData* data : mDataList)
        delete data;
    mDataList.clear();
}
