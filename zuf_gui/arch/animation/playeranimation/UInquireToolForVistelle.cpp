/*
 * The default tool adds no rectangles, so nothing gets masked.
 */
#include "UInquireToolForVistelle.h"

UInquireToolForVistelle::~UInquireToolForVistelle() = default;

void UInquireToolForVistelle::InquireFillRect(std::vector<URect>&, short, short)
{
}
