#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <map>

class UScreenKeyBoardLayout;
class UScreenKeyboardView;

// An on-screen keyboard a host places itself, as a widget on one of its own
// pages, instead of the factory's floating panel. It chooses its view as
// the factory does, from layouts of its own, and registers itself with the
// factory, which passes it every message and takes its input method over.
// The last one made is the registered one. Subclasses register the layouts
// (typically in InitKeyBoardLayout) and make the first view through
// InitImeMethod or CreateKeyboardView; the toolkit makes none itself.
class ZUF_GUI_EXPORT UKeyboardUserDef : public UWidget
{
public:
    UKeyboardUserDef(UObject* parent, int id, short x, short y, short width, short height);
    ~UKeyboardUserDef() override;
    UKeyboardUserDef(const UKeyboardUserDef&) = delete;
    UKeyboardUserDef& operator=(const UKeyboardUserDef&) = delete;

    int GetImeMethod() const { return m_nImeMethod; }
    // Stored, and passed to the view when there is one.
    void SetIntelligent(bool intelligent);
    void SetFillChar(char c);
    // The view's text and caret, when there is a view.
    void ResetInputText(const char* text, int caret);
    // With a view: the key of the code (made when the view has none yet) is
    // enabled or disabled.
    void SetEnableKeyboard(unsigned long code, bool enable);
    void HandleSyncMessage(UMessage* msg) override;

    UScreenKeyboardView* GetView() const { return m_pView; }
    UScreenKeyBoardLayout* GetCurrentLayout() const { return m_pCurLayout; }

protected:
    // --- added after the widget's operations, in this order -------------------------
    virtual void InitKeyBoardLayout();
    virtual void CreateKeyboardView();

    void InitDefaultImeMap();
    void InitImeMethod();
    void SwitchImeMethod();
    void OnImeSwitched();
    void OnWidgetTextChanged(UWidget* edit);
    // Keeps the first layout registered for a method; takes the layout
    // object (not its records).
    void RegKeyBoardLayout(int method, UScreenKeyBoardLayout* layout);
    void Registered();
    void UnRegistered();

private:
    void DeleteView();

    int m_nLanguage;
    int m_nImeMethod;
    std::map<int, int> m_LanguageMap;
    UScreenKeyboardView* m_pView;
    bool m_bIsIntelligent;
    char m_cFillChar;
    std::map<int, UScreenKeyBoardLayout*> m_Layouts;
    UScreenKeyBoardLayout* m_pCurLayout;
};
