#pragma once

#include "HaldenExport.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"

#include <cstdint>
#include <vector>

class UExpandGeneralImgIndicatorTouchPadBottomButtonPanel;
class UExpandGeneralImgIndicatorTouchPadBottomButtonTimer;
class UTouchPadButton;
class UTouchPadPresetWidgetInfo;

// An indicator bottom button that holds a list of functions and shows one
// of them; a title on top names the main function, whose value is the
// index of the function shown. A tap on the title or a click of the
// multi-function button opens a panel with one row per function (its name
// and value); a row tapped, or the multi-function button stepped and
// clicked, chooses the function shown and sets the main parameter to its
// index. The panel closes by itself three seconds after opening or the
// last step, choosing nothing. Main task only.
class HALDEN_EXPORT UExpandGeneralImgIndicatorTouchPadBottomButton : public UGeneralImgIndicatorTouchPadBottomButton
{
public:
    static constexpr int kType = 263;
    static constexpr unsigned kPanelTime = 3000000;
    static constexpr short kTitleWidth = 186;
    static constexpr short kTitleHeight = 50;
    enum : int
    {
        PUB_PANEL_OPEN = 0x10000CE,
        MAIL_TITLE_CLICKED = 0x1002004,
        MAIL_ROW_CHOSEN = 0x100200A,
    };

    UExpandGeneralImgIndicatorTouchPadBottomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UExpandGeneralImgIndicatorTouchPadBottomButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    using UGeneralImgIndicatorTouchPadBottomButton::GetWidgetState;
    // Activated (7) while the panel is open.
    UWidgetState GetWidgetState() override;

    // Clones the descriptions; the main parameter's value picks the first
    // function shown.
    void Init(const std::vector<UTouchPadPresetWidgetInfo*>& infos, int mainFuncId);
    UTouchPadButton* GetTitle() const { return m_pTitle; }

    bool IsPanelOpen() const { return m_bPanelOpen; }
    int GetCurIndex() const { return m_nCurIndex; }
    int GetMainFuncId() const { return m_nMainFuncId; }
    size_t GetFunctionCount() const { return m_Infos.size(); }
    UExpandGeneralImgIndicatorTouchPadBottomButtonPanel* GetButtonPanel() const { return m_pButtonPanel; }
    UExpandGeneralImgIndicatorTouchPadBottomButtonTimer* GetTimer() const { return m_pTimer; }

private:
    friend class UExpandGeneralImgIndicatorTouchPadBottomButtonTimer;

    int CheckIndex(int index) const;
    void Clear();
    void CreateButtonPanel();
    void DeleteButtonPanel();
    bool IsValid() const;
    void SetCurIndex(int index, bool tell);
    // The panel's row (or the mailed one) becomes the function shown.
    void Choose(int index);
    void OnPanelTimeOut() { DeleteButtonPanel(); }
    bool FunctionDisabled(size_t index) const;

    int32_t m_nMainFuncId = kNoFunction;
    bool m_bPanelOpen = false;
    int32_t m_nCurIndex = -1;
    UTouchPadButton* m_pTitle = nullptr;
    std::vector<UTouchPadPresetWidgetInfo*> m_Infos;
    UExpandGeneralImgIndicatorTouchPadBottomButtonPanel* m_pButtonPanel = nullptr;
    UExpandGeneralImgIndicatorTouchPadBottomButtonTimer* m_pTimer = nullptr;
};
