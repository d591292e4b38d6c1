/*
 * Adds only a constructor, which passes the handler to the cross base.
 */
#include "UDistCrossDrawer.h"

UDistCrossDrawer::UDistCrossDrawer(IOutlinerEventHandler* p_handler) : UCrossDrawer(p_handler) {}
