/*
 * Offers a recognised word to the candidate assistants met on the window walk and lets the first
 * one that claims it do the handling. The walk only chooses: its callback answers false to go on
 * and true to stop, and the handler is called once the walk has returned.
 */
#include "UWidgetSpeechDispatchAssistant.h"

#include "UAbstractSpeechApplicationAssistant.h"
#include "USpeechWindowWalk.h"

UWidgetSpeechDispatchAssistant::UWidgetSpeechDispatchAssistant(UGraphObject* owner, UGraphObject* top)
    : m_pTopObject(top), m_pOwner(owner)
{
}

UWidgetSpeechDispatchAssistant::~UWidgetSpeechDispatchAssistant() = default;

bool UWidgetSpeechDispatchAssistant::DispatchComandWord(UString& word)
{
    UAbstractSpeechApplicationAssistant* taker = nullptr;
    USpeechWindowWalk::Find(m_pTopObject, m_pOwner, [&](UObject* object) {
        UAbstractSpeechApplicationAssistant* assistant = USpeechWindowWalk::CandidateAssistant(object);
        if (assistant == nullptr || !assistant->InquiryCanHandleCommandWord(word))
            return false;
        taker = assistant;
        return true;
    });
    if (taker == nullptr)
        return false;
    // The handler runs after the walk: it may change the window.
    taker->HandleCommandWord(word);
    return true;
}
