#pragma once

#include "HaldenExport.h"
#include "UTouchPadSpreadButton.h"

#include <string>

class UColorChangableWidgetEx;

// A spread button drawn as a volume control: a horizontal line across its
// left three quarters, a vertical line before its right quarter with an
// unfold arrow in it. A release on the left part runs the function with
// the current value and turns the button on or off (as the owner says,
// with the select-need-query flag); a release on the right quarter opens
// or closes the list. Its value text is what the owner answers, or the
// value at the index the owner names.
class HALDEN_EXPORT UTouchPadSpreadVolumeButton : public UTouchPadSpreadButton
{
public:
    static constexpr unsigned kLineColour = 0x606060;
    static constexpr unsigned kLineColourLit = 0x009999;
    static constexpr unsigned kLineColourDisabled = 0x424242;
    static constexpr const char* kArrowIcon = "Touchpanel_Button_TriangleUnfold_Normal";

    UTouchPadSpreadVolumeButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSpreadVolumeButton() override;

    const char* GetClassName() const override { return "UTouchPadSpreadVolumeButton"; }
    UString GetWidgetType() override;
    void HandleSyncMessage(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;

protected:
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    void SetSelected(bool selected) override;
    void InitParam() override;
    UPoint GetParamStrPosi() override;
    const char* GetParamStr() override;
    void SetSelectItem(int index) override;
    UPoint GetCaptionTextPosi() override;

    void SetSelectNeedQuery(bool need) { m_bSelectNeedQuery = need; }
    bool GetSelectNeedQuery() const { return m_bSelectNeedQuery; }
    // The width × "UTouchPadSpreadVolumeButton_TextDisplayWidth_Percent" /
    // 100; the key is read once per process.
    int GetTextDisplayWidth();
    UColorChangableWidgetEx* GetHLine() const { return m_pHLine; }
    UColorChangableWidgetEx* GetVLine() const { return m_pVLine; }
    UTouchPadButton* GetArrowButton() const { return m_pArrow; }

protected:
    void UpdateParamStr();

private:
    long long AskOwner(short wParam, long long lParam);
    // Whether the owner says the parameter is on.
    bool OwnerSaysOn() { return AskOwner(9, 1) == 1; }

    bool m_bSelectNeedQuery = false;
    UColorChangableWidgetEx* m_pHLine = nullptr;
    UColorChangableWidgetEx* m_pVLine = nullptr;
    UTouchPadButton* m_pArrow = nullptr;
    // The owner's text, when the value text is the owner's and not the
    // formatter's.
    bool m_bOwnText = false;
    bool m_bHasOwnText = false;
    std::string m_OwnText;
};
