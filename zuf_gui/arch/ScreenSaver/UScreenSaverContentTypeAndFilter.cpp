/*
 * Answers lookups by index from two parallel tables, with null for an index out of range.
 */
#include "UScreenSaverContentTypeAndFilter.h"

// Both tables share one index: "Picture" at 0 goes with "BMP|PNG|JPG|TIF" at 0. A new type needs
// an entry in each and a higher CONTENT_TYPE_COUNT.
const char* const UScreenSaverContentTypeAndFilter::m_sSaverContentType[CONTENT_TYPE_COUNT] = {"Picture", "Font",
                                                                                               "Film"};
const char* const UScreenSaverContentTypeAndFilter::m_sSaverContentFilter[CONTENT_TYPE_COUNT] = {"BMP|PNG|JPG|TIF",
                                                                                                 "", ""};

const char* UScreenSaverContentTypeAndFilter::getContentType(int index)
{
    return index >= 0 && index < CONTENT_TYPE_COUNT ? m_sSaverContentType[index] : nullptr;
}

const char* UScreenSaverContentTypeAndFilter::getContentFilter(int index)
{
    return index >= 0 && index < CONTENT_TYPE_COUNT ? m_sSaverContentFilter[index] : nullptr;
}
