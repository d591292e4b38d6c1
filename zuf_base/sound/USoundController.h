#pragma once

#include "ZufBaseExport.h"

// The process's volume control: the speakers' volume, with this process's
// wave output following it.
class ZUF_BASE_EXPORT USoundController
{
public:
    static USoundController* Instance();

    // The speakers' volume in percent (0 to 100).
    int GetVolume();
    // Unmutes the speakers and the wave output and sets both to the volume,
    // held to 0 to 100; always true.
    bool SetVolume(int volume);

private:
    USoundController() = default;
};
