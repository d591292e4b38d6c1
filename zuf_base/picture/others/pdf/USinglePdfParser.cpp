/*
 * Renders a document's pages ahead of need and keeps each bitmap under a string key.
 * RegisterPdfFile opens the document, fills the set of pending pages and starts a thread whose Run
 * takes pages from that set through ParsePerPage. GetDIB answers from the cache, or else goes
 * through the same ParsePerPage. One lock covers the set and the cache; the document has a lock of
 * its own, taken after the parser's.
 */
#include "USinglePdfParser.h"

#include "MUPDFDocument.h"
#include "UDIB.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UImage.h"
#include "UPdfParseThread.h"
#include "UZufBaseConfigManager.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
// Releases the lock on early returns and exceptions too. The lock has to be recursive: Run and
// GetDIB already hold it when ParsePerPage takes it again.
class ParserLocker
{
public:
    explicit ParserLocker(ULock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~ParserLocker() { m_Lock.Unlock(); }
    ParserLocker(const ParserLocker&) = delete;
    ParserLocker& operator=(const ParserLocker&) = delete;

private:
    ULock& m_Lock;
};
} // namespace

USinglePdfParser::USinglePdfParser() : UObject(nullptr, 0) {}

USinglePdfParser::~USinglePdfParser()
{
    // The thread works on this object's members, so it has to end before they are destroyed.
    Clear();
}

void USinglePdfParser::RegisterPdfFile(const char* path, int dpi)
{
    Clear();
    m_Path = path ? path : "";
    MUPDFDocument::Pdf_Open(m_Path.c_str(), 1);
    MUPDFDocument::LockFile();
    if (dpi == -1)
    {
        UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
        dpi = config ? config->GetKeyValue("Machine_Physic_DPI", -1) : -1;
    }
    MUPDFDocument::Pdf_Zoom(dpi);
    const int pages = MUPDFDocument::GetNumPages();
    {
        ParserLocker locker(m_Lock);
        for (int page = 1; page <= pages; ++page)
            m_PendingPages.insert(page);
    }
    // Run looks the parser up through USinglePdfParserManager, so pages are rendered ahead only
    // for the parser held there. It reads m_Path and the pending set, which must be complete
    // before Start, as must the zoom.
    m_pParseThread = new UPdfParseThread();
    m_pParseThread->Start("pdf_parse", 0);
}

UDIB* USinglePdfParser::GetDIB(const char* key)
{
    if (key == nullptr)
        return nullptr;
    ParserLocker locker(m_Lock);
    const auto cached = m_PageCache.find(key);
    if (cached != m_PageCache.end())
        return cached->second;
    std::string path;
    int page = 0;
    ParsePath(key, path, page);
    return ParsePerPage(key, page);
}

void USinglePdfParser::Clear()
{
    // The thread is ended before the parser lock is taken: it holds that
    // lock until its last page, so waiting for it under the lock would never end.
    if (m_pParseThread != nullptr)
    {
        m_pParseThread->End();
        delete m_pParseThread;
        m_pParseThread = nullptr;
    }
    ParserLocker locker(m_Lock);
    MUPDFDocument::UnLockFile();
    m_PendingPages.clear();
    MUPDFDocument::Pdf_Close();
    for (auto& entry : m_PageCache)
        delete entry.second;
    m_PageCache.clear();
}

std::string USinglePdfParser::GenQueryKey(const char* path, int page)
{
    const char* text = path ? path : "";
    // The first call only measures. The second gets one byte more than the key's size for the
    // terminating null. Path "a.pdf" and page 3 give "a.pdf-3.PDF".
    const int length = std::snprintf(nullptr, 0, "%s-%d.PDF", text, page);
    std::string key(static_cast<size_t>(length), '\0');
    std::snprintf(key.data(), key.size() + 1, "%s-%d.PDF", text, page);
    return key;
}

void USinglePdfParser::ParsePath(const char* key, std::string& path, int& page)
{
    const std::string text = key ? key : "";
    page = 0;
    // The path may hold dashes itself, so the last one separates: "a-b.pdf-12.PDF" gives the path
    // "a-b.pdf" and, with 4 characters cut from "12.PDF", page 12.
    const size_t dash = text.rfind('-');
    if (dash == std::string::npos)
    {
        path = text;
        return;
    }
    path = text.substr(0, dash);
    std::string number = text.substr(dash + 1);
    if (number.size() >= 4)
        number.resize(number.size() - 4);
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(number.c_str(), &end, 10);
    // Without digits, or with a number beyond int, page stays 0.
    if (end == number.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return;
    page = static_cast<int>(value);
}

UDIB* USinglePdfParser::ParsePerPage(const char* key, int page)
{
    ParserLocker locker(m_Lock);
    UDIB* dib = nullptr;
    {
        // The page is chosen, rendered and copied under the document's lock:
        // a zoom or rendering on another thread in between would free the
        // pixels read here.
        MUPDFDocument::Guard document;
        MUPDFDocument::Pdf_GoToPage(page);
        MUPDFDocument::Pdf_ShowPage(1, 1);
        const int width = MUPDFDocument::GetImgWidth();
        const int height = MUPDFDocument::GetImgHeight();
        const unsigned char* data = MUPDFDocument::GetImgData();
        if (width <= 0 || height <= 0 || data == nullptr)
        {
            // An empty set ends the loop in Run, which would otherwise take the same page again
            // without end. The other pending pages are given up with it.
            m_PendingPages.clear();
            return nullptr;
        }
        const UImage image(width, height, reinterpret_cast<const unsigned int*>(data), 0);
        dib = new UDIB(height, width, 24, nullptr);
        image.ToDIB(dib);
    }
    const auto inserted = m_PageCache.emplace(key, dib);
    // Taking the page off the set keeps Run from rendering again what GetDIB got to first.
    const size_t erased = m_PendingPages.erase(page);
    ZUF_ASSERT(erased != 0);
    if (!inserted.second)
    {
        // The cache owns what it hands out: keep the first bitmap of the key.
        delete dib;
        return inserted.first->second;
    }
    return dib;
}
