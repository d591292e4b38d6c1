#pragma once

// Typed values as the measurement store hands them out: a state
// (UMeasDataFlag), a unit (13000, no unit, by default) and the value. A
// fresh holder has no value.

#include "GaugeworkExport.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UMeasCodes.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <string>
#include <vector>

class GAUGEWORK_EXPORT UDBData
{
public:
    static constexpr UnitType NO_UNIT = 13000;

    int32_t GetFlag() const { return m_nFlag; }
    void SetFlag(int32_t flag) { m_nFlag = flag; }
    UnitType GetUnit() const { return m_eUnit; }
    void SetUnit(UnitType unit) { m_eUnit = unit; }

    bool HasValue() const { return m_nFlag != MEAS_DATA_NO_VALUE; }
    bool HasInRangeValue() const { return m_nFlag == MEAS_DATA_IN_RANGE; }
    bool HasOutRangeValue() const { return m_nFlag == MEAS_DATA_OUT_RANGE; }

protected:
    int32_t m_nFlag = MEAS_DATA_NO_VALUE;
    UnitType m_eUnit = NO_UNIT;
};

class GAUGEWORK_EXPORT UDBFloatData : public UDBData
{
public:
    float GetValue() const { return m_fValue; }
    void SetValue(float value) { m_fValue = value; }

private:
    float m_fValue = 0.0f;
};

class GAUGEWORK_EXPORT UDBIntData : public UDBData
{
public:
    int32_t GetValue() const { return m_nValue; }
    void SetValue(int32_t value) { m_nValue = value; }

private:
    int32_t m_nValue = 0;
};

// A text of at most MAX_LENGTH characters; a longer one is cut.
class GAUGEWORK_EXPORT UDBStrData : public UDBData
{
public:
    static constexpr int MAX_LENGTH = 1024;

    UDBStrData() { m_szValue[0] = '\0'; }

    const char* GetValue() const { return m_szValue; }
    // A null text stores the empty text.
    void SetValue(const char* text);
    void SetValue(const std::string& text) { SetValue(text.c_str()); }

private:
    char m_szValue[MAX_LENGTH + 1];
};

class GAUGEWORK_EXPORT UDBFloatArray : public UDBData
{
public:
    const std::vector<float>& GetValue() const { return m_vValues; }
    void SetValue(const std::vector<float>& values) { m_vValues = values; }

private:
    std::vector<float> m_vValues;
};

class GAUGEWORK_EXPORT UDBDateData : public UDBData
{
public:
    const UDate& GetValue() const { return m_Date; }
    void SetValue(const UDate& date) { m_Date = date; }

private:
    UDate m_Date;
};

class GAUGEWORK_EXPORT UDBDateTimeData : public UDBData
{
public:
    const UDateTime& GetValue() const { return m_DateTime; }
    void SetValue(const UDateTime& value) { m_DateTime = value; }

private:
    UDateTime m_DateTime;
};

// A heart rate and the cycles it was averaged over.
class GAUGEWORK_EXPORT UDBHRData : public UDBData
{
public:
    int32_t GetHRValue() const { return m_nRate; }
    int16_t GetHRCycle() const { return m_nCycle; }
    void SetValue(int32_t rate, int16_t cycle)
    {
        m_nRate = rate;
        m_nCycle = cycle;
    }

private:
    int32_t m_nRate = 0;
    int16_t m_nCycle = 0;
};
