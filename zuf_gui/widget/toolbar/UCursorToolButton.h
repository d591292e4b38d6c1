#pragma once

#include "UToolButton.h"
#include "ZufGuiExport.h"

class UResourceApplicant;

// The tool button of a mouse applicant; its key is the applicant's address,
// and a key also names the button when the button's applicant is a junior
// of it. It shows the mouse-over state while the mouse is on it.
class ZUF_GUI_EXPORT UCursorToolButton : public UToolButton
{
public:
    UCursorToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UCursorToolButton() override;

    int GetType() const override { return 48; }
    const char* GetClassName() const override { return "UCursorToolButton"; }
    using UToolButton::GetWidgetState;
    UWidgetState GetWidgetState() override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;

    int64_t Key() const override { return static_cast<int64_t>(reinterpret_cast<intptr_t>(m_pResApp)); }
    bool Check(long long key) const override;
    UResourceApplicant* GetResApp() const { return m_pResApp; }
    UResourceApplicant* ResApp() const { return m_pResApp; }
    // Not owned.
    void SetResApp(UResourceApplicant* app) { m_pResApp = app; }
    // The icon of name + "_Normal" for every state and of name +
    // "_Activated" for the highlighted state, centred across the button
    // (the error icon stands for a missing one).
    void AddStateIcons(const char* name);

private:
    UResourceApplicant* m_pResApp = nullptr;
    bool mMouseIn = false;
};
