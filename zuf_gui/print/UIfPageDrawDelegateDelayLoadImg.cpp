/*
 * Draws a picture from the cache if its bitmap is there; otherwise it leaves a request and draws a
 * frame. The preloaded pages are searched first, then the requested pictures, each under its own
 * lock. Drawing happens after both locks are released. Nothing here starts the loading thread.
 */
#include "UIfPageDrawDelegateDelayLoadImg.h"

#include "UDIB.h"
#include "UIfPageDrawCache.h"
#include "UIfPainter.h"

#include <mutex>

void UIfPageDrawDelegateDelayLoadImg::OnImage(UXmlNode* node, Origin origin)
{
    if (node == nullptr || m_pPainter == nullptr)
        return;
    const ImageBox box = ReadImage(node, origin);
    if (box.path.empty())
        return;
    UIfPageDrawCache* cache = UIfPageDrawCache::Instance();
    // A copy shares the bitmap's pixels: a thread may free the entry's
    // bitmap while this one draws.
    UDIB copy;
    {
        std::lock_guard<ULock> lock(cache->PageLock());
        // Pictures of all pages are searched, so one that repeats, such as a logo, is found
        // wherever it was preloaded.
        for (const UIfPageDrawCache::PageEntry* page : cache->Pages())
            for (const UIfPageDrawCache::ImageEntry* image : page->images)
                if (copy.GetConstImageData() == nullptr && image->bitmap != nullptr &&
                    image->Matches(box.path, box.width, box.height))
                    copy = *image->bitmap;
    }
    if (copy.GetConstImageData() == nullptr)
    {
        std::lock_guard<ULock> lock(cache->ImageLock());
        bool requested = false;
        for (const UIfPageDrawCache::ImageEntry* image : cache->Images())
        {
            if (!image->Matches(box.path, box.width, box.height))
                continue;
            // An entry without a bitmap still counts as requested, even after a failed load, so
            // repainting does not add duplicates.
            requested = true;
            if (image->bitmap != nullptr)
            {
                copy = *image->bitmap;
                break;
            }
        }
        if (copy.GetConstImageData() == nullptr && !requested)
        {
            cache->Images().push_back(
                UIfPageDrawCache::NewImage(box.path, box.x, box.y, box.width, box.height, m_nPageIndex));
        }
    }
    if (copy.GetConstImageData() != nullptr)
    {
        m_pPainter->DrawBitmap(box.x, box.y, box.width, box.height, 0, 0, &copy, box.type);
        return;
    }
    // A frame with the current pen stands for the picture until it comes.
    const int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    m_pPainter->DrawLine(box.x, box.y, right, box.y);
    m_pPainter->DrawLine(box.x, box.y, box.x, bottom);
    m_pPainter->DrawLine(box.x, bottom, right, bottom);
    m_pPainter->DrawLine(right, box.y, right, bottom);
}
