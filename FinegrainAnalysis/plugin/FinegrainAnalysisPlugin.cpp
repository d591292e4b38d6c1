// The plug-in's one entry point: the program loads the library by path and
// asks it for analysis objects, which it gives back through Release.

#include "UFinegrainAnalysis.h"

#include <new>

extern "C" __attribute__((visibility("default"))) IFinegrainAnalysis* GetAlgmObj()
{
    return new (std::nothrow) UFinegrainAnalysis();
}
