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
