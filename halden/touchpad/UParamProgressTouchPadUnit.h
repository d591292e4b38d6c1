#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadUnit.h"

class UParamToStr;

// A progress unit of a stepped parameter: its formatter gives the caption
// of the current index and, by the indices it has texts for, the number of
// steps.
class HALDEN_EXPORT UParamProgressTouchPadUnit : public UProgressTouchPadUnit
{
public:
    enum : int
    {
        UE_ParamProgressTouchPadUnit = 210,
    };
    // Counting stops here for a formatter that answers every index.
    static constexpr int kMaxStepCount = 4096;

    UParamProgressTouchPadUnit(UObject* parent, short x, short y, short width, short height, bool withBar);
    ~UParamProgressTouchPadUnit() override;

    int GetType() const override { return UE_ParamProgressTouchPadUnit; }

    // Takes the formatter over (the one before is freed), counts the steps,
    // gives the bar the count and captions the current index.
    void SetParamToStr(UParamToStr* formatter);
    UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    // Captions the current index again; nothing without a formatter.
    void InvalidateCaption();
    int GetStepCount() const { return m_nStepCount; }
    int GetCurIndex() const { return m_nCurIndex; }

private:
    void CaptionCurrentIndex();

    UParamToStr* m_pParamToStr = nullptr;
    int32_t m_nCurIndex = 0;
    int32_t m_nStepCount = 0;
};
