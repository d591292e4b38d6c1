#pragma once

#include "ZufBaseExport.h"

// A text on its way into the XML library: the library's UTF-16 form of a
// text in the process code page, or a copy of a UTF-16 text.
//
// The library never receives a null text from here: an empty (or null) text
// gives the empty UTF-16 text.
class ZUF_BASE_EXPORT UXercesString
{
public:
    // A text in the process code page; null is reported as "NULL!=str".
    explicit UXercesString(const char* str);
    // A copy of a zero-terminated UTF-16 text (null gives the empty text).
    explicit UXercesString(const char16_t* wstr);
    ~UXercesString();

    // The UTF-16 text, never null.
    const char16_t* UnicodeForm() const;
    operator const char16_t*() const { return UnicodeForm(); }
    bool IsEmpty() const { return m_pBuffer == nullptr; }

    UXercesString(const UXercesString&) = delete;
    UXercesString& operator=(const UXercesString&) = delete;

private:
    // Owned, zero-terminated; null when the text is empty.
    char16_t* m_pBuffer;
};
