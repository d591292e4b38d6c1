/*
 * Frees the rows, title row and margins; null pointers are simply skipped.
 */
#include "UMeasResultViewFormData.h"

#include "UMeasResultViewDataRow.h"

UMeasResultViewFormData::~UMeasResultViewFormData()
{
    for (UMeasResultViewDataRow* p_row : m_vecRows)
        delete p_row;
    delete m_pTitleRow;
    delete[] m_pMargins;
}
