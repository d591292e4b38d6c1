/*
 * Defines the virtual destructor that application page assistants are deleted through.
 */
#include "UAbstractPageEditAssistant.h"

UAbstractPageEditAssistant::~UAbstractPageEditAssistant() = default;
