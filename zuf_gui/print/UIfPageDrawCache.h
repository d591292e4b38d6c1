#pragma once

#include "ULock.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <list>
#include <string>

class UDIB;
class UXmlNode;

// The print view's pictures, shared by the main task and the two loading
// threads: the laid-out pages with the pictures preloaded for them, and
// the pictures that painting asked for. Every read or change of a list, of
// a page's pictures and of a picture's bitmap happens under the lock of the
// list it belongs to; the two list locks are never held together.
class ZUF_GUI_EXPORT UIfPageDrawCache
{
public:
    // One picture as a page shows it; its key is path, width and height.
    struct ImageEntry
    {
        std::string path;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int pageIndex = 0;
        UDIB* bitmap = nullptr; // owned; null until loaded
        // The loading run in which the file last failed to load; 0 never.
        uint64_t failedRun = 0;

        bool Matches(const std::string& p, int w, int h) const { return path == p && width == w && height == h; }
    };
    // One laid-out page.
    struct PageEntry
    {
        int pageIndex = 0;
        UXmlNode* node = nullptr; // into the print view's document
        int width = 0;
        int height = 0;
        int resolution = 0; // the page's zoomed pixels per inch
        std::list<ImageEntry*> images;
        bool loaded = false;
    };

    // The process's cache, made on first use.
    static UIfPageDrawCache* Instance();

    // Clear, then empty lists.
    void Reset();
    // Frees every entry with its bitmap. Only after the threads stopped.
    void Clear();
    // Takes the entry.
    void AddPage(PageEntry* entry);
    // Call with the page lock held; the entry stays until Clear.
    PageEntry* FindPage(int index);
    // Whether a requested picture waits for its bitmap (pictures that failed
    // to load wait for the next loading run).
    bool HasUnloadedImage();

    // The lists and their locks.
    ULock& PageLock() { return m_PageLock; }
    ULock& ImageLock() { return m_ImageLock; }
    std::list<PageEntry*>& Pages() { return m_Pages; }
    std::list<ImageEntry*>& Images() { return m_Images; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    // Held by whoever walks a page node: the document's node wrappers are
    // not safe to walk from two threads at once. Taken before a list lock,
    // never after one.
    ULock& WalkLock() { return m_WalkLock; }

    // A new picture entry without bitmap; the caller adds it to a list.
    static ImageEntry* NewImage(const std::string& path, int x, int y, int width, int height, int page);
    // Frees a page's pictures; call with the page lock held.
    static void ReleaseImages(PageEntry& page);

    UIfPageDrawCache(const UIfPageDrawCache&) = delete;
    UIfPageDrawCache& operator=(const UIfPageDrawCache&) = delete;

private:
    UIfPageDrawCache() = default;

    ULock m_PageLock;
    ULock m_ImageLock;
    ULock m_WalkLock;
    std::list<PageEntry*> m_Pages;
    std::list<ImageEntry*> m_Images;
};
