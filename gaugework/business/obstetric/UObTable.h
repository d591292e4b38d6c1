#pragma once

#include "GaugeworkExport.h"
#include "UOBTableInfo.h"
#include "UObTableItem.h"

#include <cmath>
#include <cstdint>
#include <vector>

class OB_GROW_TABLE;
class UItemValueQueryParam;

// One OB table: a header and ascending rows, searched by binary search with
// linear interpolation between rows. Immutable once built.
class GAUGEWORK_EXPORT UObTable
{
public:
    explicit UObTable(const UOBTableInfo& info);
    virtual ~UObTable();
    UObTable& operator=(const UObTable&) = delete;

    // Fills a growth curve; GA tables leave it as it is.
    virtual void GetGrowTableItem(OB_GROW_TABLE& grow_table) const;
    virtual UObTableItem::UObTableType GetTableType() const { return UObTableItem::UNDEF_TABLE; }
    // Turns a spread found by QueryTable into the caller's unit; GA tables
    // report days and leave it.
    virtual void NormalizeSD(float& f_sd, UnitType e_caller_unit) const;
    virtual void SetGAUnitType() { m_Info.eGAUnit = 21000; }
    virtual void SetSDUnitType() = 0;
    // The row's measured value (GA tables) or mean (growth tables).
    virtual float GetMeasValue(int32_t n_row) const = 0;
    virtual uint16_t GetGA(int32_t n_row) const = 0;
    virtual float GetSdMinus(int32_t n_row) const = 0;
    virtual float GetSdPlus(int32_t n_row) const = 0;
    // 0 without a spread; else the spread above (GA tables) or half the band.
    virtual float GetSd(int32_t n_row) const = 0;
    virtual float GetCombinedSd(int32_t n_row) const = 0;
    // The packed spread interpolated over measured value between two rows.
    virtual void EstimateSd(float f_value, int32_t n_first, int32_t n_second, float& f_sd) const = 0;

    // The GA of a measured value in the caller's unit. True once the table
    // was consulted; a value outside the table gives GA 0 and SD 0 and
    // leaves has-SD as it was.
    bool QueryTable(float f_value, UnitType e_unit, int16_t& n_ga, float& f_sd, bool& b_has_sd) const;
    // The value (table unit) lies within the limits widened by half a display
    // step of the unit.
    bool IsInTable(float f_value) const;
    // GA tables only: the GA range of the row nearest the value; true only
    // when the range is not a single day.
    bool GetValidGARange(float f_value, UnitType e_unit, int16_t& n_low, int16_t& n_high) const;
    // The mean and spread at a GA (mean -1 outside the rows). Always true.
    bool QueryItemMeanValue(int32_t n_ga, UItemValueQueryParam& param) const;
    bool HasSdValue() const { return m_Info.eSDType != SD_TYPE_NONE; }

    float GetLowLimit() const { return m_Info.fLowLimit; }
    float GetHighLimit() const { return m_Info.fHighLimit; }
    UnitType GetValueUnitType() const { return m_Info.eValueUnit; }
    USDType GetSdType() const { return m_Info.eSDType; }
    int32_t GetNumofTableItem() const { return m_Info.nItemNum; }
    const std::string& GetAuthorId() const { return m_Info.strAuthorId; }
    int32_t GetMeasId() const { return m_Info.nMeasId; }
    UnitType GetGAUnitType() const { return m_Info.eGAUnit; }
    UnitType GetSDUnitType() const { return m_Info.eSDUnit; }
    const UOBTableInfo& GetOBTableInfo() const { return m_Info; }

    // Values closer than this are equal.
    static constexpr double s_dEpsilon = 1e-6;
    // y1 + (y1 - y2) / (x1 - x2) * (x - x1); y1 when x1 and x2 are equal
    // within 1e-6 (and then y1 and y2 must be equal too). Here, so that
    // every lookup's interpolation is inlined.
    static double CalcValue(double x, double x1, double x2, double y1, double y2)
    {
        if (!(std::fabs(x1 - x2) <= s_dEpsilon))
            return y1 + (y1 - y2) / (x1 - x2) * (x - x1);
        if (!(std::fabs(y1 - y2) <= s_dEpsilon))
            ReportUnequalEnds();
        return y1;
    }
    // A GA in days plus 0.5, whole part toward zero; a result that is no
    // number or outside 16 bits (damaged rows) counts as 0.
    static int16_t RoundToDays(double d_days)
    {
        const double d_value = d_days + 0.5;
        if (!(d_value > -32768.0 && d_value < 32768.0))
            return 0;
        return static_cast<int16_t>(static_cast<int32_t>(d_value));
    }

protected:
    UObTable(const UObTable& other) = default;

    UOBTableInfo m_Info;

private:
    static void ReportUnequalEnds();
    void Bisearch(float f_value, int16_t& n_ga, float& f_sd) const;
    void LinearEstimate(float f_value, int32_t n_first, int32_t n_second, int16_t& n_ga, float& f_sd) const;
    void BiserachMeanVal(int32_t n_ga, UItemValueQueryParam& param) const;

    // The range check's tolerance and the unit it belongs to (none yet).
    mutable UnitType m_eToleranceUnit = -1;
    mutable double m_dTolerance = 0.0;
    void PrepareSearchKeys() const;
    // The number of keys not above the value; ascending keys and a value
    // below infinity only.
    int32_t CountKeysNotAbove(float f_value) const;

    // GetMeasValue of every row, filled by the first search for the row
    // count it was filled for (-1: not yet), in blocks of s_nKeyBlock with at
    // least one infinity behind the rows; the last key of each block; and
    // whether the rows ascend (none below the one before it, none not a
    // number).
    static constexpr size_t s_nKeyBlock = 16;
    mutable int32_t m_nSearchRows = -1;
    mutable std::vector<float> m_vSearchKeys;
    mutable std::vector<float> m_vBlockLastKeys;
    mutable bool m_bKeysAscending = false;
};
