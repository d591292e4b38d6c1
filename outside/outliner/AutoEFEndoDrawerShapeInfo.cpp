/*
 * Defines the destructor out of line; both phases, with their width lists, are released as
 * members.
 */
#include "AutoEFEndoDrawerShapeInfo.h"

AutoEFEndoDrawerShapeInfo::~AutoEFEndoDrawerShapeInfo() = default;
