/*
 * Fills an entrance's three fields; the default target, -10, equals kToSuperMenu.
 */
#include "USubMenuEntrance.h"

USubMenuEntrance::USubMenuEntrance() : mFuncId(-10), mTarget(-10), mTrigger(0) {}

USubMenuEntrance::USubMenuEntrance(int32_t funcId, int32_t trigger, int32_t target)
    : mFuncId(funcId), mTarget(target), mTrigger(trigger)
{
}
