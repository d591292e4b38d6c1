/*
 * Defines the virtual destructor that lets creators be deleted through UMenuCreator.
 */
#include "UMenuCreator.h"

UMenuCreator::~UMenuCreator() = default;
