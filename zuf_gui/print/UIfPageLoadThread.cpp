/*
 * Loads the pictures of the current page and its neighbours in rounds, on its own thread. A round
 * first frees the pages out of reach; LoadPage then lists a page's pictures, reads and zooms their
 * files without holding the page lock, and marks the page loaded. The run flag is tested between
 * pages and between pictures, so a stop takes effect after the picture in hand.
 */
#include "UIfPageLoadThread.h"

#include "UDIB.h"
#include "UException.h"
#include "UFilterZoomStrategy.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawDelegateGetImgInfo.h"
#include "UIfPageDrawThreadManager.h"

#include <cstdlib>
#include <mutex>
#include <vector>

UIfPageLoadThread::~UIfPageLoadThread()
{
    // Cleared before the wait, or the destructor would sit through the rest of the loading.
    m_bRun.store(false);
    if (WaitForTerminated(0x7FFFFFFF) == 2)
        ZUF_ASSERT(0);
}

int UIfPageLoadThread::Run()
{
    if (!m_bRun.load())
        return 0;
    UIfPageDrawCache* cache = UIfPageDrawCache::Instance();
    int round = m_nCurPage.load();
    while (m_bRun.load())
    {
        ++m_nRounds;
        {
            std::lock_guard<ULock> lock(cache->PageLock());
            // With the round at page 5, pages 3 to 7 stay while 2 and 8 are unloaded. Only 4 to 6
            // are loaded, so stepping one page back and forth drops nothing.
            for (UIfPageDrawCache::PageEntry* page : cache->Pages())
                if (std::abs(static_cast<long long>(page->pageIndex) - round) > 2)
                {
                    UIfPageDrawCache::ReleaseImages(*page);
                    page->loaded = false;
                }
        }
        const int current = m_nCurPage.load();
        for (int page = current - 1; page <= current + 1 && m_bRun.load(); ++page)
            LoadPage(page);
        {
            // The comparison and the setting of m_bEnding are one step under this lock. TakePage
            // either stores a different page before it, which forces another round, or finds the
            // flag set and returns false.
            std::lock_guard<std::mutex> ending(m_EndLock);
            const int now = m_nCurPage.load();
            if (now == round)
            {
                m_bEnding = true;
                break;
            }
            round = now;
        }
    }
    {
        std::lock_guard<std::mutex> ending(m_EndLock);
        m_bEnding = true;
    }
    m_bDone.store(true);
    UIfPageDrawThreadManager::PostToMainTask(UIfPageDrawThreadManager::MSG_PAGE_THREAD_END, 0, m_bRun);
    return 0;
}

bool UIfPageLoadThread::TakePage(int page)
{
    std::lock_guard<std::mutex> ending(m_EndLock);
    if (m_bEnding)
        return false;
    m_nCurPage.store(page);
    return true;
}

void UIfPageLoadThread::LoadPage(int index)
{
    UIfPageDrawCache* cache = UIfPageDrawCache::Instance();
    UXmlNode* node = nullptr;
    int resolution = 0;
    UIfPageDrawCache::PageEntry* page = nullptr;
    {
        std::lock_guard<ULock> lock(cache->PageLock());
        page = cache->FindPage(index);
        if (page == nullptr || page->loaded)
            return;
        // A run stopped half-way may have left pictures of the page behind.
        UIfPageDrawCache::ReleaseImages(*page);
        node = page->node;
        resolution = page->resolution;
    }
    {
        UIfPageDrawDelegateGetImgInfo finder;
        finder.m_pageIndex = index;
        finder.SetBaseResolution(m_nBaseDpi);
        finder.SetDrawResolution(resolution);
        // The finder takes the page lock for each picture while the walk lock is held, so code
        // that needs both must take them in this order.
        std::lock_guard<ULock> walk(cache->WalkLock());
        finder.OnPage(node);
    }
    // Entries of pages within reach of the round are removed by this thread
    // only: they stay while their files are read without a lock.
    std::vector<UIfPageDrawCache::ImageEntry*> images;
    {
        std::lock_guard<ULock> lock(cache->PageLock());
        images.assign(page->images.begin(), page->images.end());
    }
    UFilterZoomStrategy zoom(1);
    for (UIfPageDrawCache::ImageEntry* image : images)
    {
        if (!m_bRun.load())
            return;
        UDIB* bitmap = UIfPageDrawThreadManager::LoadZoomed(image->path, image->width, image->height, zoom);
        // Only the swap of the bitmap needs the lock. A failed load stores null, and the page
        // still counts as loaded afterwards.
        std::lock_guard<ULock> lock(cache->PageLock());
        delete image->bitmap;
        image->bitmap = bitmap;
    }
    {
        std::lock_guard<ULock> lock(cache->PageLock());
        page->loaded = true;
    }
    UIfPageDrawThreadManager::PostToMainTask(UIfPageDrawThreadManager::MSG_PAGE_LOADED, static_cast<short>(index),
                                             m_bRun);
}
