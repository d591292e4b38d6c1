/*
 * Checks a cell rectangle and turns it into the list of its cells, asking the top-left corner's
 * model for each one.
 */
#include "UItemSelectionRange.h"

#include "UAbstractModel.h"

bool UItemSelectionRange::IsValid() const
{
    if (!m_TopLeft.IsValid() || !m_BottomRight.IsValid())
        return false;
    if (m_BottomRight.Row() < m_TopLeft.Row() || m_BottomRight.Column() < m_TopLeft.Column())
        return false;
    // Parent asks the model, so the plain field checks come first.
    return m_TopLeft.Parent() == m_BottomRight.Parent();
}

std::vector<UModelIndex> UItemSelectionRange::Indexes() const
{
    std::vector<UModelIndex> cells;
    if (!IsValid())
        return cells;
    // Index is not const: a lazy model may fill rows when asked.
    auto* model = const_cast<UAbstractModel*>(m_TopLeft.Model());
    const UModelIndex parent = m_TopLeft.Parent();
    // Both corners count: rows 2 to 4 and columns 1 to 2 give 3 * 2 = 6 cells.
    const int rows = m_BottomRight.Row() - m_TopLeft.Row() + 1;
    const int columns = m_BottomRight.Column() - m_TopLeft.Column() + 1;
    cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int c = m_TopLeft.Column(); c <= m_BottomRight.Column(); ++c)
        for (int r = m_TopLeft.Row(); r <= m_BottomRight.Row(); ++r)
            cells.push_back(model->Index(r, c, parent));
    return cells;
}
