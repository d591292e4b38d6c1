#pragma once

#include <cstdint>
#include <string>

namespace DcmFrmDataStruct
{
// One replacement of a rewrite: the element with this tag (group in the high
// half, element in the low half) gets this text as its whole value.
struct TagValuePair
{
    uint32_t m_nTag = 0;
    std::string m_strValue;
};
} // namespace DcmFrmDataStruct
