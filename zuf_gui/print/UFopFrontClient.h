#pragma once

#include "UFopClient.h"

// The client of the server on port 9529, for conversions asked for on the
// main task thread.
class ZUF_GUI_EXPORT UFopFrontClient : public UFopClient
{
public:
    // Made on the first call; lives until the process ends.
    static UFopFrontClient* Instance();

private:
    explicit UFopFrontClient(int port);
    ~UFopFrontClient() = default;
};
