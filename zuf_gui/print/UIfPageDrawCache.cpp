/*
 * Holds the lists of pages and requested pictures and frees what they own. Clear empties both,
 * taking one lock after the other, while FindPage and ReleaseImages take none and rely on the
 * caller's page lock.
 */
#include "UIfPageDrawCache.h"

#include "UDIB.h"

#include <mutex>

UIfPageDrawCache* UIfPageDrawCache::Instance()
{
    // The object is made once, even when threads arrive together, and is not destroyed at process
    // exit.
    static UIfPageDrawCache* cache = new UIfPageDrawCache;
    return cache;
}

UIfPageDrawCache::ImageEntry* UIfPageDrawCache::NewImage(const std::string& path, int x, int y, int width,
                                                         int height, int page)
{
    auto* image = new ImageEntry;
    image->path = path;
    image->x = x;
    image->y = y;
    image->width = width;
    image->height = height;
    image->pageIndex = page;
    return image;
}

void UIfPageDrawCache::ReleaseImages(PageEntry& page)
{
    for (ImageEntry* image : page.images)
    {
        delete image->bitmap;
        delete image;
    }
    page.images.clear();
}

void UIfPageDrawCache::Reset()
{
    Clear();
}

void UIfPageDrawCache::Clear()
{
    {
        std::lock_guard<ULock> lock(m_PageLock);
        for (PageEntry* page : m_Pages)
        {
            ReleaseImages(*page);
            delete page;
        }
        m_Pages.clear();
    }
    std::lock_guard<ULock> lock(m_ImageLock);
    for (ImageEntry* image : m_Images)
    {
        delete image->bitmap;
        delete image;
    }
    m_Images.clear();
}

void UIfPageDrawCache::AddPage(PageEntry* entry)
{
    if (entry == nullptr)
        return;
    std::lock_guard<ULock> lock(m_PageLock);
    m_Pages.push_back(entry);
}

UIfPageDrawCache::PageEntry* UIfPageDrawCache::FindPage(int index)
{
    // If two entries have the same index, the one added first is returned.
    for (PageEntry* page : m_Pages)
        if (page->pageIndex == index)
            return page;
    return nullptr;
}

bool UIfPageDrawCache::HasUnloadedImage()
{
    std::lock_guard<ULock> lock(m_ImageLock);
    // A failed load leaves failedRun above 0, so that picture no longer counts as waiting and does
    // not cause new runs by itself.
    for (const ImageEntry* image : m_Images)
        if (image->bitmap == nullptr && image->failedRun == 0)
            return true;
    return false;
}
