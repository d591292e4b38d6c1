/*
 * Walks a page with a dummy painter, so nothing is drawn, and appends an entry for each picture
 * with a path to the page's list in the shared cache, under the page lock.
 */
#include "UIfPageDrawDelegateGetImgInfo.h"

#include "UException.h"
#include "UIfDummyPainter.h"
#include "UIfPageDrawCache.h"

#include <mutex>

UIfPageDrawDelegateGetImgInfo::UIfPageDrawDelegateGetImgInfo() : m_pDummy(new UIfDummyPainter)
{
    SetPainter(m_pDummy);
}

UIfPageDrawDelegateGetImgInfo::~UIfPageDrawDelegateGetImgInfo()
{
    delete m_pDummy;
}

void UIfPageDrawDelegateGetImgInfo::OnImage(UXmlNode* node, Origin origin)
{
    if (node == nullptr)
        return;
    const ImageBox box = ReadImage(node, origin);
    ZUF_ASSERT(m_pageIndex >= 0);
    if (box.path.empty())
        return;
    UIfPageDrawCache* cache = UIfPageDrawCache::Instance();
    std::lock_guard<ULock> lock(cache->PageLock());
    UIfPageDrawCache::PageEntry* page = cache->FindPage(m_pageIndex);
    // A page that is no longer in the cache takes no pictures.
    if (page == nullptr)
        return;
    page->images.push_back(UIfPageDrawCache::NewImage(box.path, box.x, box.y, box.width, box.height, m_pageIndex));
}
