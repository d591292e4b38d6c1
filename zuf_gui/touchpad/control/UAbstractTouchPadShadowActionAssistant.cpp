#include "UAbstractTouchPadShadowActionAssistant.h"

UAbstractTouchPadShadowActionAssistant::~UAbstractTouchPadShadowActionAssistant() = default;
