/*
 * Stores the two points in the order the caller gave them.
 */
#include "URulerLineLocate.h"

URulerLineLocate::URulerLineLocate(const UPoint& first, const UPoint& second) : m_ptFirst(first), m_ptSecond(second) {}

URulerLineLocate::~URulerLineLocate() = default;
