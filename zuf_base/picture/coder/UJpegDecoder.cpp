/*
 * Default behaviour for decoders: a requested colour model is ignored unless a subclass overrides
 * the setter.
 */
#include "UJpegDecoder.h"

UJpegDecoder::~UJpegDecoder() = default;

void UJpegDecoder::SetColorModel(int32_t)
{
}
