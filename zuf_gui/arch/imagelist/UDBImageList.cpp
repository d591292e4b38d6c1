#include "UDBImageList.h"

#include "UDBImageDibSaveStrategy.h"
#include "UDIB.h"
#include "UException.h"
#include "UFilterZoomStrategy.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageFactoryMng.h"
#include "UPathTool.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void ReportImageList(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}

const char* const kErrorDibKey = "DefaultErrorDib";
} // namespace

UDBImageList::UDBImageList(const char* errorIconName)
    : m_pZoomStrategy(new UFilterZoomStrategy(1)), m_pSaveStrategy(new UDBImageDibSaveStrategy),
      mErrorIconName(errorIconName != nullptr ? errorIconName : "Dialog_Icon_Confirm")
{
}

UDBImageList::~UDBImageList()
{
    delete m_pSaveStrategy;
    delete m_pZoomStrategy;
}

void UDBImageList::SetPath(const char* path)
{
    if (path == nullptr || (mHasPath && mPath == path))
        return;
    const size_t length = std::strlen(path);
    if (length == 0)
        ReportImageList("strlen(path) > 0");
    else if (path[length - 1] == '\\')
        ReportImageList("path[strlen(path)-1] != '\\\\'");
    mPath = path;
    mHasPath = true;
    ClearBuffer();
}

void UDBImageList::SetImageWidth(short width)
{
    mImageWidth = mRealWidth = width;
}

void UDBImageList::SetImageHeight(short height)
{
    mImageHeight = mRealHeight = height;
}

UDIB* UDBImageList::GetImage(const char* name)
{
    UDIB* dib = GenerateDib(name);
    m_pSaveStrategy->InsertDib(dib);
    return dib;
}

void UDBImageList::DeleteDib(const UDIB* dib)
{
    m_pSaveStrategy->DeleteDib(dib);
}

void UDBImageList::DeleteDib(const char* name)
{
    m_pSaveStrategy->DeleteDib(name);
}

void UDBImageList::ClearBuffer()
{
    m_pSaveStrategy->ClearBuffer();
}

void UDBImageList::SetImageSaveStrategy(UDBImageSaveStrategy* strategy)
{
    if (strategy == nullptr || strategy == m_pSaveStrategy)
        return;
    delete m_pSaveStrategy;
    m_pSaveStrategy = strategy;
}

void UDBImageList::SetZoomStrategy(UAbstractZoomStrategy* strategy)
{
    if (strategy == nullptr || strategy == m_pZoomStrategy)
        return;
    delete m_pZoomStrategy;
    m_pZoomStrategy = strategy;
}

std::string UDBImageList::CombineFileName(const char* name) const
{
    if (name == nullptr)
    {
        ReportImageList("file_name");
        return std::string();
    }
    if (!mHasPath || mPath.empty())
        return std::string();
    // Joined in the folder's own style: a mapped drive letter and a plain
    // folder both work.
    const int size = static_cast<int>(mPath.size() + std::strlen(name) + 16);
    std::vector<char> out(static_cast<size_t>(size), '\0');
    UPathTool::CompsiteFullPathName(mPath.c_str(), name, out.data(), size);
    return std::string(out.data());
}

std::string UDBImageList::CacheKey(const std::string& fullName) const
{
    char size[32];
    std::snprintf(size, sizeof(size), "_%.4d_%.4d", mImageWidth, mImageHeight);
    return fullName + size;
}

UDIB* UDBImageList::GenerateDib(const char* name)
{
    if (name == nullptr)
    {
        ReportImageList("path");
        return GetErrorDib();
    }
    // A drive-letter path, or one from the root of a "/" file system, is
    // taken as it is.
    const bool fullName = (std::strlen(name) > 3 && UPathTool::IsFullPath(name)) || name[0] == '/';
    const std::string full = fullName ? std::string(name) : CombineFileName(name);
    if (full.empty())
        return GetErrorDib();
    const std::string key = CacheKey(full);
    if (UDIB* cached = m_pSaveStrategy->FindElement(key.c_str()))
        return cached;
    UDIB source;
    if (!UImageFactoryMng::GetInstance()->GetImage(full.c_str(), source))
        return GetErrorDib();
    short w = mImageWidth, h = mImageHeight;
    UDIB* scaled = m_pZoomStrategy->Zoom(source, mImageWidth, mImageHeight, w, h, true);
    if (scaled == nullptr)
    {
        ReportImageList("p_dib");
        return GetErrorDib();
    }
    mRealWidth = w;
    mRealHeight = h;
    m_pSaveStrategy->InsertElement(scaled, key.c_str());
    // A bitmap the strategy could not keep gives the error picture.
    UDIB* kept = m_pSaveStrategy->FindElement(key.c_str());
    return kept != nullptr ? kept : GetErrorDib();
}

UDIB* UDBImageList::GetErrorDib()
{
    if (UDIB* cached = m_pSaveStrategy->FindElement(kErrorDibKey))
        return cached;
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(mErrorIconName.c_str()), false);
    if (icon == nullptr)
    {
        ReportImageList("data_dib");
        return nullptr;
    }
    auto* dib = new UDIB(icon->Height(), icon->Width(), 24, nullptr);
    icon->ToDIB(dib, 3);
    m_pSaveStrategy->InsertElement(dib, kErrorDibKey);
    return m_pSaveStrategy->FindElement(kErrorDibKey);
}
