/*
 * Adds nothing to the two-anchor drawer but its own type.
 */
#include "URectangleDrawer.h"

URectangleDrawer::URectangleDrawer(IOutlinerEventHandler* p_handler) : UTwoAnchorDrawer(p_handler) {}
