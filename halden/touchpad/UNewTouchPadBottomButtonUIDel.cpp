/*
 * Adds no behaviour to the inherited delegate; construction and destruction are defaulted.
 */
#include "UNewTouchPadBottomButtonUIDel.h"

UNewTouchPadBottomButtonUIDel::UNewTouchPadBottomButtonUIDel() = default;
UNewTouchPadBottomButtonUIDel::~UNewTouchPadBottomButtonUIDel() = default;
