#pragma once

// A measured value of one of the stored kinds. The kind codes are written
// into stores and measurement files: keep them as they are.
//
// Getters answer false (and leave their outputs alone) when the value is of
// another kind.

#include "GaugeworkExport.h"
#include "UDate.h"

#include <cstdint>
#include <string>
#include <vector>

enum MEAS_VALUE_TYPE : int32_t
{
    MEAS_VALUE_FLOAT = 0,
    MEAS_VALUE_INT = 1,
    MEAS_VALUE_STR = 2,
    MEAS_VALUE_FLOAT_ARRAY = 3,
    MEAS_VALUE_INT_ARRAY = 4,
    MEAS_VALUE_DATE = 5,
    MEAS_VALUE_POINT = 6,
    MEAS_VALUE_HR = 7,
    MEAS_VALUE_OB = 8,
    MEAS_VALUE_CHECKLIST = 13,
    MEAS_VALUE_UNSIGNED_INT = 14,
    MEAS_VALUE_MULTI_STR = 15
};

// A value read as one number: the kind of the value, and its number as a
// float (kind 0) or as a 32-bit integer (kinds 1, 5, 7 the rate, 13, 14).
struct UMeasUniversalValue
{
    int nKind = -1;
    float fValue = 0.0f;
    int32_t nValue = 0;
};

class GAUGEWORK_EXPORT UMeasValue
{
public:
    // The buffer a text value is usually read into.
    static constexpr int STR_VALUE_SIZE = 256;

    virtual ~UMeasValue();

    virtual int GetType() const = 0;
    // A new copy of the same kind, owned by the caller.
    virtual UMeasValue* Clone() const = 0;
    // Same kind and same contents.
    virtual bool IsSame(const UMeasValue& other) const = 0;

    // A new copy of value owned by the caller; null for null.
    static UMeasValue* CreateMeasValue(const UMeasValue* value);
    // A new empty value of the kind; null after a report for a code that
    // names no kind.
    static UMeasValue* CreateMeasValueByType(int type);

    virtual bool GetFloatValue(float& value) const;
    virtual bool GetIntValue(int& value) const;
    virtual bool GetUnSignedIntValue(uint32_t& value) const;
    virtual bool GetDateValue(UDate& value) const;
    virtual bool GetPointValue(int16_t& x, int16_t& y) const;
    virtual bool GetHRValue(int& rate, int16_t& cycle) const;
    virtual bool GetChecklistValue(uint32_t& mask) const;
    // The text into buffer: at most size - 1 bytes, always terminated.
    virtual bool GetStrValue(char* buffer, int size = STR_VALUE_SIZE) const;

    // The value as one number; false (the kind still set) for kinds that
    // are no single number.
    bool GetUniversalValue(UMeasUniversalValue& value) const;

    // Elements of an array value; 0 for other kinds.
    virtual int GetArrayLength() const;
    // count is the capacity of values on entry and the number of elements
    // copied on return; both argument orders are in use.
    bool GetFloatArrayValue(float* values, int& count) const;
    bool GetFloatArrayValue(int& count, float* values) const;
    bool GetIntArrayValue(int* values, int& count) const;
    bool GetIntArrayValue(int& count, int* values) const;

protected:
    UMeasValue() = default;
    UMeasValue(const UMeasValue&) = default;
    UMeasValue& operator=(const UMeasValue&) = default;

    virtual const float* FloatArrayData() const;
    virtual const int32_t* IntArrayData() const;
};

