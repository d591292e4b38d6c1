#include "UScreenCapFile.h"

#include "UStrLogItem.h"
#include "USysLog.h"

namespace
{
constexpr const char* kLogger = "zuvavir.utility";
} // namespace

UScreenCapFile::UScreenCapFile() = default;

UScreenCapFile::~UScreenCapFile() = default;

bool UScreenCapFile::OpenFile(const char* path)
{
    if (path == nullptr)
    {
        USysLog::Instance()->Error(kLogger, UStrLogItem("UScreenCapFile::OpenFile: no path given"));
        return false;
    }
    // Guessing at the layout could misread a real file as frames; refusing
    // it is the one safe answer until the format is known.
    USysLog::Instance()->Error(kLogger, UStrLogItem("UScreenCapFile::OpenFile: %s not opened: the screen-capture "
                                                    "file format is not known to this system",
                                                    path));
    return false;
}

bool UScreenCapFile::GetFrameImage(int frameIndex, UDIB& dib)
{
    // No file is ever open, so no index is a frame of it.
    (void)frameIndex;
    (void)dib;
    return false;
}

int UScreenCapFile::GetFrameWidth() const
{
    return 0;
}

int UScreenCapFile::GetFrameHeight() const
{
    return 0;
}

int UScreenCapFile::GetFrameCount() const
{
    return 0;
}
