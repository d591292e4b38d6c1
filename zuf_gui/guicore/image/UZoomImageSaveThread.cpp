/*
 * Waits on the shared semaphore and handles one wake-up at a time: it takes the oldest pending
 * key, converts its image to a 32-bit bitmap and has that written as a PNG file. Keys of written
 * files gather in a list private to the thread, which goes into the index in batches and once more
 * after the loop ends. The shared lock covers the queue, the image map and the paths, but not the
 * file writing.
 */
#include "UZoomImageSaveThread.h"

#include "UDIB.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "ULock.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"
#include "USemaphore.h"
#include "UThreadFunctionInfo.h"
#include "UZoomImageSaveData.h"

#include <string>

namespace
{
constexpr int kIndexBatch = 10;
const char* const kListSection = "IMAGE INFO LIST";
const char* const kNumberSection = "IMAGE NUMBER";
} // namespace

UZoomImageSaveThread::UZoomImageSaveThread(UZoomImageSaveData* data) : m_pData(data) {}

UZoomImageSaveThread::~UZoomImageSaveThread()
{
    // The flag is set before the release, so a loop blocked in Wait wakes, sees it and leaves.
    // Ending the thread here, not in the base class, keeps the members it uses alive until it is
    // done.
    m_bStop = true;
    m_pData->m_pSemaphore->Release();
    End();
}

int UZoomImageSaveThread::Run()
{
    return SaveLoop();
}

int UZoomImageSaveThread::SaveLoop()
{
    UThreadFunctionInfo::Instance()->PutInfo(UThread::GetCurrentThreadId(), "UZoomImageSaveThread");
    for (;;)
    {
        m_pData->m_pSemaphore->Wait();
        if (m_bStop)
            break;
        SaveOneImage();
        if (m_arrSaved.size() >= kIndexBatch)
            UpdateIniFile();
        ++m_nCompleted;
    }
    UpdateIniFile();
    return 1;
}

void UZoomImageSaveThread::SaveOneImage()
{
    ULock* lock = m_pData->m_pLock;
    lock->Lock();
    if (m_pData->m_arrPending.size() == 0 || m_pData->m_strSavePath.IsEmpty())
    {
        lock->Unlock();
        return;
    }
    const UString key(m_pData->m_arrPending[0]);
    const std::string path = std::string(m_pData->m_strSavePath.CStr()) + "/" + key.CStr() + ".png";
    // An existing file stays until its replacement is complete (the photo
    // writer replaces it in one step), so a listed key never loses its file.
    UFsObj fs;
    UFileUtil util;
    if (!fs.IsDirExist(m_pData->m_strSavePath) && !util.RecurBuildDir(m_pData->m_strSavePath))
    {
        lock->Unlock();
        return;
    }
    // Returns before this point leave the key at the front of the queue, so a later wake-up tries
    // it again; from here on it is consumed, even if writing fails.
    m_pData->m_arrPending.remove(0);
    auto found = m_pData->m_mapImages.find(key);
    if (found == m_pData->m_mapImages.end() || found->second == nullptr)
    {
        lock->Unlock();
        return;
    }
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* p_ph_file = factory->GetPhoto(path.c_str());
    ZUF_ASSERT(p_ph_file);
    if (p_ph_file == nullptr)
    {
        lock->Unlock();
        return;
    }
    const UImage* image = found->second;
    UDIB dib(image->Height(), image->Width(), 32, nullptr);
    dib.EnableTransparent(true);
    image->ToDIB(&dib, 4);
    lock->Unlock();
    // A key whose file could not be written is not listed: the index names
    // complete files only.
    if (p_ph_file->Save(path.c_str(), dib))
        m_arrSaved.insert(key);
    factory->ReleasePhoto(p_ph_file);
}

void UZoomImageSaveThread::UpdateIniFile()
{
    if (m_arrSaved.size() == 0)
        return;
    m_pData->m_pLock->Lock();
    const UString iniFile = m_pData->m_strIniFile;
    m_pData->m_pLock->Unlock();
    if (iniFile.IsEmpty())
        return;
    UIniProfile profile;
    int number = 0;
    UFsObj fs;
    if (fs.IsFileExist(iniFile))
    {
        // An index that does not load is left alone; the saved keys wait
        // for the next update.
        if (!profile.LoadFile(iniFile.CStr()))
            return;
        profile.GetValue(kNumberSection, "Number", number);
        if (number < 0)
            number = 0;
    }
    // Numbering continues after the stored count: with Number 20 and ten saved keys, the new
    // entries are 21 to 30 and Number becomes 30.
    const int count = m_arrSaved.size();
    for (int i = 0; i < count; ++i)
        profile.SetValue(kListSection, std::to_string(static_cast<long long>(number) + i + 1).c_str(), m_arrSaved[i]);
    profile.SetValue(kNumberSection, "Number", std::to_string(static_cast<long long>(number) + count).c_str());
    // After a failed save the keys stay, and a full batch is tried again at the next wake-up.
    if (profile.SaveFile(iniFile.CStr()))
        m_arrSaved.clear();
}