class GAUGEWORK_EXPORT UFloatMeasValue : public UMeasValue
{
public:
    explicit UFloatMeasValue(float value = 0.0f) : m_fValue(value) {}
    int GetType() const override { return MEAS_VALUE_FLOAT; }
    UMeasValue* Clone() const override { return new UFloatMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetFloatValue(float& value) const override;
    void SetValue(float value) { m_fValue = value; }

private:
    float m_fValue;
};

class GAUGEWORK_EXPORT UIntMeasValue : public UMeasValue
{
public:
    explicit UIntMeasValue(int value = 0) : m_nValue(value) {}
    int GetType() const override { return MEAS_VALUE_INT; }
    UMeasValue* Clone() const override { return new UIntMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetIntValue(int& value) const override;
    void SetValue(int value) { m_nValue = value; }

private:
    int32_t m_nValue;
};

class GAUGEWORK_EXPORT UUnSignedIntMeasValue : public UMeasValue
{
public:
    explicit UUnSignedIntMeasValue(uint32_t value = 0) : m_uValue(value) {}
    int GetType() const override { return MEAS_VALUE_UNSIGNED_INT; }
    UMeasValue* Clone() const override { return new UUnSignedIntMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetUnSignedIntValue(uint32_t& value) const override;
    void SetValue(uint32_t value) { m_uValue = value; }

private:
    uint32_t m_uValue;
};

class GAUGEWORK_EXPORT UStrMeasValue : public UMeasValue
{
public:
    explicit UStrMeasValue(const std::string& text = std::string()) : m_sValue(text) {}
    int GetType() const override { return MEAS_VALUE_STR; }
    UMeasValue* Clone() const override { return new UStrMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetStrValue(char* buffer, int size = STR_VALUE_SIZE) const override;
    int GetStrLength() const { return static_cast<int>(m_sValue.size()); }
    const std::string& GetText() const { return m_sValue; }
    void SetValue(const std::string& text) { m_sValue = text; }

private:
    std::string m_sValue;
};

// Several texts; the text getter gives them joined by line feeds.
class GAUGEWORK_EXPORT UMultiStrMeasValue : public UMeasValue
{
public:
    UMultiStrMeasValue() = default;
    explicit UMultiStrMeasValue(const std::vector<std::string>& texts) : m_vTexts(texts) {}
    int GetType() const override { return MEAS_VALUE_MULTI_STR; }
    UMeasValue* Clone() const override { return new UMultiStrMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetStrValue(char* buffer, int size = STR_VALUE_SIZE) const override;
    const std::vector<std::string>& GetTexts() const { return m_vTexts; }
    void SetValue(const std::vector<std::string>& texts) { m_vTexts = texts; }
    std::string GetJoinedText() const;

private:
    std::vector<std::string> m_vTexts;
};

class GAUGEWORK_EXPORT UFloatArrMeasValue : public UMeasValue
{
public:
    UFloatArrMeasValue() = default;
    // Copies count values; none for a null pointer or a count below 1.
    UFloatArrMeasValue(const float* values, int count) { SetValue(count, values); }
    int GetType() const override { return MEAS_VALUE_FLOAT_ARRAY; }
    UMeasValue* Clone() const override { return new UFloatArrMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    int GetArrayLength() const override { return static_cast<int>(m_vValues.size()); }
    void SetValue(int count, const float* values);
    const std::vector<float>& GetValues() const { return m_vValues; }

protected:
    const float* FloatArrayData() const override { return m_vValues.data(); }

private:
    std::vector<float> m_vValues;
};

class GAUGEWORK_EXPORT UIntArrMeasValue : public UMeasValue
{
public:
    UIntArrMeasValue() = default;
    UIntArrMeasValue(const int32_t* values, int count) { SetValue(count, values); }
    int GetType() const override { return MEAS_VALUE_INT_ARRAY; }
    UMeasValue* Clone() const override { return new UIntArrMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    int GetArrayLength() const override { return static_cast<int>(m_vValues.size()); }
    void SetValue(int count, const int32_t* values);
    const std::vector<int32_t>& GetValues() const { return m_vValues; }

protected:
    const int32_t* IntArrayData() const override { return m_vValues.data(); }

private:
    std::vector<int32_t> m_vValues;
};

class GAUGEWORK_EXPORT UDateMeasValue : public UMeasValue
{
public:
    explicit UDateMeasValue(const UDate& date = UDate()) : m_Date(date) {}
    int GetType() const override { return MEAS_VALUE_DATE; }
    UMeasValue* Clone() const override { return new UDateMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetDateValue(UDate& value) const override;
    void SetValue(const UDate& date) { m_Date = date; }

private:
    UDate m_Date;
};

class GAUGEWORK_EXPORT UPointMeasValue : public UMeasValue
{
public:
    UPointMeasValue(int16_t x = 0, int16_t y = 0) : m_nX(x), m_nY(y) {}
    int GetType() const override { return MEAS_VALUE_POINT; }
    UMeasValue* Clone() const override { return new UPointMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetPointValue(int16_t& x, int16_t& y) const override;
    void SetValue(int16_t x, int16_t y)
    {
        m_nX = x;
        m_nY = y;
    }

private:
    int16_t m_nX;
    int16_t m_nY;
};

// A heart rate and the number of cycles it was averaged over.
class GAUGEWORK_EXPORT UHRValueMeasValue : public UMeasValue
{
public:
    UHRValueMeasValue(int rate = 0, int16_t cycle = 0) : m_nRate(rate), m_nCycle(cycle) {}
    int GetType() const override { return MEAS_VALUE_HR; }
    UMeasValue* Clone() const override { return new UHRValueMeasValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    bool GetHRValue(int& rate, int16_t& cycle) const override;
    void SetValue(int rate, int16_t cycle)
    {
        m_nRate = rate;
        m_nCycle = cycle;
    }

private:
    int32_t m_nRate;
    int16_t m_nCycle;
};
