/*
 * Defines the virtual destructor, so deleting through the interface reaches the implementing
 * class.
 */
#include "URulerKeenFLCCanvasMsg.h"

URulerKeenFLCCanvasMsg::~URulerKeenFLCCanvasMsg() = default;
