#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

#include <string>

class UButton;
class UCurProgressParam;
class UTPSlier;

// The image-adjust button's pop-up: one horizontal slider over the
// parameter's range and a triangle pointing down at the button. Drags post
// steps of the function; the owner's change notices move the slider.
class HALDEN_EXPORT UTPSliderDragWidget : public UParamTouchPadButton
{
public:
    static constexpr int kSliderWidth = 340;
    static constexpr int kSliderHeight = 76;
    static constexpr int MAIL_PERCENTAGE = 0x1002009;
    static constexpr const char* kTriangleIcon = "Touchpanel_WindowTriangle";

    UTPSliderDragWidget(UObject* parent, int x, int y, int width, int height);
    ~UTPSliderDragWidget() override;
    UTPSliderDragWidget(const UTPSliderDragWidget&) = delete;
    UTPSliderDragWidget& operator=(const UTPSliderDragWidget&) = delete;

    void InitParam() override;
    void OnUpdateCurrentData(UMessage* msg) override;
    void SetParamStr(long long value) override;
    // The pop-up shows no value text of its own.
    const char* GetParamStr() override { return nullptr; }
    UPoint GetParamStrPosi() override { return UPoint(0, 0); }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    void Show() override;
    void Hide() override;

    // Builds the slider centred in the widget.
    virtual void CreateSlider(int width);

    void SetNeedShowString(bool need) { m_bNeedShowString = need; }
    UTPSlier* GetSlider() const { return m_pSlider; }
    UButton* GetTriangle() const { return m_pTriangle; }
    const UCurProgressParam* GetProgressParam() const { return m_pProgress; }
    int GetLastPercentage() const { return m_nLastPercentage; }
    const std::string& GetSliderCaption() const { return m_SliderCaption; }

private:
    void Refresh();
    long long AskOwner(short code, long long lParam);

    UTPSlier* m_pSlider = nullptr;
    int m_nLastPercentage = 0;
    bool m_bNeedShowString = false;
    UCurProgressParam* m_pProgress;
    char* m_pParamText = nullptr;
    std::string m_SliderCaption;
    UButton* m_pTriangle = nullptr;
};
