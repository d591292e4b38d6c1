/*
 * Defaults for the optional detection queries: each ignores its unnamed arguments and reports
 * nothing found, so a caller must check the result before it reads any output.
 */
#include "UOutlinerInterface.h"

UOutlinerInterface::~UOutlinerInterface() = default;

bool UOutlinerInterface::DetectIMTWall(const UGUID&, const URect&, bool, std::vector<UPoint>&, std::vector<UPoint>&)
{
    return false;
}

bool UOutlinerInterface::DetectNTBorder(const UGUID&, const URect&, ULine&, float&)
{
    return false;
}

bool UOutlinerInterface::GetAutoEFEndocardium(const UGUID&, int, std::vector<UPoint>&)
{
    return false;
}

int UOutlinerInterface::GetAutoEFShownFrame(const UGUID&)
{
    return 0;
}

bool UOutlinerInterface::IsAutoEFUsingMouse(const UGUID&)
{
    return false;
}
