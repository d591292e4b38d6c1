/*
 * Defines the creator interface's virtual destructor out of line, giving its vtable one home.
 */
#include "PrintDCCreator.h"

PrintDCCreator::~PrintDCCreator() = default;
