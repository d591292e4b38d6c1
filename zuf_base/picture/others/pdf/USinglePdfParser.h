#pragma once

#include "ULock.h"
#include "UObject.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

class UDIB;
class UPdfParseThread;

// Renders the pages of one registered PDF file into 24-bit bitmaps, all of
// them in the background on the thread "pdf_parse", and hands them out by
// the key GenQueryKey(path, page). The bitmaps belong to the parser and stay
// valid until the next Clear, RegisterPdfFile or the parser's destruction.
//
// The background thread holds the parser's lock until every page is
// rendered: GetDIB and Clear on other threads wait for it.
class ZUF_BASE_EXPORT USinglePdfParser : public UObject
{
public:
    USinglePdfParser();
    ~USinglePdfParser() override;

    // Ends any earlier file, opens path and starts rendering its pages at
    // dpi; -1 takes the setting "Machine_Physic_DPI" (-1 when it is absent,
    // which leaves the resolution to the viewer library).
    void RegisterPdfFile(const char* path, int dpi);
    // The page of key: the cached bitmap, else one rendered now; null when
    // the page cannot be rendered.
    UDIB* GetDIB(const char* key);
    // Waits for the background thread, closes the document and frees the bitmaps.
    void Clear();

    // "<path>-<page>.PDF"
    static std::string GenQueryKey(const char* path, int page);

private:
    friend class UPdfParseThread;

    // Splits a key at its last '-': the path before it, the page number
    // after it (less the 4 characters of ".PDF"; 0 when there is none).
    static void ParsePath(const char* key, std::string& path, int& page);
    UDIB* ParsePerPage(const char* key, int page);

    std::string m_Path;
    std::set<int32_t> m_PendingPages;
    std::map<std::string, UDIB*> m_PageCache;
    ULock m_Lock;
    UPdfParseThread* m_pParseThread = nullptr;
};
