#pragma once

#include "HaldenExport.h"
#include "UTouchpadEditNullButtonSpec.h"

// The description of the layout editor's place where a control can be
// inserted.
class HALDEN_EXPORT UTouchpadEditNullButtonForInsertSpec : public UTouchpadEditNullButtonSpec
{
public:
    UTouchpadEditNullButtonForInsertSpec(int x, int y, int width, int height);
    ~UTouchpadEditNullButtonForInsertSpec() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
};
