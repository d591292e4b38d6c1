#include "UMeasResultViewUIProxy.h"

UMeasResultViewUIProxy* UMeasResultViewUIProxy::Default()
{
    static UMeasResultViewUIProxy s_default;
    return &s_default;
}
