#pragma once

#include "ULanguageState.h"
#include "ZufGuiExport.h"

// A European language: its own ISO 8859 engine to start with, the switch
// key alternating with the English engine.
class ZUF_GUI_EXPORT UEuropeanImeState : public ULanguageState
{
public:
    explicit UEuropeanImeState(int language);
    ~UEuropeanImeState() override;

    void InitImeList() override {}
    UImeItem GetInitImeItem() override;
    UImeItem GetNextIme(int currentMethod, bool englishEffective) override;
    UImeItem GetImeItem(int method) override;
    UImeItem GetImeOnEffectiveEnglishIme(int /*currentMethod*/) override { return UImeItem(); }
    UImeItem GetImeOnInEffectiveEnglishIme(int /*currentMethod*/) override { return UImeItem(); }

    int GetLanguage() const { return mLanguage; }

private:
    // Reported for a method the state has no engine for; an empty item.
    UImeItem CreateImeItem(int method);

    int mLanguage;
};
