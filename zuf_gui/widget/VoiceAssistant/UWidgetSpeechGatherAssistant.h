#pragma once

#include "UAbstractSpeechGatherAssistant.h"
#include "ZufGuiExport.h"

class UGraphObject;

// Gathers the command words of every voice-controlled widget of a window,
// topmost first, each word once.
class ZUF_GUI_EXPORT UWidgetSpeechGatherAssistant : public UAbstractSpeechGatherAssistant
{
public:
    // Neither object is owned: the walk runs from top down to owner.
    UWidgetSpeechGatherAssistant(UGraphObject* owner, UGraphObject* top);
    UWidgetSpeechGatherAssistant(const UWidgetSpeechGatherAssistant& other) = default;
    UWidgetSpeechGatherAssistant& operator=(const UWidgetSpeechGatherAssistant& other) = default;
    ~UWidgetSpeechGatherAssistant() override;

    void GatherCommandWordList(UStringArray& words) override;

private:
    UGraphObject* m_pTopObject;
    UGraphObject* m_pOwner;
};
