/*
 * Adds only a constructor; clicks, drawing and storage come from the base.
 */
#include "UEllipseDrawer.h"

UEllipseDrawer::UEllipseDrawer(IOutlinerEventHandler* p_handler) : UEllipseDrawerBase(p_handler) {}
