#pragma once

#include "HaldenExport.h"
#include "UParamTouchPadButton.h"

#include <string>

class UTPSliderDragWidget;
class UTPSliderDragWidgetTimer;

// The image-parameter button: a tap on the left half steps the parameter
// down, on the right half up. For parameters marked as open lists a tap
// also opens a slider above the button, which closes 5 seconds after the
// last tap or when anything else is touched.
class HALDEN_EXPORT UTouchImgAdjustButton : public UParamTouchPadButton
{
public:
    static constexpr int kType = 258;
    static constexpr unsigned kCloseDelayUs = 5000000;
    static constexpr int kPopUpWidth = 369;
    static constexpr int kPopUpHeight = 106;

    UTouchImgAdjustButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchImgAdjustButton() override;
    UTouchImgAdjustButton(const UTouchImgAdjustButton&) = delete;
    UTouchImgAdjustButton& operator=(const UTouchImgAdjustButton&) = delete;

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    bool CanBeEdit() const override { return true; }

    // Bound only when the function exists.
    void InitParam() override;
    void MouseLBUp(UMessage* msg) override;
    void OnUpdateCurrentData(UMessage* msg) override;
    // A click outside the button and its pop-up closes the pop-up.
    void OnAllMouseClickOperete(UMessage* msg) override;
    void MoveBy(const UPoint& d) override;
    UPoint GetParamStrPosi() override;

    void OpenPopSlider();
    void ClosePopSlider();
    bool IsPressButtonRight();

    void SetIndicatorCaption(std::string caption) { m_IndicatorCaption = std::move(caption); }
    const std::string& GetIndicatorCaption() const { return m_IndicatorCaption; }
    bool IsOpenList() const { return m_bOpenList; }
    UTPSliderDragWidget* GetPopSlider() const { return m_pPopUp; }
    UTPSliderDragWidgetTimer* GetTimer() const { return m_pTimer; }

protected:
    // "is_open_list" after the base's keys.
    void SetWidgetProperty(const UString& key, const UString& value) override;

private:
    std::string m_IndicatorCaption;
    UTPSliderDragWidget* m_pPopUp = nullptr;
    bool m_bOpenList = false;
    UTPSliderDragWidgetTimer* m_pTimer;
    bool m_bMouseSubscribed = false;
};
