#pragma once

// How the disc utility opens and closes the disc reader for a drive letter
// and reads a volume's label: the few operations of the reader it needs, by
// drive letter.

#include <cstdint>

namespace iso_mount
{
// Registers the reader as the medium file of ISO 9660 letters.
void Init();
// Opens the volume of the drive's disc for the file objects.
bool Open(char drive);
// Closes it when it is the open one.
void Close(char drive);
// Forgets the open disc and empties the sector cache.
void Release();
// The volume identifier of the track's volume, trimmed (malloc'ed).
bool VolumeId(char drive, uint16_t track, char** out);
} // namespace iso_mount
