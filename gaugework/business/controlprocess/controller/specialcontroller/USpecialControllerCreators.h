#pragma once

#include "GaugeworkExport.h"

// Registers the creation functions of the application-specific step
// controllers with the controller generator, each for its row; the module
// start-up calls it once, tests call it and take the functions away again.
class GAUGEWORK_EXPORT USpecialControllerCreators
{
public:
    static void Register();
    // Takes every function Register installed away again.
    static void Unregister();
};
