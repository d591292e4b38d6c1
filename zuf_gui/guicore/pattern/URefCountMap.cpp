/*
 * Allocates, pins and frees the memory behind a grid of 8-bit dot counts and keeps the sums
 * derived from it in step. Allocate does its work in a bind of its own and leaves the map unbound,
 * so a caller must call Bind before counting and Unbind afterwards. The total, column sums and row
 * sums live outside the pooled memory and stay readable while the cells are unbound.
 */
#include "URefCountMap.h"

#include "LargeBufPool.h"
#include "UException.h"

#include <algorithm>
#include <cstring>

URefCountMap::URefCountMap(int width, int height)
    : mWidth(static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF))),
      mHeight(static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF))), mColumnSums(mWidth, 0), mRowSums(mHeight, 0)
{
}

URefCountMap::~URefCountMap()
{
    Free();
}

void URefCountMap::Allocate(unsigned char fill)
{
    Free();
    // At least one byte, so that an empty grid still reads as allocated
    // (its pattern is active).
    const size_t size = std::max<size_t>(static_cast<size_t>(mWidth) * mHeight, 1);
    Lalloc(&mHandler, size, 1, __FILE__, __LINE__);
    ZUF_ASSERT(mHandler.Allocated());
    if (!mHandler.Allocated())
        return;
    Bind();
    if (mBuffer != nullptr)
    {
        std::memset(mBuffer, fill, size);
        m_nTotal = int64_t(fill) * int64_t(mWidth) * int64_t(mHeight);
        // A column has mHeight cells and a row mWidth: fill 1 on a 10 by 4 grid gives a total of
        // 40, column sums of 4 and row sums of 10.
        std::fill(mColumnSums.begin(), mColumnSums.end(), uint32_t(fill) * mHeight);
        std::fill(mRowSums.begin(), mRowSums.end(), uint32_t(fill) * mWidth);
    }
    Unbind();
}

void URefCountMap::Free()
{
    m_nTotal = 0;
    std::fill(mColumnSums.begin(), mColumnSums.end(), 0u);
    std::fill(mRowSums.begin(), mRowSums.end(), 0u);
    mBuffer = nullptr;
    if (mHandler.Allocated())
        lfree(&mHandler);
}

void URefCountMap::Bind()
{
    mBuffer = mHandler.Allocated() ? static_cast<unsigned char*>(mHandler.GetPtr()) : nullptr;
    ZUF_ASSERT(mBuffer);
}

void URefCountMap::Unbind()
{
    mBuffer = nullptr;
    if (mHandler.Allocated())
        mHandler.ReleasePtr();
}

unsigned char* URefCountMap::ReportCell(int x, int y) const
{
    // clang-format off
    ZUF_ASSERT(mBuffer && x>=0 && x<mWidth && y>=0 && y<mHeight);
    // clang-format on
    return nullptr;
}

void URefCountMap::ReportCount(const unsigned char* p) const
{
    // clang-format off
    if (*p == 0)
        ZUF_ASSERT(*p>0);
    else
        ZUF_ASSERT(*p<=MAX_COUNT);
    // clang-format on
}
