/*
 * Defines the abstract filter's destructor; deciding is left to derived classes.
 */
#include "UMenuSpecFilter.h"

UMenuSpecFilter::~UMenuSpecFilter() = default;
