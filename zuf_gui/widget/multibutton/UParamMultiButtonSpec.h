#pragma once

#include "UCurProgressParam.h"
#include "UMultiButtonSpec.h"
#include "UOwnedWidgetInfo.h"
#include "ZufGuiExport.h"

class UParamToStr;

// The spec of a parameter button: formatters (shared), progress type,
// click function and the display flags, with an optional widget
// description it owns. A substitute spec keeps a place and makes no
// button.
class ZUF_GUI_EXPORT UParamMultiButtonSpec : public UMultiButtonSpec
{
public:
    UParamMultiButtonSpec(int32_t funcId, const UParamToStr* paramToStr, UCurProgressParam::ProgressType progressType,
                          int32_t clickFuncId, const UParamToStr* secondToStr, bool showCaption, bool showParam);
    UParamMultiButtonSpec(const UParamMultiButtonSpec&) = default;
    UParamMultiButtonSpec& operator=(const UParamMultiButtonSpec&) = default;
    ~UParamMultiButtonSpec() override;

    UParamMultiButtonSpec* Clone() const override;
    // A parameter button; null for a substitute or the undefined function.
    UMultiButtonElem* CreateMultiButtonItem() override;
    UWidgetInfo* GetInfo() const override { return mInfo.Get(); }
    virtual void SetHideProgress(bool hide) { mHideProgress = hide; }

    // Keeps a clone; the description already held stays.
    void SetInfo(const UWidgetInfo* info) { mInfo.Set(info); }
    void SetIsSubstitute(bool substitute) { mIsSubstitute = substitute; }
    bool IsSubstitute() const { return mIsSubstitute; }
    int32_t GetClickFuncId() const { return mClickFuncId; }
    const UParamToStr* GetSecondParamToStr() const { return m_pSecondParamToStr; }
    const UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    UCurProgressParam::ProgressType GetProgressType() const { return mProgressType; }
    bool IsShowCaption() const { return mShowCaption; }
    bool IsShowParam() const { return mShowParam; }
    bool IsHideProgress() const { return mHideProgress; }
    bool IsRotate() const { return mRotate; }
    void SetRotate(bool rotate) { mRotate = rotate; }

protected:
    // Neither a substitute nor the undefined function.
    bool MakesButton() const;

private:
    int32_t mClickFuncId;
    const UParamToStr* m_pSecondParamToStr;
    const UParamToStr* m_pParamToStr;
    UCurProgressParam::ProgressType mProgressType;
    bool mShowCaption;
    bool mIsSubstitute = false;
    bool mShowParam;
    UOwnedWidgetInfo mInfo;
    bool mHideProgress = true;
    bool mRotate = true;
};
