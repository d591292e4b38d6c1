/*
 * Defines the virtual destructor through which coders delete their output store.
 */
#include "UCoderMemMng.h"

UCoderMemMng::~UCoderMemMng() = default;
