/*
 * Defines the destructor of a page base whose save and cancel hooks do nothing unless overridden.
 */
#include "UAbstractPresetPage.h"

UAbstractPresetPage::~UAbstractPresetPage() = default;
