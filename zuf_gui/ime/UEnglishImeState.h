#pragma once

#include "ULanguageState.h"
#include "ZufGuiExport.h"

// English: the English engine, no switching; English off gives the
// pass-through engine.
class ZUF_GUI_EXPORT UEnglishImeState : public ULanguageState
{
public:
    UEnglishImeState();
    ~UEnglishImeState() override;

    void InitImeList() override {}
    UImeItem GetInitImeItem() override;
    // No switching: an empty item.
    UImeItem GetNextIme(int currentMethod, bool englishEffective) override;
    UImeItem GetImeItem(int method) override;
    UImeItem GetImeOnEffectiveEnglishIme(int currentMethod) override;
    UImeItem GetImeOnInEffectiveEnglishIme(int currentMethod) override;

private:
    UImeItem CreateImeItem(int method);
};
