/*
 * Collects one table for a report: callers set the caption and kind, then append rows and special
 * values, which keep the order in which they were added. Everything is held by value, so copying a
 * table copies its contents.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UIMTSpecialData.h"
#include "UReportQIMTData.h"

#include <cstdint>
#include <string>
#include <vector>

// One intima-media table of a report: its caption, its kind (0 IMT,
// 1 RIMT, 2 QAS; -1 until set), its rows and its routine values.
class GAUGEWORK_EXPORT UReportIMTData
{
public:
    UReportIMTData() = default;
    UReportIMTData(const UReportIMTData& other) = default;
    UReportIMTData& operator=(const UReportIMTData& other) = default;
    virtual ~UReportIMTData();

    void SetCaption(const std::string& str_caption) { m_strCaption = str_caption; }
    const std::string& GetCaption() const { return m_strCaption; }
    void SetIMTType(int32_t n_type) { m_nIMTType = n_type; }
    int32_t GetIMTType() const { return m_nIMTType; }
    void AddIMTData(const UReportQIMTData& row) { m_vecRows.push_back(row); }
    // Hands out the live vector, so edits change the table; a later AddIMTData may reallocate it
    // and invalidate references to rows.
    std::vector<UReportQIMTData>& GetIMTDataList() { return m_vecRows; }
    void AddSpecialData(const UIMTSpecialData& value) { m_vecSpecial.push_back(value); }
    std::vector<UIMTSpecialData>& GetSpecialData() { return m_vecSpecial; }

private:
    std::string m_strCaption;
    // No check ties the kind to the rows added.
    int32_t m_nIMTType = -1;
    std::vector<UReportQIMTData> m_vecRows;
    std::vector<UIMTSpecialData> m_vecSpecial;
};
