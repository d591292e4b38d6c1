#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowCustomButton.h"

#include <memory>

class UTouchPadBottomFractionProgressBar;
class UTouchPadShadowFractionBtnPanel;
class UTouchPadShadowFractionBtnTimer;

// A shadow button for a value with a few choices (its spec's sub-specs):
// it shows the icon of the current choice and, optionally, a fraction bar;
// a tap opens a drop-down panel of the choices, which closes on the next
// tap, on a choice or three seconds after opening.
class HALDEN_EXPORT UTouchPadShadowFractionButton : public UTouchPadShadowCustomButton
{
public:
    static constexpr int MAIL_ROW_CHOSEN = 0x100200A;
    static constexpr unsigned kPanelTime = 3000000;

    UTouchPadShadowFractionButton(UObject* parent, int id, int x, int y, int width, int height, bool withBar);
    ~UTouchPadShadowFractionButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void MouseLBUp(UMessage* msg) override;
    // The icons of the icon file ("_Normal", "_Invalid", "_Focus", "_Press").
    void ShowIco() override;
    // The custom button's, then the current choice from the owner.
    void InitParam() override;
    using UTouchPadShadowCustomButton::SetPasteImgName;
    void SetPasteImgName(const char* name) override;

    void CreateButtonPanel();
    void DeleteButtonPanel();
    // Only for an index of a sub-spec: it becomes current and shown; with
    // tell the owner's value is set to it.
    void SetCurIndex(int index, bool tell);
    int GetCurIndex() const { return m_nCurIndex; }
    bool IsPanelOpen() const { return m_bPanelOpen; }
    UTouchPadShadowFractionBtnPanel* GetPanel() const { return mFractionPanel; }
    UTouchPadBottomFractionProgressBar* GetBar() const { return m_pBar; }
    UTouchPadShadowFractionBtnTimer* GetTimer() const { return m_pTimer.get(); }

private:
    int SubSpecCount() const;

    UTouchPadBottomFractionProgressBar* m_pBar = nullptr; // a child
    std::unique_ptr<UTouchPadShadowFractionBtnTimer> m_pTimer;
    UTouchPadShadowFractionBtnPanel* mFractionPanel = nullptr; // owned
    bool m_bPanelOpen = false;
    int32_t m_nCurIndex = -1;
};
