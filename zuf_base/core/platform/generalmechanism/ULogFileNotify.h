#pragma once

#include "UFileUtilProgressNotify.h"

// The progress object the log export hands to the archiver: it lets every
// export run to its end.
class ZUF_BASE_EXPORT ULogFileNotify : public UFileUtilProgressNotify
{
public:
    ~ULogFileNotify() override;
};
