/*
 * Copies a group's records and later makes an expand button over those copies. Both the copying
 * and the button making are left to static functions of UExpandParamMultiButtonSpec.
 */
#include "USwitchIndicatorTouchPadGroupInfoButtonSpec.h"

#include "UExpandParamMultiButtonSpec.h"

USwitchIndicatorTouchPadGroupInfoButtonSpec::USwitchIndicatorTouchPadGroupInfoButtonSpec(
    const std::vector<UParamMultiButtonInfo*>& infos, int)
    : UMultiButtonSpec(UMultiButtonElem::FUNCID_UNDEF),
      mParamInfos(UExpandParamMultiButtonSpec::CopyInfos(infos))
{
    // Calling front() on an empty vector is undefined, so without records the id stays
    // FUNCID_UNDEF.
    if (!mParamInfos.empty())
        SetFuncId(mParamInfos.front().GetId());
}

USwitchIndicatorTouchPadGroupInfoButtonSpec::~USwitchIndicatorTouchPadGroupInfoButtonSpec() = default;

USwitchIndicatorTouchPadGroupInfoButtonSpec* USwitchIndicatorTouchPadGroupInfoButtonSpec::Clone() const
{
    return new USwitchIndicatorTouchPadGroupInfoButtonSpec(*this);
}

UMultiButtonElem* USwitchIndicatorTouchPadGroupInfoButtonSpec::CreateMultiButtonItem()
{
    return UExpandParamMultiButtonSpec::CreateExpandButton(*this, mParamInfos, m_nCurIndex);
}
