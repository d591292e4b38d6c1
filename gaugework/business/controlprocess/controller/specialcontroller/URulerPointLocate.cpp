/*
 * Stores the point; the diameter keeps its header default of 0.
 */
#include "URulerPointLocate.h"

URulerPointLocate::URulerPointLocate(const UPoint& point) : m_point(point) {}

URulerPointLocate::~URulerPointLocate() = default;
