#pragma once

#include "HaldenExport.h"
#include "UTouchpadEditNullButtonSpec.h"

// The description of the layout editor's place of a TGC preset; its
// parameter "TGCFuncId" names the TGC function in decimal.
class HALDEN_EXPORT UTouchpadEditTGCNullButtonSpec : public UTouchpadEditNullButtonSpec
{
public:
    UTouchpadEditTGCNullButtonSpec(int x, int y, int width, int height);
    ~UTouchpadEditTGCNullButtonSpec() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;

    void SetTGCFuncId(int funcId);
};
