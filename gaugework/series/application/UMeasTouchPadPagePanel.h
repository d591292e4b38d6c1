#pragma once

#include "GaugeworkExport.h"
#include "UAbstractPage.h"
#include "UString.h"

class UGraphObject;
class UMeasTouchPadPagesAssistant;

// The page of an extra measurement page: a background, the widgets of its
// layout file, what its extend adds, and an exit button when the extend
// wants one. Going, it takes the extend of its assistant with it.
class GAUGEWORK_EXPORT UMeasTouchPadPagePanel : public UAbstractPage
{
public:
    static constexpr int REQ_CLOSE_PAGE = 26589;
    static constexpr int MSG_TOUCH_PAGE_EVENT = 5418;
    static constexpr int EVENT_PAGE_REQUEST = 3;
    static constexpr int kExitX = 1482, kExitY = 12, kExitSize = 60;

    UMeasTouchPadPagePanel(int id, const UString& layout_file, UMeasTouchPadPagesAssistant* owner);
    ~UMeasTouchPadPagePanel() override;

    void HandleChildRequest(UChildMessage* request) override;
    void Construct() override;
    void Appear() override;
    void Disappear() override;

    UGraphObject* GetRootWidget() const { return m_pRootWidget; }

private:
    void RegisterFunctionDescs();

    UString m_strLayoutFile;
    UGraphObject* m_pRootWidget = nullptr;
    UMeasTouchPadPagesAssistant* m_pOwner;
};
