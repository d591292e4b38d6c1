#pragma once

// An obstetric value: the measured value of an obstetric item with what the
// obstetric tables derived from it (gestational age, due date, two
// deviations and a growth percentile). Every part carries its own state.

#include "UMeasValue.h"

#include <memory>

struct UOBGaData
{
    int32_t nDays = 0;
    int32_t nState = 0;
    bool operator==(const UOBGaData&) const = default;
};

struct UOBEddData
{
    UDate date;
    // True when no due date could be derived.
    bool bAbsent = true;
    bool operator==(const UOBEddData&) const = default;
};

// A deviation: the standard deviation, or the deviation of the fetal weight.
struct UOBSdData
{
    float fValue = 0.0f;
    int32_t nType = 0;
    int32_t nState = 0;
    bool operator==(const UOBSdData&) const = default;
};

struct UOBPercentData
{
    float fValue = 0.0f;
    // The kind of percentile or deviation the value is.
    int32_t nType = 0;
    // 0 when the percentile is present.
    int32_t nFlag = 0;
    int32_t nExtra = 0;
    bool operator==(const UOBPercentData&) const = default;
};

class GAUGEWORK_EXPORT UOBDataValue : public UMeasValue
{
public:
    UOBDataValue();
    UOBDataValue(const UOBDataValue& other);
    UOBDataValue& operator=(const UOBDataValue& other);
    ~UOBDataValue() override;

    int GetType() const override { return MEAS_VALUE_OB; }
    UMeasValue* Clone() const override { return new UOBDataValue(*this); }
    bool IsSame(const UMeasValue& other) const override;
    // The inner value answers the plain getters.
    bool GetFloatValue(float& value) const override;

    // Copies the parts out; inner receives a new copy of the measured value
    // (null when there is none), owned by the caller.
    void GetOBDataValue(UMeasValue*& inner, UOBGaData& ga, UOBEddData& edd, UOBSdData& sd, UOBSdData& efwSd,
                        UOBPercentData& percent) const;
    // Takes a copy of inner (null clears it) and the parts.
    void SetValue(const UMeasValue* inner, const UOBGaData& ga, const UOBEddData& edd, const UOBSdData& sd,
                  const UOBSdData& efwSd, const UOBPercentData& percent);

    const UMeasValue* GetInnerValue() const { return m_pInner.get(); }
    const UOBGaData& GetGaData() const { return m_Ga; }
    const UOBEddData& GetEddData() const { return m_Edd; }
    const UOBSdData& GetSdData() const { return m_Sd; }
    const UOBSdData& GetEfwSdData() const { return m_EfwSd; }
    const UOBPercentData& GetPercentData() const { return m_Percent; }

private:
    std::unique_ptr<UMeasValue> m_pInner;
    UOBGaData m_Ga;
    UOBEddData m_Edd;
    UOBSdData m_Sd;
    UOBSdData m_EfwSd;
    UOBPercentData m_Percent;
};
