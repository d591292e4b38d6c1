#pragma once

// The volume a disc already holds, which a multi-session recording lists
// again beside the new files: where its root directory starts and how many
// blocks it spans. While a recording runs, the volume of the earlier session
// stays open process-wide so that the image builder can take the extents of
// files already on the disc instead of copying them.

#include <cstdint>

namespace previous_session
{
struct Volume
{
    uint32_t rootExtent = 0;
    uint32_t volumeBlocks = 0;
};

// Reads the volume of a track of the drive without keeping it. False when
// the track holds no ISO 9660 volume (a blank or foreign disc).
bool ReadVolume(char letter, uint16_t track, Volume* out);

// Opens the earlier session's volume for the recording that runs, replacing
// any open one. False when the track holds no volume.
bool Open(char letter, uint16_t track);
const Volume& Current();
// Forgets the open volume and withdraws it from the image builder.
void Close();
} // namespace previous_session
