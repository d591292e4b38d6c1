#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <vector>

class UResourceApplicant;

// Hands the mouse from one registered applicant to its neighbour on request
// (0x1001046 to the left, 0x1001047 to the right), as the cursor tool bar's
// switch keys do. It follows the mouse manager's user changes to know where
// in its list the mouse is. The applicants are not owned; whoever registers
// one unregisters it before it goes. Main task only.
class ZUF_GUI_EXPORT UMouseResTransferrer : public UObject
{
public:
    enum : int
    {
        Id_MouseResTransferrer = 0x100102C,
        MSG_SWITCH_LEFT = 0x1001046,
        MSG_SWITCH_RIGHT = 0x1001047,
    };

    explicit UMouseResTransferrer(UObject* parent);
    ~UMouseResTransferrer() override;

    UMouseResTransferrer(const UMouseResTransferrer&) = delete;
    UMouseResTransferrer& operator=(const UMouseResTransferrer&) = delete;

    // The applicant's current using applicant joins the list once.
    void Register(UResourceApplicant* app);
    // The applicant's current using applicant leaves the list.
    void Unregister(UResourceApplicant* app);

    void HandleSyncMessage(UMessage* msg) override;

    const std::vector<UResourceApplicant*>& Apps() const { return mApps; }
    int CurIndex() const { return mCurIndex; }

private:
    void OnUserChanged();
    void Switch(bool right);

    std::vector<UResourceApplicant*> mApps;
    int mCurIndex = -1;
};
