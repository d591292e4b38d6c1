#pragma once

#include "HaldenExport.h"
#include "UObject.h"

class UTouchPadResApplicant;

// The control object of the touch panel's image review widget, at its
// well-known id. Nothing in the library opens the review, so it answers
// the open query with "not open".
class HALDEN_EXPORT UTouchImageWidgetCtrl : public UObject
{
public:
    static constexpr int kObjectId = 0x1001046;
    static constexpr int PUB_WATCHED = 0x10000A6;
    static constexpr int MSG_IS_OPEN = 0x100113E;

    explicit UTouchImageWidgetCtrl(UObject* parent);
    ~UTouchImageWidgetCtrl() override;
    UTouchImageWidgetCtrl(const UTouchImageWidgetCtrl&) = delete;
    UTouchImageWidgetCtrl& operator=(const UTouchImageWidgetCtrl&) = delete;

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;

    bool IsOpen() const { return m_bOpen; }
    UTouchPadResApplicant* GetResApplicant() const { return m_pApplicant; }

private:
    UTouchPadResApplicant* m_pApplicant;
    bool m_bOpen = false;
};
