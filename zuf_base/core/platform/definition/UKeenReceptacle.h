#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <cstdint>

// A 64-bit value with a text. Default construction gives the empty text and
// a value of 0, meaning "not set".
class ZUF_BASE_EXPORT UKeenReceptacle
{
public:
    UKeenReceptacle() = default;
    UKeenReceptacle(const UKeenReceptacle& other) = default;
    UKeenReceptacle& operator=(const UKeenReceptacle& other) = default;

    int64_t m_nValue = 0;
    UString m_strText;
};
