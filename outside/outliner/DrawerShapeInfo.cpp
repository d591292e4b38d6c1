/*
 * Anchors the virtual destructor, through which deleting a base pointer also runs the subclass's
 * clean-up.
 */
#include "DrawerShapeInfo.h"

DrawerShapeInfo::~DrawerShapeInfo() = default;
