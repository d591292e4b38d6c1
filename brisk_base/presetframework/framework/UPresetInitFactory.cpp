/*
 * Defines the factory interface's destructor; creating initialisers is left to implementers.
 */
#include "UPresetInitFactory.h"

UPresetInitFactory::~UPresetInitFactory() = default;
