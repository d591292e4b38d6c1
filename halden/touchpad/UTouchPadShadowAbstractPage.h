#pragma once

#include "HaldenExport.h"
#include "UAbstractPage.h"

class UTouchPadShadowPageCtrl;

// A page of the shadow page control.
class HALDEN_EXPORT UTouchPadShadowAbstractPage : public UAbstractPage
{
public:
    static constexpr int kShadowPageType = 255;

    explicit UTouchPadShadowAbstractPage(int id);
    ~UTouchPadShadowAbstractPage() override;

    int GetType() const override { return kShadowPageType; }
    // The control that owns the page; told when the page goes first.
    void SetOwnerCtrl(UTouchPadShadowPageCtrl* ctrl) { m_pOwnerCtrl = ctrl; }

private:
    UTouchPadShadowPageCtrl* m_pOwnerCtrl = nullptr;
};
