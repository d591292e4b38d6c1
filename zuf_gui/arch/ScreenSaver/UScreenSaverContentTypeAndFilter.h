#pragma once

#include "ZufGuiExport.h"

// The content types the screen saver's settings page offers and the file
// filter of each (entries separated by '|'; empty: no files of their own).
class ZUF_GUI_EXPORT UScreenSaverContentTypeAndFilter
{
public:
    static constexpr int CONTENT_TYPE_COUNT = 3;

    // Null for an index outside 0 to 2.
    static const char* getContentType(int index);
    static const char* getContentFilter(int index);

    static const char* const m_sSaverContentType[CONTENT_TYPE_COUNT];
    static const char* const m_sSaverContentFilter[CONTENT_TYPE_COUNT];

    UScreenSaverContentTypeAndFilter() = delete;
};
