/*
 * Defines the virtual destructor out of line, in one place.
 */
#include "UAbstractSelectionPromptStrategy.h"

UAbstractSelectionPromptStrategy::~UAbstractSelectionPromptStrategy() = default;
