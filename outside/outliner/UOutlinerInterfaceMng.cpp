/*
 * Builds the one shared registry on the first GetInstance call.
 */
#include "UOutlinerInterfaceMng.h"

UOutlinerInterfaceMng* UOutlinerInterfaceMng::GetInstance()
{
    static UOutlinerInterfaceMng s_instance;
    return &s_instance;
}
