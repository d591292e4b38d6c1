/*
 * Defines the interface's virtual destructor, so destruction through it reaches the
 * implementation.
 */
#include "IDcmFrameworkModule.h"

IDcmFrameworkModule::~IDcmFrameworkModule() = default;
