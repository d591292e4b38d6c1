#pragma once

#include "UPYCompareStrategy.h"

// Name search by prefix: a code matches every text that starts with it,
// ASCII letters without regard to case.
class ZUF_BASE_EXPORT UPYNameCompare : public UPYCompareStrategy
{
public:
    // 0 when `other` matches the LIKE pattern `code` + "%"
    // (UDBUserDefineFunc::DBIsLike), -1 otherwise.
    int Compare(const char* code, const char* other) override;
};
