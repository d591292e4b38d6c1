#pragma once

#include "UImeItem.h"
#include "UImeList.h"
#include "ZufGuiExport.h"

// What input a user-interface language offers: the engine to start with,
// the one the switch key turns to, those for English on and off, and the
// engine of a method number. Each answer is a fresh engine in an item.
class ZUF_GUI_EXPORT ULanguageState
{
public:
    ULanguageState() = default;
    ULanguageState(const ULanguageState&) = delete;
    ULanguageState& operator=(const ULanguageState&) = delete;
    virtual ~ULanguageState();

    virtual void InitImeList() = 0;
    virtual UImeItem GetInitImeItem() = 0;
    virtual UImeItem GetNextIme(int currentMethod, bool englishEffective) = 0;
    // Nothing in any state.
    virtual void TurnToIme(int /*method*/) {}
    // An empty item here.
    virtual UImeItem GetImeItem(int method);
    virtual UImeItem GetImeOnEffectiveEnglishIme(int currentMethod) = 0;
    virtual UImeItem GetImeOnInEffectiveEnglishIme(int currentMethod) = 0;

    const UImeList& GetImeList() const { return m_ImeList; }

protected:
    // An item of the engine, icon and tip (translated).
    static UImeItem MakeItem(UImeBase* ime, const char* icon, const char* tip);
    // The pass-through engine offered when English is turned off from 3.
    static UImeItem PassThroughOnEnglishOff(int currentMethod);

    UImeList m_ImeList;
};
