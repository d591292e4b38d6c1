/*
 * Copies growth curve data and finds the ranges its table covers. The copy constructor and
 * assignment both go through Copy, which replaces the whole curve, while CopyMeasData takes over
 * only the fetus measurements. The table is a raw array owned by the object, so reads of it are
 * bounded by ScanRows, which gives 0 when there is no array.
 */
#include "UTrendData.h"

#include <algorithm>

// The member initializers run first, so Copy finds a null table and allocated history queues.
UTrendData::UTrendData(const UTrendData& other) { Copy(other); }

UTrendData& UTrendData::operator=(const UTrendData& other)
{
    Copy(other);
    return *this;
}

UTrendData::~UTrendData() { delete[] m_pTableRows; }

void UTrendData::ResetRows(int32_t n_rows)
{
    delete[] m_pTableRows;
    m_pTableRows = n_rows > 0 ? new TableRow[n_rows] : nullptr;
    // Kept as passed, even when 0 or negative; ScanRows treats such counts as no rows.
    m_nRowCount = n_rows;
}

void UTrendData::Copy(const UTrendData& o)
{
    // Copying into itself would free the rows it is about to read.
    if (&o == this)
        return;
    m_nItemId = o.m_nItemId;
    m_eUnit = o.m_eUnit;
    m_strAuthor = o.m_strAuthor;

    delete[] m_pTableRows;
    m_pTableRows = nullptr;
    m_nRowCount = o.m_nRowCount;
    m_nSDRowCount = o.m_nSDRowCount;
    m_bPrint = o.m_bPrint;
    m_bFetusIndependent = o.m_bFetusIndependent;
    m_vecSDNames = o.m_vecSDNames;
    // Sized by ScanRows rather than the copied count, so a source with a count but no array leaves
    // this table null.
    const int32_t n_rows = o.ScanRows();
    if (n_rows > 0)
    {
        m_pTableRows = new TableRow[n_rows];
        std::copy(o.m_pTableRows, o.m_pTableRows + n_rows, m_pTableRows);
    }

    m_bHasSD = o.m_bHasSD;
    m_bHasGA = o.m_bHasGA;
    m_strSDDesc = o.m_strSDDesc;
    m_nFetusCount = o.m_nFetusCount;

    for (int32_t i = 0; i < OB_FETUS_NUM; ++i)
    {
        FetusData& own = m_FetusData[i];
        const FetusData& theirs = o.m_FetusData[i];
        own.bHasCur = theirs.bHasCur;
        own.bHasHist = theirs.bHasHist;
        // Points and histories are copied only where flagged; otherwise the old contents stay, and
        // the flag copied above marks them as not present.
        if (theirs.bHasCur)
            own.CurPoint = theirs.CurPoint;
        if (theirs.bHasHist)
            CopyHistData(*own.pHist, *theirs.pHist);
    }
}

void UTrendData::CopyMeasData(const UTrendData& o)
{
    if (&o == this)
        return;
    m_nFetusCount = o.m_nFetusCount;
    for (int32_t i = 0; i < OB_FETUS_NUM; ++i)
    {
        FetusData& own = m_FetusData[i];
        const FetusData& theirs = o.m_FetusData[i];
        own.bHasCur = theirs.bHasCur;
        own.bHasHist = theirs.bHasHist;
        own.CurPoint.value = theirs.CurPoint.value;
        own.CurPoint.valueUnit = theirs.CurPoint.valueUnit;
        CopyHistData(*own.pHist, *theirs.pHist);
    }
}

void UTrendData::CopyHistData(UDeque<UHistPlot>& dst, const UDeque<UHistPlot>& src)
{
    // Clearing first would empty the source if both were the same queue.
    if (&dst == &src)
        return;
    dst.Clear();
    for (int32_t i = 0; i < src.GetLength(); ++i)
        dst.AddTail(src[i]);
}

int UTrendData::GetMinGA() const { return ScanRows() > 0 ? m_pTableRows[0].ga.GetValue() : -1; }

// Rows ascend by gestational age, so the last one holds the maximum.
int UTrendData::GetMaxGA() const { return ScanRows() > 0 ? m_pTableRows[m_nRowCount - 1].ga.GetValue() : -1; }

float UTrendData::GetFgMaxValue() const
{
    float f_max = -1.0f;
    // Starting at -1, rows without a value never raise the result: upper values 30, -1 and 45 give
    // 45.
    for (int32_t i = 0; i < ScanRows(); ++i)
        f_max = std::max(f_max, m_bHasSD ? m_pTableRows[i].fUpper : m_pTableRows[i].fMiddle);
    return f_max;
}

float UTrendData::GetFgMinValue() const
{
    const int32_t n_rows = ScanRows();
    if (n_rows == 0)
        return -1.0f;
    auto line = [this](int32_t i) { return m_bHasSD ? m_pTableRows[i].fLower : m_pTableRows[i].fMiddle; };
    float f_min = line(0);
    for (int32_t i = 1; i < n_rows; ++i)
        f_min = std::min(f_min, line(i));
    return f_min;
}
