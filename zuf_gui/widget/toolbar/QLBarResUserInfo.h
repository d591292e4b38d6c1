#pragma once

#include "ResUserInfo.h"
#include "ZufGuiExport.h"

class UQuickBarSpec;

// A request for the quick bar: the requester's own copy of its button list
// (none when it gave none).
class ZUF_GUI_EXPORT QLBarResUserInfo : public ResUserInfo
{
public:
    explicit QLBarResUserInfo(UResourceApplicant* applicant = nullptr, int priority = PRIORITY_NORMAL,
                              bool refuse = false);
    // Copies the list, when the source has one.
    QLBarResUserInfo(const QLBarResUserInfo& other);
    QLBarResUserInfo& operator=(const QLBarResUserInfo&) = delete;
    ~QLBarResUserInfo() override;

    ResUserInfo* Clone() const override;
    // Destroys the list.
    void FreeRes() override;

    UQuickBarSpec* m_pSpec = nullptr; // owned
};
