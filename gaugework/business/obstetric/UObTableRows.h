#pragma once

#include "UException.h"
#include "UFGTableItem.h"
#include "UGATableItem.h"
#include "UOBTableInfo.h"
#include "UObTableHandler.h"

#include <string>
#include <vector>

// What the GA and the growth table do alike to fill their rows.
class UObTableRows
{
public:
    // The header and rows of a built-in record; a record whose header or
    // rows do not fit leaves the rows empty and the row count 0.
    template <class Row>
    static void FromRecord(UObTableRecord record, const UObTableHandler& handler, const std::string& str_author_id,
                           int32_t n_meas_id, UOBTableInfo& info, std::vector<Row>& rows)
    {
        info.strAuthorId = str_author_id;
        info.nMeasId = n_meas_id;
        rows.clear();
        if (!handler.ExtractTableInfo(record, info) ||
            !UObTableHandler::RowsFit(record, info.nItemNum, RowSize(static_cast<const Row*>(nullptr))))
        {
            info.nItemNum = 0;
            return;
        }
        rows.resize(static_cast<size_t>(info.nItemNum));
        if (!Extract(handler, record, rows))
        {
            rows.clear();
            info.nItemNum = 0;
        }
    }

    // Copies the header's row count of rows; null rows with a positive count
    // are reported and leave the table without rows.
    template <class Row>
    static void Copy(const Row* p_rows, UOBTableInfo& info, std::vector<Row>& rows)
    {
        const bool table_item = p_rows != nullptr;
        if (info.nItemNum > 0 && !table_item)
            UException::Assert("m_pTable && table_item", "", __FILE__, __LINE__);
        if (info.nItemNum <= 0 || !table_item)
        {
            info.nItemNum = 0;
            return;
        }
        rows.assign(p_rows, p_rows + info.nItemNum);
    }

private:
    static int32_t RowSize(const UGATableItem*) { return UObTableHandler::s_nGARowSize; }
    static int32_t RowSize(const UFGTableItem*) { return UObTableHandler::s_nFGRowSize; }
    static bool Extract(const UObTableHandler& handler, UObTableRecord record, std::vector<UGATableItem>& rows)
    {
        return handler.ExtractGATableItem(record, rows.data(), static_cast<int32_t>(rows.size()));
    }
    static bool Extract(const UObTableHandler& handler, UObTableRecord record, std::vector<UFGTableItem>& rows)
    {
        return handler.ExtractFGTableItem(record, rows.data(), static_cast<int32_t>(rows.size()));
    }
};
