#pragma once

#include "GaugeworkExport.h"
#include "UDBData.h"
#include "UDeque.h"
#include "UFetusList.h"
#include "UHistPlot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Everything one fetal growth curve draws: the item and its growth table
// (rows of gestational age with lower, middle and upper line values) and,
// for each of up to four fetuses, the current measured point and the
// points of earlier exams. Copies are deep.
class GAUGEWORK_EXPORT UTrendData
{
public:
    // A line value of -1 means the row has no value on that line.
    struct TableRow
    {
        UDBIntData ga;
        float fLower = -1.0f;
        float fMiddle = -1.0f;
        float fUpper = -1.0f;
    };

    struct FetusData
    {
        static constexpr int32_t HIST_ROOM = 50;

        bool bHasCur = false;
        bool bHasHist = false;
        UHistPlot CurPoint;
        // Oldest first.
        std::unique_ptr<UDeque<UHistPlot>> pHist = std::make_unique<UDeque<UHistPlot>>(HIST_ROOM);
    };

    UTrendData() = default;
    UTrendData(const UTrendData& other);
    UTrendData& operator=(const UTrendData& other);
    ~UTrendData();

    void Copy(const UTrendData& o);
    // The table, author and flags stay; the current points keep their own
    // gestational ages.
    void CopyMeasData(const UTrendData& o);
    static void CopyHistData(UDeque<UHistPlot>& dst, const UDeque<UHistPlot>& src);

    // The curve's axis always spans these weeks.
    int GetStartGAWeek() const { return 0; }
    int GetEndGAWeek() const { return 45; }
    // -1 without rows.
    int GetMinGA() const;
    int GetMaxGA() const;
    float GetFgMaxValue() const;
    float GetFgMinValue() const;

    // Replaces the rows by n_rows default rows (none for 0 or less).
    void ResetRows(int32_t n_rows);

    int32_t m_nItemId = -1;
    std::string m_strAuthor;
    bool m_bPrint = true;
    UnitType m_eUnit = UDBData::NO_UNIT;
    // m_nRowCount rows in ascending gestational age, or null.
    TableRow* m_pTableRows = nullptr;
    bool m_bHasSD = false;
    bool m_bHasGA = false;
    int32_t m_nRowCount = -1;
    // Rows, counted from the end of the table, that carry both band values.
    int32_t m_nSDRowCount = -1;
    int32_t m_nFetusCount = 1;
    // Only the first fetus entry is used.
    bool m_bFetusIndependent = false;
    FetusData m_FetusData[OB_FETUS_NUM];
    std::string m_strSDDesc;
    std::vector<std::string> m_vecSDNames;

private:
    // The rows a scan may read: none without an array.
    int32_t ScanRows() const { return m_pTableRows != nullptr && m_nRowCount > 0 ? m_nRowCount : 0; }
};
