#pragma once

// Small helpers the measurement formatters share: every formatter hands out
// a new text that its caller frees with delete[].

#include "NLSTranslate.h"
#include "UMeasQualInfoWrapper.h"

#include <cstring>
#include <string>

namespace meas_param_text
{
inline char* NewText(const char* sz_text)
{
    const char* sz_source = sz_text != nullptr ? sz_text : "";
    const size_t n_length = std::strlen(sz_source);
    char* p_out = new char[n_length + 1];
    std::memcpy(p_out, sz_source, n_length + 1);
    return p_out;
}

inline char* NewText(const std::string& str_text) { return NewText(str_text.c_str()); }

// The translation of an English key; the table keeps the result.
inline const char* Translate(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

inline char* NewTranslatedText(const char* sz_key) { return NewText(Translate(sz_key)); }

// The translated caption of a qualifier value; null when it has none.
inline char* NewQualCaption(int n_category, int n_value)
{
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
    return sz_caption != nullptr ? NewText(sz_caption) : nullptr;
}

// The translated text of the row whose value matches, from a table of
// (value, key) rows; the empty text (or null, when asked) for none.
struct ValueText
{
    long long nValue;
    const char* szKey;
};

template <size_t N>
char* NewTableText(const ValueText (&rows)[N], long long n_value, bool b_null_when_absent)
{
    for (const ValueText& row : rows)
    {
        if (row.nValue == n_value)
            return NewTranslatedText(row.szKey);
    }
    return b_null_when_absent ? nullptr : NewText("");
}
} // namespace meas_param_text
