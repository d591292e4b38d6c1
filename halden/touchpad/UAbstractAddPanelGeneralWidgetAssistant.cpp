/*
 * Defines the virtual destructor through which an owner deletes any derived builder.
 */
#include "UAbstractAddPanelGeneralWidgetAssistant.h"

UAbstractAddPanelGeneralWidgetAssistant::~UAbstractAddPanelGeneralWidgetAssistant() = default;
