#pragma once

#include "GaugeworkExport.h"

struct UMeasModuleInitParam;
class UGraphObject;

// The one entry through which a host starts the measurement package and
// switches measurement on and off. No state: hosts make one where they need
// it. Main task thread only.
class GAUGEWORK_EXPORT UMeasModuleInitializer
{
public:
    // Installs the host's image interface, outline-drawing interface and
    // accessors in the package's holders (a freeing holder destroys what it
    // held before, unless it is given the same object), registers the
    // package's object factories, makes the measurement manager (object
    // 2471) under the given parent, registers the dialog input function and
    // hands every dialog form its view creator. The measurement layer must
    // exist by then: the manager's start-up asks it. Meant once per process;
    // a later call registers the ports again but keeps the manager there is
    // and reports the repeated start-up as an assertion.
    void InitMeasApp(UMeasModuleInitParam& param);
    // Makes the measurement layer (object 2469) and its graphic half under
    // the given graphic object, linked both ways. Once per framework screen.
    void InitMeasLayer(UGraphObject* p_parent);
    // Ask the manager (object 2471) to enter or to leave measurement;
    // nothing happens without one.
    void EnterMeas();
    void ExitMeas();

    static constexpr int kManagerId = 2471;
    static constexpr int kLayerId = 2469;
    static constexpr int kMsgEnterMeas = 26114;
    static constexpr int kMsgExitMeas = 26118;
};
