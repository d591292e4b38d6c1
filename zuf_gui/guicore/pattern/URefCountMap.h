#pragma once

#include "UBufferHandler.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// How many dots of an active pattern lie on each pixel of its boundary: one
// 8-bit cell per pixel, the cell of (x, y) at x + y * width. The memory
// comes from the large buffer pools while the pattern is active and is
// bound (pinned) only for the length of one screen operation. A cell outside
// the grid, or any cell while unbound, is reported and left alone.
class ZUF_GUI_EXPORT URefCountMap
{
public:
    static constexpr int MAX_COUNT = 127;

    URefCountMap(int width, int height);
    ~URefCountMap();
    URefCountMap(const URefCountMap&) = delete;
    URefCountMap& operator=(const URefCountMap&) = delete;

    // Takes the memory and sets every cell to fill.
    void Allocate(unsigned char fill);
    void Free();
    bool Allocated() const { return mHandler.Allocated(); }
    // Frozen patterns have no map memory.
    bool operator!() const { return !Allocated(); }

    void Bind();
    void Unbind();
    bool Bound() const { return mBuffer != nullptr; }

    // Inline: a pattern walk counts every dot it puts or takes off.
    void Increase(int x, int y)
    {
        if (unsigned char* p = Cell(x, y))
            CountUp(p, x, y);
    }
    // A zero cell is reported and stays 0. Gives the count left (0 for a
    // cell that cannot be read), what Count then answers.
    int Decrease(int x, int y)
    {
        unsigned char* p = Cell(x, y);
        return p != nullptr ? CountDown(p, x, y) : 0;
    }
    // Whether every cell of [x0, x1] x [y0, y1] (inclusive corners) is in the
    // grid with the map bound: a walk that stays in such a box counts with
    // the two calls below, which leave out the per-cell test.
    bool Covers(int x0, int y0, int x1, int y1) const
    {
        return mBuffer != nullptr && 0 <= x0 && x0 <= x1 && x1 < mWidth && 0 <= y0 && y0 <= y1 && y1 < mHeight;
    }
    // Increase and Decrease of a cell inside a box Covers vouched for.
    [[gnu::always_inline]] void IncreaseInside(int x, int y) { CountUp(mBuffer + x + static_cast<long>(y) * mWidth, x, y); }
    [[gnu::always_inline]] int DecreaseInside(int x, int y)
    {
        return CountDown(mBuffer + x + static_cast<long>(y) * mWidth, x, y);
    }
    // 0 for a cell that cannot be read. A cell in a column or a row that
    // counts nothing is 0 without reading it: a walk asks every active
    // pattern's map for each pixel it touches (most of them empty), and
    // the maps, a screen's size each, do not stay in the cache, while their
    // sums do.
    int Count(int x, int y) const
    {
        const unsigned char* p = Cell(x, y);
        if (p == nullptr || m_nTotal == 0 || mColumnSums[size_t(x)] == 0 || mRowSums[size_t(y)] == 0)
            return 0;
        return *p;
    }

    // The sum of all cells (0 when none counts a dot), and the sums of
    // column x (below Width()) and of row y (below Height()).
    int64_t Total() const { return m_nTotal; }
    uint32_t ColumnCount(int x) const { return mColumnSums[size_t(x)]; }
    uint32_t RowCount(int y) const { return mRowSums[size_t(y)]; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    // Past the limit the count goes on (up to what a cell holds), so that the
    // decreases that follow still end at 0. The cell's count is kept in a
    // register: the sums' stores could otherwise alias it and make the
    // compiler read it again.
    [[gnu::always_inline]] void CountUp(unsigned char* p, int x, int y)
    {
        const unsigned char count = *p;
        if (count < 0xFF)
        {
            *p = static_cast<unsigned char>(count + 1);
            ++m_nTotal;
            ++mColumnSums[size_t(x)];
            ++mRowSums[size_t(y)];
        }
        if (count >= MAX_COUNT)
            ReportCount(p);
    }
    [[gnu::always_inline]] int CountDown(unsigned char* p, int x, int y)
    {
        const unsigned char count = *p;
        if (count == 0)
        {
            ReportCount(p);
            return 0;
        }
        *p = static_cast<unsigned char>(count - 1);
        --m_nTotal;
        --mColumnSums[size_t(x)];
        --mRowSums[size_t(y)];
        return count - 1;
    }
    unsigned char* Cell(int x, int y) const
    {
        if (mBuffer == nullptr || x < 0 || x >= mWidth || y < 0 || y >= mHeight)
            return ReportCell(x, y);
        return mBuffer + x + static_cast<long>(y) * mWidth;
    }
    // The reports, out of line: a cell outside the grid or while unbound
    // (always null), a count past the limit or a decrease of 0.
    unsigned char* ReportCell(int x, int y) const;
    void ReportCount(const unsigned char* p) const;

    uint16_t mWidth;
    uint16_t mHeight;
    unsigned char* mBuffer = nullptr;
    UBufferHandler mHandler;
    // The sum of all cells, and those of each column's and each row's.
    int64_t m_nTotal = 0;
    std::vector<uint32_t> mColumnSums;
    std::vector<uint32_t> mRowSums;
};
