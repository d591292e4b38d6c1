#pragma once

#include "GaugeworkExport.h"
#include "UStrToStr.h"

#include <cstdint>

// One finding of the automatic breast analysis (shape, margin, ...) as the
// translation of its text. The formatter owns a copy of its table, whose
// element 0 is the blank for "not set"; -1 counts as that blank, -2 and -3
// show nothing.
class GAUGEWORK_EXPORT UKeenBreastToStr : public UStrToStr
{
public:
    UKeenBreastToStr(const char* const* texts, int32_t n_size, int32_t n_start_index);
    UKeenBreastToStr(const UKeenBreastToStr& other);
    UKeenBreastToStr& operator=(const UKeenBreastToStr& other);
    ~UKeenBreastToStr() override;

    char* Execute(long long value) const override;

    int32_t GetTableSize() const { return mTableSize; }

private:
    void CopyTable(const char* const* texts, int32_t n_size);
    void FreeTable();

    char** mTable = nullptr;
    int32_t mTableSize = 0;
    int32_t mStartIdx = 0;
};
