/*
 * Stores both axes of an ellipse command as given, without checks.
 */
#include "URulerEllipseLocate.h"

URulerEllipseLocate::URulerEllipseLocate(const ULine& first, const ULine& second)
    : m_lineFirst(first), m_lineSecond(second)
{
}

URulerEllipseLocate::~URulerEllipseLocate() = default;
