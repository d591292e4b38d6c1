#include "UParamLabelStyle.h"

UParamLabelStyle& UParamLabelStyle::Instance()
{
    static UParamLabelStyle style;
    return style;
}
