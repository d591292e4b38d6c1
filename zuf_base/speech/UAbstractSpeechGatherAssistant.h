#pragma once

#include "ZufBaseExport.h"

class UStringArray;

// Collects the command words a widget offers to the recogniser.
class ZUF_BASE_EXPORT UAbstractSpeechGatherAssistant
{
public:
    UAbstractSpeechGatherAssistant();
    UAbstractSpeechGatherAssistant(const UAbstractSpeechGatherAssistant& other);
    UAbstractSpeechGatherAssistant& operator=(const UAbstractSpeechGatherAssistant& other);
    virtual ~UAbstractSpeechGatherAssistant();

    // Appends the command words on offer.
    virtual void GatherCommandWordList(UStringArray& words) = 0;
};
