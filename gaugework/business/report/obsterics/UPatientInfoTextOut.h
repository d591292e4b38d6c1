#pragma once

// Writing patient texts into a caller's buffer of n_size bytes: at most
// n_size - 1 characters and a terminator. A null buffer or a size of 0 or
// less is written nothing.

#include "UOBCalculator.h"
#include "UPatientInfoConvert.h"

#include <cstring>
#include <string>

namespace patient_info_text
{
inline void CopyBounded(char* p_out, int n_size, const char* sz_text)
{
    if (p_out == nullptr || n_size <= 0)
        return;
    const size_t n_length = sz_text != nullptr ? std::strlen(sz_text) : 0;
    const size_t n_copied = n_length < static_cast<size_t>(n_size) ? n_length : static_cast<size_t>(n_size) - 1;
    if (n_copied > 0)
        std::memcpy(p_out, sz_text, n_copied);
    p_out[n_copied] = '\0';
}

// Appends after the text already in the buffer; a buffer whose text fills
// it already (or that holds no terminator within its size) gains nothing.
inline void AppendBounded(char* p_out, int n_size, const char* sz_text)
{
    if (p_out == nullptr || n_size <= 0)
        return;
    const void* p_end = std::memchr(p_out, '\0', static_cast<size_t>(n_size));
    if (p_end == nullptr)
        return;
    const size_t n_used = static_cast<size_t>(static_cast<const char*>(p_end) - p_out);
    CopyBounded(p_out + n_used, n_size - static_cast<int>(n_used), sz_text);
}

// The translated caption of a clinical reference kind: "LMP", "IVF",
// "PRV", "BBT", "EDD" or "DOC"; "LMP" for any other kind.
inline std::string ReferenceCaption(int n_kind)
{
    switch (n_kind)
    {
    case OBEDD_IVF:
    case OBEDD_PRV:
    case OBEDD_BBT:
    case OBEDD_EDD:
    case OBEDD_DOC:
        return UPatientInfoConvert::GetGAAndEDDItemStringFromType(static_cast<OBEDDTYPE>(n_kind));
    default:
        return UPatientInfoConvert::GetGAAndEDDItemStringFromType(OBEDD_LMP);
    }
}
} // namespace patient_info_text
