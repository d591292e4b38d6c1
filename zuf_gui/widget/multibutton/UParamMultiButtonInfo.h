#pragma once

#include "UCurProgressParam.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UParamToStr;

// One parameter of a group that an expand button switches among: its
// function id, its value formatter, the function a click executes instead
// of a step (-10 for none), a second formatter, the progress type, whether
// the value is shown under the caption and a second flag the buttons do
// not read. The formatters are shared.
class ZUF_GUI_EXPORT UParamMultiButtonInfo
{
public:
    UParamMultiButtonInfo(int32_t id, const UParamToStr* paramToStr, int32_t value, const UParamToStr* secondToStr,
                          UCurProgressParam::ProgressType progressType, bool firstFlag, bool secondFlag)
        : mId(id),
          m_pParamToStr(paramToStr),
          mValue(value),
          m_pSecondToStr(secondToStr),
          mProgressType(progressType),
          mFirstFlag(firstFlag),
          mSecondFlag(secondFlag)
    {
    }
    UParamMultiButtonInfo(const UParamMultiButtonInfo&) = default;
    UParamMultiButtonInfo& operator=(const UParamMultiButtonInfo&) = default;
    virtual ~UParamMultiButtonInfo();

    int32_t GetId() const { return mId; }
    const UParamToStr* GetParamToStr() const { return m_pParamToStr; }
    // The click function id.
    int32_t GetValue() const { return mValue; }
    const UParamToStr* GetSecondParamToStr() const { return m_pSecondToStr; }
    UCurProgressParam::ProgressType GetProgressType() const { return mProgressType; }
    // The show-caption flag.
    bool GetFirstFlag() const { return mFirstFlag; }
    bool GetSecondFlag() const { return mSecondFlag; }

private:
    int32_t mId;
    const UParamToStr* m_pParamToStr;
    int32_t mValue;
    const UParamToStr* m_pSecondToStr;
    UCurProgressParam::ProgressType mProgressType;
    bool mFirstFlag;
    bool mSecondFlag;
};
