/*
 * Keeps a matrix of owned cell pointers: the constructor fills it with nulls, SetCell and
 * InsertRow put cells in, and the destructor deletes them. Cell and SetCell both rely on IsValid
 * for their bounds. Accept hands the visitor the table as a whole and does not walk the cells.
 */
#include "UTableGlyph.h"

#include "UCellGlyph.h"
#include "UException.h"
#include "UGlyphVisitor.h"

UTableGlyph::UTableGlyph(UGlyphContainer* parent, int rows, int columns, int alignment)
    : UGlyph(parent), m_nAlignment(alignment)
{
    ZUF_ASSERT(rows >= 0 && columns >= 0);
    mCells.assign(rows > 0 ? size_t(rows) : 0, std::vector<UCellGlyph*>(columns > 0 ? size_t(columns) : 0, nullptr));
}

// The cells are left out because two tables holding the same pointers would both delete them.
UTableGlyph::UTableGlyph(UGlyphContainer* parent, const UTableGlyph& source)
    : UGlyph(parent),
      m_BorderVisible(source.m_BorderVisible),
      m_dBorderWidth(source.m_dBorderWidth),
      m_bAutoAdaptWidth(source.m_bAutoAdaptWidth),
      m_nLeftIndent(source.m_nLeftIndent),
      m_nAlignment(source.m_nAlignment),
      m_dLeftPad(source.m_dLeftPad),
      m_dRightPad(source.m_dRightPad),
      m_dTopPad(source.m_dTopPad),
      m_dBottomPad(source.m_dBottomPad),
      m_bNeedNewTitle(source.m_bNeedNewTitle),
      m_bIndivisible(source.m_bIndivisible)
{
}

UTableGlyph::~UTableGlyph()
{
    for (std::vector<UCellGlyph*>& row : mCells)
        for (UCellGlyph*& cell : row)
        {
            delete cell;
            cell = nullptr;
        }
    mCells.clear();
}

void UTableGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitTable(this);
}

bool UTableGlyph::IsValid(int row, int column) const
{
    // The column is checked against its own row, as rows may differ in length.
    return row >= 0 && column >= 0 && size_t(row) < mCells.size() && size_t(column) < mCells[size_t(row)].size();
}

UCellGlyph* UTableGlyph::Cell(int row, int column) const
{
    return IsValid(row, column) ? mCells[size_t(row)][size_t(column)] : nullptr;
}

bool UTableGlyph::SetCell(int row, int column, UCellGlyph* cell)
{
    // On false the cell has not been taken over, so the caller still has to delete it.
    if (!IsValid(row, column))
        return false;
    UCellGlyph*& place = mCells[size_t(row)][size_t(column)];
    // Storing the cell that is already there must not destroy it.
    if (place != cell)
        delete place;
    place = cell;
    return true;
}

void UTableGlyph::InsertRow(std::vector<UCellGlyph*>& row, int index)
{
    if (index >= 0 && size_t(index) > mCells.size())
    {
        ZUF_ASSERT(index < 0 || (unsigned int)index <= mCells.size());
        return;
    }
    // Only pointers are copied: the caller's vector still lists the cells, but they now belong to
    // the table. With two rows, index 2 passes the check above and inserts at the end, just as -1
    // does.
    if (index < 0)
        mCells.push_back(row);
    else
        mCells.insert(mCells.begin() + index, row);
}
