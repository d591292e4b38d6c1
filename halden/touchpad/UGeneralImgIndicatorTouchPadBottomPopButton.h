#pragma once

#include "HaldenExport.h"
#include "UStringArray.h"
#include "UTouchPadBottomButton.h"

#include <cstdint>

class UGeneralIndicatorTouchPadBottomButtonPanel;
class UGeneralIndicatorTouchPadBottomButtonPanelTimer;

// The image bottom-bar button that, on a click or a step of the
// multi-function button of its function, shows a panel above itself with
// the texts of all values of its parameter, the current one marked; the
// panel closes three seconds after the last click or step. Its button
// state is 1 while the panel is open.
class HALDEN_EXPORT UGeneralImgIndicatorTouchPadBottomPopButton : public UTouchPadBottomButton
{
public:
    // What the owner answers to code 9 with lParam 1.
    struct ValueTexts
    {
        UStringArray texts;
        int32_t maxRows;
    };
    static constexpr int kType = 112;
    static constexpr unsigned kPanelTime = 3000000;

    UGeneralImgIndicatorTouchPadBottomPopButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UGeneralImgIndicatorTouchPadBottomPopButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kType; }
    bool CanBeEdit() const override { return true; }
    // The bottom button's, then the value texts.
    void InitParam() override;
    void CloseButtonPanel() override;

    void OpenButtonPanel();
    UGeneralIndicatorTouchPadBottomButtonPanel* GetPanel() const { return m_pPanel; }
    UGeneralIndicatorTouchPadBottomButtonPanelTimer* GetTimer() const { return m_pTimer; }
    const UStringArray& GetValueTexts() const { return m_Texts; }
    int GetMaxVisibleRows() const { return m_nMaxRows; }
    int GetCurIndex() const { return m_nCurIndex; }

private:
    void UpdateParamList();

    int32_t m_nMaxRows = 3;
    int32_t m_nCurIndex = 2;
    UStringArray m_Texts;
    UGeneralIndicatorTouchPadBottomButtonPanel* m_pPanel = nullptr;
    UGeneralIndicatorTouchPadBottomButtonPanelTimer* m_pTimer = nullptr;
};
