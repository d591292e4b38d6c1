#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

class UParamToStr;

// The description of a bottom-bar indicator button, with an optional
// second function (the base's sub function id and the sub formatter here,
// which is shared, not owned).
class HALDEN_EXPORT UTouchPadIndicatorButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadIndicatorButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra,
                                 int secondExtra, int x, int y, int width, int height);
    UTouchPadIndicatorButtonInfo(const UTouchPadIndicatorButtonInfo&) = default;
    ~UTouchPadIndicatorButtonInfo() override;

    UWidgetInfo* Clone() const override;
    // Nothing without a function id; the editor's hidden substitute when
    // the info stands for a control shown elsewhere; else by touch type.
    UWidget* Create(UGraphObject* parent) override;
    void SetIsSubstitute(bool substitute) override { m_bIsSubstitute = substitute; }
    bool CanBeDeform() const override { return true; }
    // Takes the rectangle and the matching kind of an image-adjust or
    // indicator spec; the answer is false all the same.
    bool Deform(const UTouchpadAbsSpec* other) override;

    void SetSubButtonInfo(int subFuncId, UParamToStr* subFormatter);
    bool IsSubButtonInfoExist() const { return GetSubFuncId() != -10; }
    UParamToStr* GetSubParamToStr() const { return m_pSubParamToStr; }
    bool IsSubstitute() const { return m_bIsSubstitute; }
    void SetProgressBarUiStyle(int style) { m_nProgressBarUiStyle = style; }
    int GetProgressBarUiStyle() const { return m_nProgressBarUiStyle; }

private:
    UParamToStr* m_pSubParamToStr = nullptr;
    bool m_bIsSubstitute = false;
    int m_nProgressBarUiStyle = 1;
};
