#pragma once

#include "ZufBaseExport.h"

class UString;

// Hands a recognised command word to whoever should act on it.
class ZUF_BASE_EXPORT UAbstractSpeechDispatchAssistant
{
public:
    UAbstractSpeechDispatchAssistant();
    UAbstractSpeechDispatchAssistant(const UAbstractSpeechDispatchAssistant& other);
    UAbstractSpeechDispatchAssistant& operator=(const UAbstractSpeechDispatchAssistant& other);
    virtual ~UAbstractSpeechDispatchAssistant();

    // True when some receiver took the word.
    virtual bool DispatchComandWord(UString& word) = 0;
};
