/*
 * Runs the window walk from the top object towards the owner and lets each candidate assistant add
 * to the one list passed in; the callback answers false for every object, so no assistant ends the
 * walk early.
 */
#include "UWidgetSpeechGatherAssistant.h"

#include "UAbstractSpeechApplicationAssistant.h"
#include "USpeechWindowWalk.h"

UWidgetSpeechGatherAssistant::UWidgetSpeechGatherAssistant(UGraphObject* owner, UGraphObject* top)
    : m_pTopObject(top), m_pOwner(owner)
{
}

UWidgetSpeechGatherAssistant::~UWidgetSpeechGatherAssistant() = default;

void UWidgetSpeechGatherAssistant::GatherCommandWordList(UStringArray& words)
{
    USpeechWindowWalk::Find(m_pTopObject, m_pOwner, [&words](UObject* object) {
        if (UAbstractSpeechApplicationAssistant* assistant = USpeechWindowWalk::CandidateAssistant(object))
            assistant->GatherCommandWordList(words);
        return false;
    });
}
