/*
 * Defines the id counter, constant-initialised so that static constructors can already use it.
 */
#include "UMeasSequenceIdGenerator.h"

std::atomic<int> UMeasSequenceIdGenerator::mNextId{UMeasSequenceIdGenerator::FIRST_ID};
