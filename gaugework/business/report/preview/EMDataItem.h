#pragma once

#include "GaugeworkExport.h"
#include "URptPreviewBase.h"

#include <string>
#include <vector>

// One option of an emergency-medicine finding, checked when chosen.
struct EMDataItemOption
{
    bool bChecked = false;
    std::string strCaption;
};

// An emergency-medicine finding: caption, fetus label and its options,
// which it owns.
class GAUGEWORK_EXPORT EMDataItem : public URptPreviewBase
{
public:
    EMDataItem();
    ~EMDataItem() override;
    EMDataItem(const EMDataItem&) = delete;
    EMDataItem& operator=(const EMDataItem&) = delete;

    std::vector<EMDataItemOption*> m_vecOption;
};
