/*
 * The function-local static is initialised once, even when first calls coincide.
 */
#include "UMeasResultViewMsgListen.h"

UMeasResultViewMsgListen* UMeasResultViewMsgListen::Default()
{
    static UMeasResultViewMsgListen s_default;
    return &s_default;
}
