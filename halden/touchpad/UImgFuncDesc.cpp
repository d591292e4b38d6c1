/*
 * Extends a function description with a borrowed pointer to a sub-description, and merges lists of
 * such descriptions by function id.
 */
#include "UImgFuncDesc.h"

#include <algorithm>
#include <utility>

UImgFuncDesc::UImgFuncDesc(int funcId, std::string caption, UParamToStr* formatter)
    : UFuncDesc(funcId, std::move(caption), formatter), m_pSubFuncDesc(nullptr)
{
}

UImgFuncDesc::UImgFuncDesc(const UImgFuncDesc& other) = default;
UImgFuncDesc& UImgFuncDesc::operator=(const UImgFuncDesc& other) = default;
UImgFuncDesc::~UImgFuncDesc() = default;

void UImgFuncDesc::MergeTwoFuncSet(std::vector<UImgFuncDesc>& target, const std::vector<UImgFuncDesc>& source)
{
    for (const UImgFuncDesc& desc : source)
    {
        // The target is searched afresh for each source element: ids {1, 2} merged with {2, 3, 3}
        // give {1, 2, 3}.
        const bool present = std::any_of(target.begin(), target.end(),
                                         [&desc](const UImgFuncDesc& held) { return held.m_nId == desc.m_nId; });
        if (!present)
            target.push_back(desc);
    }
}
