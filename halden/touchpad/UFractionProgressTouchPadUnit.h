#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadUnit.h"

// A progress unit that shows a fraction, optionally with a fraction bar.
class HALDEN_EXPORT UFractionProgressTouchPadUnit : public UProgressTouchPadUnit
{
public:
    static constexpr int TYPE_CODE = 209;

    UFractionProgressTouchPadUnit(UObject* parent, short x, short y, short width, short height, bool withBar);
    ~UFractionProgressTouchPadUnit() override;

    int GetType() const override { return TYPE_CODE; }

    // A value outside 0..100 is reported and ignored; otherwise the bar
    // takes it too. A parent that repaints itself around the unit anyway
    // passes repaint false.
    void SetPercentage(int percent, bool repaint = true);
    int GetPercentage() const { return m_nPercentage; }
    void SetCurrValue(int value) { m_nCurrValue = value; }
    int GetCurrValue() const { return m_nCurrValue; }

private:
    int32_t m_nCurrValue = 1;
    int32_t m_nPercentage = 0;
};
