#pragma once

#include "UMouseAcceleratorStrategy.h"

// Scales each move by the factor of the current rate, read from the layout
// information file ("SlowMouseAcceleratorRate", "MidumMouseAcceleratorRate",
// "FastMouseAcceleratorRate", in hundredths) when the strategy is made.
class ZUF_GUI_EXPORT UDefaultMouseAcceleratorStrategy : public UMouseAcceleratorStrategy
{
public:
    UDefaultMouseAcceleratorStrategy();

    void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) override;
    void SetMouseAccelerateRate(MouseAccelerateRate rate) override;
    // A freshly made default strategy: the factors are read again, the rate
    // is medium and no remainder is carried over.
    UMouseAcceleratorStrategy* Clone() override;

private:
    // The factor for `key`; a key that is absent or empty keeps `builtIn`, so
    // a machine whose layout file lacks the keys still moves the cursor.
    static double ReadFactor(const char* key, double builtIn);

    int m_Rate = MEDIUM;
    double m_RemainderX = 0;
    double m_RemainderY = 0;
    double m_SlowFactor = 0.5;
    double m_MediumFactor = 1.0;
    double m_FastFactor = 2.0;
};
