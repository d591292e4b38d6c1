#pragma once

#include "ULanguageState.h"
#include "ZufGuiExport.h"

// Russian: the Cyrillic engine to start with, the switch key alternating
// with the English engine.
class ZUF_GUI_EXPORT URussianImeState : public ULanguageState
{
public:
    explicit URussianImeState(int language);
    ~URussianImeState() override;

    void InitImeList() override {}
    UImeItem GetInitImeItem() override;
    UImeItem GetNextIme(int currentMethod, bool englishEffective) override;
    UImeItem GetImeItem(int method) override;
    UImeItem GetImeOnEffectiveEnglishIme(int /*currentMethod*/) override { return UImeItem(); }
    UImeItem GetImeOnInEffectiveEnglishIme(int /*currentMethod*/) override { return UImeItem(); }

    int GetLanguage() const { return mLanguage; }

private:
    UImeItem CreateImeItem(int method);

    int mLanguage;
};
