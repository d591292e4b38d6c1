/*
 * Frees each cell's style before the cell that holds its pointer.
 */
#include "UMeasResultViewDataRow.h"

UMeasResultViewDataRow::~UMeasResultViewDataRow()
{
    for (Cell* p_cell : m_vecCells)
    {
        if (p_cell == nullptr)
            continue;
        delete p_cell->pStyle;
        delete p_cell;
    }
}
