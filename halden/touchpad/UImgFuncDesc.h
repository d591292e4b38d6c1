#pragma once

#include "HaldenExport.h"
#include "UFuncDesc.h"

#include <string>
#include <vector>

// The description of an imaging function on the touch panel, with the
// description of its sub-function where it has one. The sub-description
// is not owned: copies share it.
struct HALDEN_EXPORT UImgFuncDesc : public UFuncDesc
{
    UImgFuncDesc(int funcId, std::string caption, UParamToStr* formatter);
    UImgFuncDesc(const UImgFuncDesc& other);
    UImgFuncDesc& operator=(const UImgFuncDesc& other);
    ~UImgFuncDesc() override;

    void SetSubFuncDesc(UImgFuncDesc* sub) { m_pSubFuncDesc = sub; }

    // Appends to target a copy of each source element whose function id the
    // target does not hold yet (elements appended so far count too); the
    // target's own elements stay as they are.
    static void MergeTwoFuncSet(std::vector<UImgFuncDesc>& target, const std::vector<UImgFuncDesc>& source);

    UImgFuncDesc* m_pSubFuncDesc;
};
