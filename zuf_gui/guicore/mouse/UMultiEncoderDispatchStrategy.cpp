/*
 * Answers false without looking at the message, so this base filter consumes nothing; Clone makes
 * a plain copy.
 */
#include "UMultiEncoderDispatchStrategy.h"

UMultiEncoderDispatchStrategy::~UMultiEncoderDispatchStrategy() = default;

bool UMultiEncoderDispatchStrategy::Dispatch(UMessage*)
{
    return false;
}

UMultiEncoderDispatchStrategy* UMultiEncoderDispatchStrategy::Clone()
{
    return new UMultiEncoderDispatchStrategy(*this);
}
