#pragma once

#include "UAbstractSpeechDispatchAssistant.h"
#include "ZufGuiExport.h"

class UGraphObject;

// Hands a recognised word to the topmost voice-controlled widget of a
// window that offers it.
class ZUF_GUI_EXPORT UWidgetSpeechDispatchAssistant : public UAbstractSpeechDispatchAssistant
{
public:
    // Neither object is owned: the walk runs from top down to owner.
    UWidgetSpeechDispatchAssistant(UGraphObject* owner, UGraphObject* top);
    UWidgetSpeechDispatchAssistant(const UWidgetSpeechDispatchAssistant& other) = default;
    UWidgetSpeechDispatchAssistant& operator=(const UWidgetSpeechDispatchAssistant& other) = default;
    ~UWidgetSpeechDispatchAssistant() override;

    // True once a widget accepted the word, whatever its handler answered.
    bool DispatchComandWord(UString& word) override;

private:
    UGraphObject* m_pTopObject;
    UGraphObject* m_pOwner;
};
