#include "UDumbIme.h"

#include "UException.h"
#include "UMessage.h"

#include <cstdint>

UDumbIme::UDumbIme() = default;

UDumbIme::~UDumbIme() = default;

int UDumbIme::MsgKeyChar(UMessage* msg)
{
    if (msg == nullptr)
        return PASS_ON;
    const auto modifiers = static_cast<unsigned long>(static_cast<uint64_t>(msg->LParam) >> 32);
    return GetAltPressed(modifiers) || GetAltGrPressed(modifiers) ? CONSUMED : PASS_ON;
}

char* UDumbIme::GetResult()
{
    ZUF_ASSERT(false);
    return nullptr;
}
