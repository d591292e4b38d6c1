#pragma once

// One row of a result form table: the row's id and flags, its height and
// its cells. The row owns its cells and their styles, not their user data.

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UMeasResultViewUserData;

class GAUGEWORK_EXPORT UMeasResultViewDataRow
{
public:
    // How a cell is drawn and whether it takes part in the column widths.
    struct Style
    {
        int32_t nWidth = -1; // fixed width; below 0 for none
        bool bBorder = true;
        bool bFill = true;
        uint32_t nColour = 0x0080FF;
        bool bFollowColumn = true;
        int32_t nHAlign = -1; // -1 keeps the table's default
    };
    // Merge kinds of a cell.
    enum Merge : int32_t
    {
        MERGE_NONE = 0,
        MERGE_START = 1,
        MERGE_CONTINUE = 2,
    };
    struct Cell
    {
        std::string strText; // lines separated by "\n"
        int32_t nMerge = MERGE_NONE;
        Style* pStyle = nullptr;                    // owned; may be null
        UMeasResultViewUserData* pUserData = nullptr; // not owned
    };

    UMeasResultViewDataRow() = default;
    virtual ~UMeasResultViewDataRow();
    UMeasResultViewDataRow(const UMeasResultViewDataRow&) = delete;
    UMeasResultViewDataRow& operator=(const UMeasResultViewDataRow&) = delete;

    virtual bool IsHeader() const { return m_bHeader; }

    int32_t m_nRowId = 0;
    bool m_bPopup = false;
    bool m_bBackground = false;
    int32_t m_nHeight = -1; // -1: the table's default
    std::vector<Cell*> m_vecCells; // owned
    bool m_bHeader = false;
};
