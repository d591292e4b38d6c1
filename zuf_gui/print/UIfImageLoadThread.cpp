/*
 * Runs a loop that takes one picture request at a time from the shared cache. Each pass drops
 * requests far from the current page, picks the first one without a bitmap, loads it with no lock
 * held and stores the result under the image lock. The run ends when a scan finds nothing to do,
 * and m_EndLock makes that decision and TakePage exclude each other.
 */
#include "UIfImageLoadThread.h"

#include "UDIB.h"
#include "UException.h"
#include "UIfPageDrawCache.h"
#include "UIfPageDrawThreadManager.h"
#include "ULinear4PtsZoomStrategy.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace
{
// Runs of both loading threads, so that a picture that failed in one run
// is tried again in a later one.
std::atomic<uint64_t> g_ImageLoadRuns{0};

} // namespace

UIfImageLoadThread::UIfImageLoadThread() : m_pZoom(new ULinear4PtsZoomStrategy) {}

UIfImageLoadThread::~UIfImageLoadThread()
{
    // The flag is cleared before the wait; otherwise the wait would last until the run had no
    // requests left.
    m_bRun.store(false);
    if (WaitForTerminated(0x7FFFFFFF) == 2)
        ZUF_ASSERT(0);
    delete m_pZoom;
}

int UIfImageLoadThread::Run()
{
    UIfPageDrawCache* cache = UIfPageDrawCache::Instance();
    // The counter is raised before it is read, so the first run is number 1 and does not clash
    // with failedRun 0, which stands for no failure.
    const uint64_t run = ++g_ImageLoadRuns;
    while (m_bRun.load())
    {
        {
            std::lock_guard<std::mutex> ending(m_EndLock);
            // Cleared before the page is read and the list scanned, so a TakePage call that comes
            // later sets it again and is noticed before the run ends.
            m_bAskedAgain = false;
        }
        const int current = m_nCurPage.load();
        UIfPageDrawCache::ImageEntry* next = nullptr;
        std::string path;
        int width = 0, height = 0;
        {
            std::lock_guard<ULock> lock(cache->ImageLock());
            std::list<UIfPageDrawCache::ImageEntry*>& images = cache->Images();
            for (auto it = images.begin(); it != images.end();)
            {
                // With current page 5, requests for pages 3 to 7 stay and those for pages 2 and 8
                // are freed. The subtraction is done in long long so that it cannot overflow.
                if (std::abs(static_cast<long long>((*it)->pageIndex) - current) >= 3)
                {
                    delete (*it)->bitmap;
                    delete *it;
                    it = images.erase(it);
                }
                else
                    ++it;
            }
            for (UIfPageDrawCache::ImageEntry* image : images)
                if (image->bitmap == nullptr && image->failedRun != run)
                {
                    next = image;
                    path = image->path;
                    width = image->width;
                    height = image->height;
                    break;
                }
        }
        if (next == nullptr)
        {
            // A request made while this scan ran is looked for again.
            std::lock_guard<std::mutex> ending(m_EndLock);
            if (m_bAskedAgain)
                continue;
            m_bEnding = true;
            break;
        }
        // Only this thread removes requests, so the entry stays while its
        // file is read without a lock.
        UDIB* bitmap = UIfPageDrawThreadManager::LoadZoomed(path, width, height, *m_pZoom);
        {
            std::lock_guard<ULock> lock(cache->ImageLock());
            if (bitmap != nullptr)
            {
                delete next->bitmap;
                next->bitmap = bitmap;
            }
            else
                next->failedRun = run;
        }
        if (bitmap != nullptr)
            UIfPageDrawThreadManager::PostToMainTask(UIfPageDrawThreadManager::MSG_IMAGE_LOADED, 0, m_bRun);
    }
    {
        std::lock_guard<std::mutex> ending(m_EndLock);
        // A run stopped by its flag passes here too, so TakePage refuses pages from now on.
        m_bEnding = true;
    }
    m_bDone.store(true);
    UIfPageDrawThreadManager::PostToMainTask(UIfPageDrawThreadManager::MSG_IMAGE_THREAD_END, 0, m_bRun);
    return 0;
}

bool UIfImageLoadThread::TakePage(int page)
{
    std::lock_guard<std::mutex> ending(m_EndLock);
    if (m_bEnding)
        return false;
    m_nCurPage.store(page);
    m_bAskedAgain = true;
    return true;
}
