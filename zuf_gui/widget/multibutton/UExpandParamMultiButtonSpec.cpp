#include "UExpandParamMultiButtonSpec.h"

#include "UException.h"
#include "UExpandParamMultiButton.h"

UExpandParamMultiButtonSpec::UExpandParamMultiButtonSpec(const std::vector<UParamMultiButtonInfo*>& infos,
                                                         int curIndex)
    : UMultiButtonSpec(UMultiButtonElem::FUNCID_UNDEF), m_nCurIndex(curIndex), mParamInfos(CopyInfos(infos))
{
    const int size = static_cast<int>(mParamInfos.size());
    ZUF_ASSERT(m_nCurIndex >= 0 && m_nCurIndex < size);
    if (m_nCurIndex >= 0 && m_nCurIndex < size)
        SetFuncId(mParamInfos[static_cast<size_t>(m_nCurIndex)].GetId());
}

UExpandParamMultiButtonSpec::~UExpandParamMultiButtonSpec() = default;

UExpandParamMultiButtonSpec* UExpandParamMultiButtonSpec::Clone() const
{
    return new UExpandParamMultiButtonSpec(*this);
}

std::vector<UParamMultiButtonInfo> UExpandParamMultiButtonSpec::CopyInfos(
    const std::vector<UParamMultiButtonInfo*>& infos)
{
    std::vector<UParamMultiButtonInfo> copies;
    copies.reserve(infos.size());
    for (const UParamMultiButtonInfo* info : infos)
        if (info != nullptr)
            copies.push_back(*info);
    return copies;
}

UMultiButtonElem* UExpandParamMultiButtonSpec::CreateExpandButton(const UMultiButtonSpec& spec,
                                                                  const std::vector<UParamMultiButtonInfo>& infos,
                                                                  int curIndex)
{
    if (spec.GetFuncId() == UMultiButtonElem::FUNCID_UNDEF)
        return nullptr;
    std::vector<UParamMultiButtonInfo> copies(infos);
    std::vector<UParamMultiButtonInfo*> records;
    records.reserve(copies.size());
    for (UParamMultiButtonInfo& copy : copies)
        records.push_back(&copy);
    auto* button = new UExpandParamMultiButton(records, curIndex);
    button->SetMultiButtonDisplayType(spec.GetMultiButtonDisplayType());
    return button;
}

UMultiButtonElem* UExpandParamMultiButtonSpec::CreateMultiButtonItem()
{
    return CreateExpandButton(*this, mParamInfos, m_nCurIndex);
}
