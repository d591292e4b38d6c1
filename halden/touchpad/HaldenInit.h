#pragma once

#include "HaldenExport.h"

// The touch-panel library's start-up: the hosting application makes one
// during its GUI start-up and registers the library's delegate prototypes
// with the UI-delegate builder before any widget asks for them.
class HALDEN_EXPORT HaldenInit
{
public:
    HaldenInit() = default;
    HaldenInit(const HaldenInit&) = default;
    HaldenInit& operator=(const HaldenInit&) = default;
    virtual ~HaldenInit() = default;

    // Registers a new touch-panel list-view delegate under its name; a
    // second call registers a second one, which the builder keeps in place
    // of the first.
    void InitUIDelegateBuilder();
};
