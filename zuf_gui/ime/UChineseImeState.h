#pragma once

#include "ULanguageState.h"
#include "ZufGuiExport.h"

// Chinese: the switch key cycles English, PinYin, WuBi; English can be
// turned off to the pass-through engine and on again.
class ZUF_GUI_EXPORT UChineseImeState : public ULanguageState
{
public:
    UChineseImeState();
    ~UChineseImeState() override;

    void InitImeList() override;
    UImeItem GetInitImeItem() override;
    UImeItem GetNextIme(int currentMethod, bool englishEffective) override;
    UImeItem GetImeItem(int method) override;
    UImeItem GetImeOnEffectiveEnglishIme(int currentMethod) override;
    UImeItem GetImeOnInEffectiveEnglishIme(int currentMethod) override;

private:
    // Any other method is logged and gives the pass-through engine.
    UImeItem CreateImeItem(int method);
};
