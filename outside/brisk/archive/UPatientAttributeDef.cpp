/*
 * Sets and tests label bits; the mask test lets the open masks through first, then reads the mask
 * by its sign.
 */
#include "UPatientAttributeDef.h"

void UPatientAttributeDef::addLabel(Labels& labels, Labels label)
{
    labels |= label;
}

bool UPatientAttributeDef::checkLabel(Labels labels, Labels label)
{
    return label != 0 && (labels & label) == label;
}

bool UPatientAttributeDef::isUnknown(Labels labels)
{
    return checkLabel(labels, Unknown);
}

bool UPatientAttributeDef::isNoLabel(Labels labels)
{
    return labels == 0;
}

bool UPatientAttributeDef::matchesMask(Labels labels, Labels mask)
{
    if (isOpenMask(mask))
        return true;
    if (mask > 0)
        return (labels & mask) == mask;
    // For ~(8 | 16), which is -25, ~mask is 24: labels 2 pass, labels 10 fail on bit 8.
    return (labels & ~mask) == 0;
}

bool UPatientAttributeDef::isOpenMask(Labels mask)
{
    return mask == AnyLabels || mask == AllLabels || mask == 0;
}
