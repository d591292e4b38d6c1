#pragma once

// Reaches the scene changes of USREngineResApplicant, which only the voice
// layer of the GUI toolkit calls.

#include "USREngineResApplicant.h"

class USREngineResApplicantTestAccess
{
public:
    static void AddSRScene(USREngineResApplicant& app, const UString& scene) { app.AddSRScene(scene); }
    static void DelSRScene(USREngineResApplicant& app, const UString& scene) { app.DelSRScene(scene); }
};
