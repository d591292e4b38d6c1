/*
 * Keeps a deep copy of a text table and answers a code with the translation of the entry at code
 * minus start index. The constructors and the assignment fill the table through CopyTable and
 * FreeTable gives it up, so each object deletes texts of its own.
 */
#include "UKeenBreastToStr.h"

#include "UException.h"
#include "UMeasParamTextTools.h"

UKeenBreastToStr::UKeenBreastToStr(const char* const* texts, int32_t n_size, int32_t n_start_index)
    : mStartIdx(n_start_index)
{
    CopyTable(texts, n_size);
}

UKeenBreastToStr::UKeenBreastToStr(const UKeenBreastToStr& other) : UStrToStr(other), mStartIdx(other.mStartIdx)
{
    CopyTable(other.mTable, other.mTableSize);
}

UKeenBreastToStr& UKeenBreastToStr::operator=(const UKeenBreastToStr& other)
{
    if (this != &other)
    {
        FreeTable();
        CopyTable(other.mTable, other.mTableSize);
        mStartIdx = other.mStartIdx;
    }
    return *this;
}

UKeenBreastToStr::~UKeenBreastToStr() { FreeTable(); }

// Expects an empty table: a null or empty source returns early and leaves the members as they are,
// which is why the assignment frees first.
void UKeenBreastToStr::CopyTable(const char* const* texts, int32_t n_size)
{
    if (texts == nullptr || n_size <= 0)
        return;
    mTable = new char*[static_cast<size_t>(n_size)];
    for (int32_t i = 0; i < n_size; ++i)
        mTable[i] = meas_param_text::NewText(texts[i]);
    mTableSize = n_size;
}

void UKeenBreastToStr::FreeTable()
{
    for (int32_t i = 0; i < mTableSize; ++i)
        delete[] mTable[i];
    delete[] mTable;
    mTable = nullptr;
    mTableSize = 0;
}

char* UKeenBreastToStr::Execute(long long value) const
{
    if (value == -2 || value == -3)
        return meas_param_text::NewText("");
    const long long param = value == -1 ? 0 : value;
    if (!(((param - mStartIdx) >= 0) && ((param - mStartIdx) < mTableSize)))
    {
        ZUF_ASSERT(((param - mStartIdx) >= 0) && ((param - mStartIdx) < mTableSize));
        return meas_param_text::NewText("");
    }
    // With a start index of 5, the value 7 reads element 2.
    return meas_param_text::NewTranslatedText(mTable[param - mStartIdx]);
}
