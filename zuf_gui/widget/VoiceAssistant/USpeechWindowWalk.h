#pragma once

#include <functional>

class UAbstractSpeechApplicationAssistant;
class UGraphObject;
class UObject;

// The walk of a voice-controlled window: every object of the top object's
// tree from the topmost down to the owner itself (the owner's descendants
// included), in the order input is offered.
namespace USpeechWindowWalk
{
// Calls visit for each walked object until it answers true; that object,
// or null when none did.
UObject* Find(UGraphObject* top, UGraphObject* owner, const std::function<bool(UObject*)>& visit);
// The assistant of a walked object that takes part in voice control: a
// shown, opaque graphic object with some exposed area. Null otherwise.
UAbstractSpeechApplicationAssistant* CandidateAssistant(UObject* object);
} // namespace USpeechWindowWalk
