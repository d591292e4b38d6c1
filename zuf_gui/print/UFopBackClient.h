#pragma once

#include "UFopClient.h"

// The client of the server on port 9530, for conversions asked for on any
// thread but the main task thread, so that they never queue behind the
// main thread's work.
class ZUF_GUI_EXPORT UFopBackClient : public UFopClient
{
public:
    // Made on the first call; lives until the process ends.
    static UFopBackClient* Instance();

private:
    explicit UFopBackClient(int port);
    ~UFopBackClient() = default;
};
