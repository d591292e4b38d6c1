/*
 * Supplies the base collector's defaults, so a derived collector need only implement AddExamNode.
 */
#include "UExamNodeCollector.h"

UExamNodeCollector::~UExamNodeCollector() = default;

bool UExamNodeCollector::WantsDescendingOrder() const
{
    return false;
}
