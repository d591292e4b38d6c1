#pragma once

// The translation keys of the clinical reference kinds. The clinical
// parameter captions mark LMP and EDD with "#" ("LMP#", "EDD#"); the item
// captions do not.

#include "UOBCalculator.h"

namespace ob_reference_keys
{
// Null for a kind without a caption (5 and any unknown kind).
inline const char* KeyOf(OBEDDTYPE e_type, bool b_marked)
{
    switch (e_type)
    {
    case OBEDD_LMP:
        return b_marked ? "LMP#" : "LMP";
    case OBEDD_IVF:
        return "IVF";
    case OBEDD_PRV:
        return "PRV";
    case OBEDD_BBT:
        return "BBT";
    case OBEDD_EDD:
        return b_marked ? "EDD#" : "EDD";
    case OBEDD_DOC:
        return "DOC";
    default:
        return nullptr;
    }
}

constexpr const char* kUndefinedType = "UNDEFINED TYPE";
} // namespace ob_reference_keys
