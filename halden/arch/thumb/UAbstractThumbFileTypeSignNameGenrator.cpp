/*
 * Defines the virtual destructor through which generators are deleted by base pointer.
 */
#include "UAbstractThumbFileTypeSignNameGenrator.h"

UAbstractThumbFileTypeSignNameGenrator::~UAbstractThumbFileTypeSignNameGenrator() = default;
