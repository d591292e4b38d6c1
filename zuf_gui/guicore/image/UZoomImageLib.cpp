#include "UZoomImageLib.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "ULayoutInfoFileParser.h"
#include "ULock.h"
#include "UPhotoFactory.h"
#include "USemaphore.h"
#include "UStringArray.h"
#include "UZoomImageSaveData.h"
#include "UZoomImageSaveThread.h"
#include "UZufGuiConfigManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

UZoomImageLib* UZoomImageLib::m_pInstance = nullptr;

namespace
{
// A whole decimal number from 1 up, as the index numbers its entries.
bool ParseEntryNumber(const char* text, long long& number)
{
    if (text == nullptr || *text < '1' || *text > '9' || std::strlen(text) > 10)
        return false;
    number = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p < '0' || *p > '9')
            return false;
        number = number * 10 + (*p - '0');
    }
    return true;
}
} // namespace

UZoomImageLib* UZoomImageLib::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new UZoomImageLib;
    return m_pInstance;
}

void UZoomImageLib::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

UZoomImageLib::UZoomImageLib()
    : m_strListSection("IMAGE INFO LIST"), m_strNumberSection("IMAGE NUMBER"), m_pSaveThread(nullptr),
      m_pSaveData(nullptr)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    m_nMaxFileNumber = layout->GetKeyValue("ZoomImageLibMaxFileNumber", 0);
    m_nMaxErrFileNumber = layout->GetKeyValue("ZoomImageLibMaxErrFileNumber", 0);

    const char* sz_preset_path = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("ZoomImageSavePath", true);
    ZUF_ASSERT(NULL != sz_preset_path);
    UString savePath;
    // Without a folder nothing touches the disk: a path made from an empty
    // folder would name the root.
    if (sz_preset_path != nullptr && sz_preset_path[0] != '\0')
    {
        savePath = sz_preset_path;
        m_strIniFile = (std::string(sz_preset_path) + "/ZoomImageFileManager.ini").c_str();
    }

    m_pSaveData = new UZoomImageSaveData;
    m_pSaveData->m_strSavePath = savePath;
    m_pSaveData->m_strIniFile = m_strIniFile;
    ReadFile();

    // The save thread reads the photo factory; it is made here, on the GUI
    // thread, before the thread can ask for it.
    UPhotoFactory::Instance();
    m_pSaveThread = new UZoomImageSaveThread(m_pSaveData);
    m_pSaveThread->SetPriority(-2);
    m_pSaveThread->Start("UZoomImageSaveThread", 0);
}

UZoomImageLib::~UZoomImageLib()
{
    delete m_pSaveThread;
    delete m_pSaveData;
}

UString UZoomImageLib::MakeKey(const char* name, int width, int height)
{
    char size[32];
    std::snprintf(size, sizeof size, "_%.4d_%.4d", width, height);
    return UString((std::string(name != nullptr ? name : "") + size).c_str());
}

bool UZoomImageLib::IsStorableKey(const UString& key)
{
    return key.Find('/') < 0 && key.Find("..") < 0 && key.Find('\r') < 0 && key.Find('\n') < 0;
}

UString UZoomImageLib::FilePath(const UString& key) const
{
    return UString((std::string(m_pSaveData->m_strSavePath.CStr()) + "/" + key.CStr() + ".png").c_str());
}

bool UZoomImageLib::InquireFile(const char* name, int width, int height, UImage*& out)
{
    out = nullptr;
    const UString key = MakeKey(name, width, height);
    std::lock_guard<ULock> guard(*m_pSaveData->m_pLock);
    auto found = m_pSaveData->m_mapImages.find(key);
    if (found == m_pSaveData->m_mapImages.end())
        return false;
    if (found->second != nullptr)
    {
        out = found->second;
        return true;
    }
    if (m_pSaveData->m_strSavePath.IsEmpty() || !IsStorableKey(key))
        return false;
    const UImage* loaded = UIconParser::ParseIcon(FilePath(key).CStr());
    if (loaded == nullptr)
        return false;
    // The key names the size; a file of another size is not what was asked.
    if (loaded->Width() != width || loaded->Height() != height)
    {
        delete loaded;
        return false;
    }
    found->second = const_cast<UImage*>(loaded);
    out = found->second;
    return true;
}

void UZoomImageLib::AddFile(UString name, UImage* image)
{
    ZUF_ASSERT(image);
    if (image == nullptr)
        return;
    const UString key = MakeKey(name.CStr(), image->Width(), image->Height());
    // A copy of its own, sharing nothing with the caller's image: the save
    // thread reads it while the caller may change its own.
    auto* copy = new UImage(image->Width(), image->Height(), image->Data(), image->GetRGBFormat(), 0);
    std::lock_guard<ULock> guard(*m_pSaveData->m_pLock);
    UImage*& slot = m_pSaveData->m_mapImages[key];
    delete slot;
    slot = copy;
    if (m_pSaveData->m_strSavePath.IsEmpty() || !IsStorableKey(key))
        return;
    m_pSaveData->m_arrPending.remove(key);
    m_pSaveData->m_arrPending.insert(key);
    m_pSaveData->m_pSemaphore->Release();
}

unsigned UZoomImageLib::GetCompletedCount() const
{
    return m_pSaveThread != nullptr ? m_pSaveThread->GetCompletedCount() : 0;
}

void UZoomImageLib::ReadFile()
{
    const UString savePath = m_pSaveData->m_strSavePath;
    if (savePath.IsEmpty())
        return;
    std::lock_guard<ULock> guard(*m_pSaveData->m_pLock);
    UFsObj fs;
    UIniProfile profile;
    bool loaded = false;
    if (fs.IsFileExist(m_strIniFile))
    {
        AutoReleaseFileSpace();
        loaded = profile.LoadFile(m_strIniFile.CStr());
    }
    if (!loaded)
    {
        UFileUtil util;
        util.DelOneDir(savePath, nullptr, nullptr);
        return;
    }
    int number = 0;
    profile.GetValue(m_strNumberSection.CStr(), "Number", number);
    // The entries numbered 1 to "Number"; walking the entries present keeps
    // a damaged count from running the loop for billions of missing keys.
    UStringArray keys;
    UStringArray values;
    profile.EnumSectionKeys(m_strListSection.CStr(), keys, values);
    for (int i = 0; i < keys.size() && i < values.size(); ++i)
    {
        long long entry = 0;
        if (!ParseEntryNumber(keys[i], entry) || entry > number)
            continue;
        const UString key(values[i]);
        // A hostile index must not make a lookup read outside the folder.
        if (key.IsEmpty() || !IsStorableKey(key))
            continue;
        m_pSaveData->m_mapImages.emplace(key, nullptr);
    }
}

void UZoomImageLib::AutoReleaseFileSpace()
{
    uint32_t count = 0;
    uint64_t size = 0;
    UFileUtil util;
    if (util.CalcFileSize(m_pSaveData->m_strSavePath, count, size) &&
        static_cast<long long>(count) > static_cast<long long>(m_nMaxFileNumber) + m_nMaxErrFileNumber)
        ReleaseAll();
}

void UZoomImageLib::ReleaseAll()
{
    UFileUtil util;
    util.DelOneDir(m_pSaveData->m_strSavePath, nullptr, nullptr);
    std::lock_guard<ULock> guard(*m_pSaveData->m_pLock);
    m_pSaveData->m_arrPending.clear();
    for (auto& entry : m_pSaveData->m_mapImages)
        delete entry.second;
    m_pSaveData->m_mapImages.clear();
}
