#pragma once

#include "UResourceApplicant.h"
#include "ZufBaseExport.h"

class UString;
class UStringArray;

// The manager of the speech-recognition engine ("SRENGINE"). It lies outside
// this library.
constexpr int ID_SRENGINE_RES_MANAGER = 0x100105D;
// Synchronous message to that manager: the user of the engine adds or drops
// a recognition scene. lParam: the address of a USREngineResUserInfo naming
// the top-level applicant, wParam one of the values below.
constexpr int MSG_SRENGINE_SCENE = 0x100115C;
// An addition carries the scene as the only entry of the list. A removal
// carries an empty list, so the flag is what tells it from an addition of
// nothing.
constexpr short SRENGINE_SCENE_ADD = 0;
constexpr short SRENGINE_SCENE_DEL = 1;

// A user object's claim on the speech-recognition engine, with the scenes it
// wants recognised.
class ZUF_BASE_EXPORT USREngineResApplicant : public UResourceApplicant
{
public:
    explicit USREngineResApplicant(UObject* context);
    USREngineResApplicant(const USREngineResApplicant& other);
    USREngineResApplicant& operator=(const USREngineResApplicant& other) = default;
    ~USREngineResApplicant() override;

    // Asks for the engine with a copy of scenes.
    ResourceCaptureResult CaptureSREngineRes(const UStringArray& scenes, ResApplicantPRI priority);

private:
    friend class USREngineResApplicantTestAccess;

    // Only the applicant that effectively holds the engine, all the way up
    // its seniors, may change the scenes; the manager hears it from the
    // top-level applicant. Anyone else is ignored.
    void AddSRScene(const UString& scene);
    void DelSRScene(const UString& scene);

    // The top-level applicant when this one leads at every level, else null.
    UResourceApplicant* CurrentTopApplicant();
    void SendScene(const UString& scene, short change);
};
