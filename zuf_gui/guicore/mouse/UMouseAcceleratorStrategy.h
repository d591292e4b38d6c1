#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

// Turns one relative track-ball move into the move that is delivered. The
// mouse manager owns a default for free and one for captured holders; a
// holder may bring its own when it captures the mouse.
class ZUF_GUI_EXPORT UMouseAcceleratorStrategy
{
public:
    // Slow to fast; other values reach SetMouseAccelerateRate too and are
    // read as the nearest end (or as medium, by the default strategy).
    enum MouseAccelerateRate : int
    {
        SLOW = 0,
        MEDIUM = 1,
        FAST = 2,
    };

    virtual ~UMouseAcceleratorStrategy();
    virtual void CalcMouseMove(short dx, short dy, short& outDx, short& outDy) = 0;
    virtual void SetMouseAccelerateRate(MouseAccelerateRate rate);
    // A new strategy of the same kind, owned by the caller.
    virtual UMouseAcceleratorStrategy* Clone() = 0;

protected:
    UMouseAcceleratorStrategy() = default;
    UMouseAcceleratorStrategy(const UMouseAcceleratorStrategy&) = default;
    UMouseAcceleratorStrategy& operator=(const UMouseAcceleratorStrategy&) = default;

    // The remainder rule every accelerating strategy shares: a remainder
    // whose sign opposes the new move on its axis is dropped first, so a
    // change of direction never starts with a step the wrong way.
    static void ResetOpposingRemainder(short delta, double& remainder);
    // The start every speed curve shares: drops opposing remainders and
    // gives the move's speed. A move of (0, 0) has no speed to scale: it
    // delivers (0, 0), keeps the fractions owed and gives 0.
    static double StartCurveMove(short dx, short dy, double& remainderX, double& remainderY, short& outDx,
                                 short& outDy);
    // Delivers trunc(value) as a 16-bit move, saturated: a fast move must not
    // wrap and send the cursor the other way. The remainder becomes
    // value - trunc(value). A saturated move, or one that is not finite
    // (NaN delivers 0), leaves no remainder: what was cut off is not owed to
    // later moves.
    static short TakeWholePixels(double value, double& remainder);
    // The same for a scaled value: the delivered move is trunc(scaled) and
    // the remainder is `value` minus it (the three-area curve keeps its
    // remainder before scaling).
    static short TakeWholePixels(double value, double scaled, double& remainder);
};
