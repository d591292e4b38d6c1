#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadUnit.h"

class UTouchPadFractionProgressBar;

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

protected:
    // The base's, also noting whether the new bar carries a percentage: a
    // change notice hands the percentage on to every button of a bar, and a
    // type check on each of them cost more than storing the number.
    void ReplaceProgressBar(UTouchPadProgressBar* bar);

private:
    UTouchPadFractionProgressBar* m_pFractionBar = nullptr;
    int32_t m_nCurrValue = 1;
    int32_t m_nPercentage = 0;
};
