/*
 * Gives the abstract encoder base its out-of-line virtual destructor.
 */
#include "UJpegEncoder.h"

UJpegEncoder::~UJpegEncoder() = default;
