/*
 * Passes the handler on to the plain cross and adds no behaviour of its own.
 */
#include "UAreaCrossDrawer.h"

UAreaCrossDrawer::UAreaCrossDrawer(IOutlinerEventHandler* p_handler) : UCrossDrawer(p_handler) {}
