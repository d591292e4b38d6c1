/*
 * Overrides both hooks with empty bodies, so neither call changes the result set.
 */
#include "URIResultCalculator.h"

URIResultCalculator::URIResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void URIResultCalculator::CalculateResult(DrawerShapeInfo**, int) {}

void URIResultCalculator::FilterResult() {}
