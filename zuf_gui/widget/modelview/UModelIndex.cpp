/*
 * Compares cell addresses by their own fields and hands every question about the tree or the
 * values to the model, with the index itself as the key.
 */
#include "UModelIndex.h"

#include "UAbstractModel.h"
#include "UVariant.h"

UModelIndex::UModelIndex(int row, int column, const UAbstractModel* model, void* internalData)
    : m_nRow(row), m_nColumn(column), m_pModel(model), m_pInternalData(internalData)
{
}

bool UModelIndex::operator==(const UModelIndex& other) const
{
    return m_nRow == other.m_nRow && m_nColumn == other.m_nColumn && m_pModel == other.m_pModel &&
           m_pInternalData == other.m_pInternalData;
}

bool UModelIndex::operator<(const UModelIndex& other) const
{
    // Row 1, column 5 comes before row 2, column 0. Two cells at one position with different
    // handles are equivalent here, yet unequal for operator==.
    if (m_nRow != other.m_nRow)
        return m_nRow < other.m_nRow;
    return m_nColumn < other.m_nColumn;
}

UModelIndex UModelIndex::Parent() const
{
    if (m_pModel == nullptr)
        return UModelIndex();
    // The model's parent lookup is not const: a lazy model may fill rows.
    return const_cast<UAbstractModel*>(m_pModel)->Parent(*this);
}

UModelIndex UModelIndex::Child(int row, int column) const
{
    if (m_pModel == nullptr)
        return UModelIndex();
    return const_cast<UAbstractModel*>(m_pModel)->Index(row, column, *this);
}

UModelIndex UModelIndex::Sibling(int row, int column) const
{
    if (m_pModel == nullptr)
        return UModelIndex();
    // For a top-level cell of a UTreeModel, Parent() is invalid, and Index takes that as the root.
    return const_cast<UAbstractModel*>(m_pModel)->Index(row, column, Parent());
}

void UModelIndex::Data(int role, UVariant& out) const
{
    if (m_pModel != nullptr)
        m_pModel->Data(*this, out, role);
}

bool UModelIndex::HasChild() const
{
    return m_pModel != nullptr && m_pModel->HasChild(*this);
}

bool RowLessThan(const UModelIndex& a, const UModelIndex& b)
{
    return a.Row() < b.Row();
}
