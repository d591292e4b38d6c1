#pragma once

#include "UAbstractData.h"
#include "ZufGuiExport.h"

#include <vector>

class UAbstractDataAdapter;

// A record with a kind code (GetType) that creators are chosen by, and the
// adapters told about its changes. Adapters are shared: copies point to the
// same ones.
class ZUF_GUI_EXPORT UCtrlData : public UAbstractData
{
public:
    UCtrlData() = default;
    UCtrlData(const UCtrlData&) = default;
    UCtrlData& operator=(const UCtrlData&) = default;
    ~UCtrlData() override;

    virtual int GetType() const = 0;

    // A null adapter is reported and not added.
    void AttachAdapter(UAbstractDataAdapter* adapter);
    // Takes every attachment of the adapter away; a null adapter is
    // reported.
    void DetachAdapter(UAbstractDataAdapter* adapter);
    // Tells every attached adapter, in order.
    void Update();
    const std::vector<UAbstractDataAdapter*>& GetAdapters() const { return mAdapters; }

private:
    std::vector<UAbstractDataAdapter*> mAdapters;
};
