/*
 * Defines the abstract factory's virtual destructor, which does no work itself.
 */
#include "UAbstractTouchPadPresetWidgetFactory.h"

UAbstractTouchPadPresetWidgetFactory::~UAbstractTouchPadPresetWidgetFactory() = default;
