#pragma once

#include "ZufBaseExport.h"

class UString;
class UStringArray;

// What an application offers the voice-command layer: the command words it
// knows, whether it can take one now, and taking it. The GUI toolkit
// implements it; the library only fixes the contract.
class ZUF_BASE_EXPORT UAbstractSpeechApplicationAssistant
{
public:
    UAbstractSpeechApplicationAssistant();
    UAbstractSpeechApplicationAssistant(const UAbstractSpeechApplicationAssistant& other);
    UAbstractSpeechApplicationAssistant& operator=(const UAbstractSpeechApplicationAssistant& other);
    virtual ~UAbstractSpeechApplicationAssistant();

    // Appends the command words the application answers to.
    virtual void GatherCommandWordList(UStringArray& words) = 0;
    virtual bool InquiryCanHandleCommandWord(UString& word) = 0;
    // True when the word was handled.
    virtual bool HandleCommandWord(UString& word) = 0;
};
