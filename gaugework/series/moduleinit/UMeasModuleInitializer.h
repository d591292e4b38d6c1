#pragma once

#include "GaugeworkExport.h"

struct UMeasModuleInitParam;

// The one entry through which a host starts the measurement package and
// switches measurement on. No state: hosts make one where they need it.
// Main task thread only.
class GAUGEWORK_EXPORT UMeasModuleInitializer
{
public:
    // Installs the host's image interface and accessors in the package's
    // holders (a freeing holder destroys what it held before, unless it is
    // given the same object) and makes the measurement manager, object 2471,
    // under the given parent. Once per process: a second call would make a
    // second manager of that id.
    void InitMeasApp(UMeasModuleInitParam& param);
    // Asks the manager (object 2471) to enter measurement; nothing happens
    // without one.
    void EnterMeas();

    static constexpr int kManagerId = 2471;
    static constexpr int kMsgEnterMeas = 26114;
};
