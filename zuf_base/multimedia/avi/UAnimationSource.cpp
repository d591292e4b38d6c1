/*
 * Supplies the soundless defaults of a frame source and wraps the derived class's connecting and
 * disconnecting in a check of Connected.
 */
#include "UAnimationSource.h"

UAnimationSource::UAnimationSource(UObject* parent, int id) : UObject(parent, id) {}

UAnimationSource::~UAnimationSource() = default;

bool UAnimationSource::PlaySound(int, int, bool)
{
    return true;
}

bool UAnimationSource::EndOfSound() const
{
    return true;
}

unsigned int UAnimationSource::GetSoundFreq() const
{
    return 0;
}

bool UAnimationSource::Connect()
{
    // Keeps ConnectSource from running twice on a source that is already connected.
    if (Connected())
        return true;
    return ConnectSource();
}

bool UAnimationSource::Disconnect()
{
    if (Connected())
        DisconnectSource();
    return true;
}
