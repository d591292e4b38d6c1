/*
 * Defines the virtual destructor; the factory handed out is not deleted here.
 */
#include "UAbstractTouchPadPresetWidgetFactoryCreator.h"

UAbstractTouchPadPresetWidgetFactoryCreator::~UAbstractTouchPadPresetWidgetFactoryCreator() = default;
