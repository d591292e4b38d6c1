/*
 * Adds no behaviour to the group piece it is built on.
 */
#include "ULabelCanvas.h"

ULabelCanvas::ULabelCanvas(UObject* p_handler, int n_id, int x, int y) : UInGroupPtn(p_handler, n_id, x, y) {}
