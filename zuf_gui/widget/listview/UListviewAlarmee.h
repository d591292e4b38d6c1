#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UListView;

// The one-shot timer that ends a list view's typed prefix.
class ZUF_GUI_EXPORT UListviewAlarmee : public UInterrupt
{
public:
    explicit UListviewAlarmee(UListView* view);
    ~UListviewAlarmee() override;

    void Response() override;

private:
    UListView* m_pListView;
};
