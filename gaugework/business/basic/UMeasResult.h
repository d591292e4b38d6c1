#pragma once

// What a ruler calculator reports: a value labelled with its meaning and
// unit. The kinds answer the value-kind codes of UMeasValue in GetDataType;
// a getter of another kind answers false and leaves its outputs alone.

#include "GaugeworkExport.h"
#include "UDate.h"
#include "UMeasValue.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasResult
{
public:
    // The code that labels a result; rulers list the codes they output and
    // controllers pick results up by code. Only the codes other code names
    // are spelt out.
    enum VALUE_MEANING : int32_t
    {
        MEANING_AREA = 10,
        MEANING_HISTOGRAM = 12,
        MEANING_DIST = 15,
        MEANING_HEART_RATE = 21,
        MEANING_DEPTH = 31,
        MEANING_PS = 41,
        MEANING_VTI = 47
    };

    UMeasResult(int32_t meaning, UnitType unit) : m_eMeaning(meaning), m_eUnit(unit) {}
    virtual ~UMeasResult();

    virtual int GetDataType() const = 0;

    int32_t GetValueMeaning() const { return m_eMeaning; }
    UnitType GetUnitType() const { return m_eUnit; }

    virtual bool GetFloat(float& value) const;
    virtual bool GetInt(int& value) const;
    virtual bool GetUnSignedInt(uint32_t& value) const;
    virtual bool GetFloatArray(std::vector<float>& values) const;
    virtual bool GetArray(std::vector<int32_t>& values) const;
    virtual bool GetDate(UDate& value) const;
    virtual bool GetPoint(int16_t& x, int16_t& y) const;
    virtual bool GetHRValue(int32_t& rate, int16_t& cycle) const;

protected:
    UMeasResult(const UMeasResult&) = default;
    UMeasResult& operator=(const UMeasResult&) = default;

private:
    int32_t m_eMeaning;
    UnitType m_eUnit;
};

class GAUGEWORK_EXPORT UMeasResultFloat : public UMeasResult
{
public:
    UMeasResultFloat(float value, int32_t meaning, UnitType unit) : UMeasResult(meaning, unit), m_fValue(value) {}
    int GetDataType() const override { return MEAS_VALUE_FLOAT; }
    bool GetFloat(float& value) const override;

private:
    float m_fValue;
};

class GAUGEWORK_EXPORT UMeasResultInt : public UMeasResult
{
public:
    UMeasResultInt(int32_t value, int32_t meaning, UnitType unit) : UMeasResult(meaning, unit), m_nValue(value) {}
    int GetDataType() const override { return MEAS_VALUE_INT; }
    bool GetInt(int& value) const override;

private:
    int32_t m_nValue;
};

// Answers 14; the follicle controller reads that as the start of a new group.
class GAUGEWORK_EXPORT UMeasResultUnSignedInt : public UMeasResult
{
public:
    UMeasResultUnSignedInt(uint32_t value, int32_t meaning, UnitType unit)
        : UMeasResult(meaning, unit), m_uValue(value)
    {
    }
    int GetDataType() const override { return MEAS_VALUE_UNSIGNED_INT; }
    bool GetUnSignedInt(uint32_t& value) const override;

private:
    uint32_t m_uValue;
};

// Copies count values; a null array with a positive count is reported and
// gives the empty array.
class GAUGEWORK_EXPORT UMeasResultFloatArray : public UMeasResult
{
public:
    UMeasResultFloatArray(const float* values, int count, int32_t meaning, UnitType unit);
    int GetDataType() const override { return MEAS_VALUE_FLOAT_ARRAY; }
    bool GetFloatArray(std::vector<float>& values) const override;

private:
    std::vector<float> m_vValues;
};

class GAUGEWORK_EXPORT UMeasResultIntArray : public UMeasResult
{
public:
    UMeasResultIntArray(const int32_t* values, int count, int32_t meaning, UnitType unit);
    int GetDataType() const override { return MEAS_VALUE_INT_ARRAY; }
    bool GetArray(std::vector<int32_t>& values) const override;

private:
    std::vector<int32_t> m_vValues;
};

class GAUGEWORK_EXPORT UMeasResultDate : public UMeasResult
{
public:
    UMeasResultDate(const UDate& date, int32_t meaning, UnitType unit) : UMeasResult(meaning, unit), m_Date(date) {}
    int GetDataType() const override { return MEAS_VALUE_DATE; }
    bool GetDate(UDate& value) const override;

private:
    UDate m_Date;
};

class GAUGEWORK_EXPORT UMeasResultPoint : public UMeasResult
{
public:
    UMeasResultPoint(int16_t x, int16_t y, int32_t meaning, UnitType unit) : UMeasResult(meaning, unit), m_nX(x), m_nY(y)
    {
    }
    int GetDataType() const override { return MEAS_VALUE_POINT; }
    bool GetPoint(int16_t& x, int16_t& y) const override;

private:
    int16_t m_nX;
    int16_t m_nY;
};

// A heart rate with the number of cycles it was averaged over.
class GAUGEWORK_EXPORT UMeasResultHR : public UMeasResult
{
public:
    UMeasResultHR(int32_t rate, int16_t cycle, int32_t meaning, UnitType unit)
        : UMeasResult(meaning, unit), m_nRate(rate), m_nCycle(cycle)
    {
    }
    int GetDataType() const override { return MEAS_VALUE_HR; }
    bool GetHRValue(int32_t& rate, int16_t& cycle) const override;

private:
    int32_t m_nRate;
    int16_t m_nCycle;
};
