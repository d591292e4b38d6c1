#pragma once

#include "UAbstractImeManager.h"
#include "ZufGuiExport.h"

// The program's input-method manager (0x1001003): opening a language builds
// its language state and first engine, and shows the IME tool button on
// the system tool bar (not for English and Thai).
class ZUF_GUI_EXPORT UImeManager : public UAbstractImeManager
{
public:
    explicit UImeManager(UObject* parent);
    ~UImeManager() override;

    void OnSetEnImeEffective(UMessage* msg) override;
    void OnSetEnImeIneffective(UMessage* msg) override;
    // Removes the tool button and destroys the engine; the state stays.
    void CloseIme() override;
    // lParam: the language id.
    void OpenIme(UMessage* msg) override;

    void ShowImeToolButton(bool show) { m_bShowImeToolButton = show; }

private:
    void InstallEnglishItem(bool effective);

    bool m_bShowImeToolButton = true;
};
