/*
 * Creates the lock and semaphore shared with the save thread and, at the end, deletes the images
 * still held under that lock.
 */
#include "UZoomImageSaveData.h"

#include "UImage.h"
#include "ULock.h"
#include "USemaphore.h"

UZoomImageSaveData::UZoomImageSaveData() : m_pSemaphore(new USemaphore(0)), m_pLock(new ULock) {}

UZoomImageSaveData::~UZoomImageSaveData()
{
    m_pLock->Lock();
    m_arrPending.clear();
    for (auto& entry : m_mapImages)
        delete entry.second;
    m_mapImages.clear();
    m_pLock->Unlock();
    delete m_pSemaphore;
    delete m_pLock;
}
