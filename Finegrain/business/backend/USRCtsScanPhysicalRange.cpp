/*
 * Answers the four range queries from the back end's current parameter pack. Each query looks the
 * pack up again, so the answers follow the pack now set and no pointer is kept between calls.
 */
#include "USRCtsScanPhysicalRange.h"

#include "UBackEndSystem.h"
#include "UFinegrainVelmoraParamPack.h"

namespace {
const UFinegrainVelmoraParamPack* Pack()
{
    // Both the back end and its pack may be null; the getters turn either case into 0.0.
    const UBackEndSystem* backEnd = UBackEndSystem::GetInstance();
    return backEnd != nullptr ? backEnd->GetParamPack() : nullptr;
}
} // namespace

double USRCtsScanPhysicalRange::GetDispPointRange0()
{
    const UFinegrainVelmoraParamPack* pack = Pack();
    return pack != nullptr ? double(pack->SRCtsDispPointRange0) : 0.0;
}

double USRCtsScanPhysicalRange::GetDispPointRange1()
{
    const UFinegrainVelmoraParamPack* pack = Pack();
    return pack != nullptr ? double(pack->SRCtsDispPointRange1) : 0.0;
}

double USRCtsScanPhysicalRange::GetDispLineRange0()
{
    const UFinegrainVelmoraParamPack* pack = Pack();
    return pack != nullptr ? double(pack->SRCtsDispLineRange0) : 0.0;
}

double USRCtsScanPhysicalRange::GetDispLineRange1()
{
    const UFinegrainVelmoraParamPack* pack = Pack();
    return pack != nullptr ? double(pack->SRCtsDispLineRange1) : 0.0;
}
