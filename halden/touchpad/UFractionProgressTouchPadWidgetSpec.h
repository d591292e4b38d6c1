#pragma once

#include "UParamTouchPadButtonSpec.h"

#include <string>

// Describes a fraction progress widget of a touch-panel page: the volume
// kind for the progress style "Volume", the plain kind otherwise.
class HALDEN_EXPORT UFractionProgressTouchPadWidgetSpec : public UParamTouchPadButtonSpec
{
public:
    UFractionProgressTouchPadWidgetSpec(int ctrlId, int x, int y, int width, int height);
    UFractionProgressTouchPadWidgetSpec(const UFractionProgressTouchPadWidgetSpec&) = default;
    UFractionProgressTouchPadWidgetSpec& operator=(const UFractionProgressTouchPadWidgetSpec&) = default;
    ~UFractionProgressTouchPadWidgetSpec() override;

    // The widget bound to the function and its formatter; "IsShowStr"
    // (when given) decides whether it shows its value string.
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    // Position and parameters.
    void InitSpecByXmlNode(UXmlNode* node) override;
    // The application style does not change the widget's progress style.
    virtual void SetAppUiStyle(const std::string& style);

    const std::string& GetProgressUiStyle() const { return m_ProgressUiStyle; }

protected:
    // For the kinds that know their progress style.
    void SetProgressUiStyle(const std::string& style) { m_ProgressUiStyle = style; }

private:
    std::string m_ProgressUiStyle;
};
