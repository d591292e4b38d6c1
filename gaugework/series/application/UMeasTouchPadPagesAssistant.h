#pragma once

#include "GaugeworkExport.h"
#include "UAbstractTouchPadPagesAssistant.h"
#include "UObject.h"
#include "UString.h"

#include <cstdint>
#include <vector>

class UMeasTouchPageExtend;
class UMeasWidgetInfoPreprocessTool;

// The pages-manager assistant of one extra measurement page (0 follicle,
// 1 pelvic floor, 2 V-Mapping). It makes the page and its extend whenever
// it leaves the ended state, passes the state changes and the messages it
// hears on to the extend, and holds the layout file the page is built from.
class GAUGEWORK_EXPORT UMeasTouchPadPagesAssistant : public UAbstractTouchPadPagesAssistant, public UObject
{
public:
    enum PageKind : int32_t
    {
        PAGE_FLC = 0,
        PAGE_PELVIC = 1,
        PAGE_VMAPPING = 2,
    };
    static constexpr int MSG_MEAS_ENTERED = 5430;
    static constexpr int MSG_MEAS_LEFT = 5373;
    static constexpr const char* kPageDirKey = "MeasTouchPageDir";

    explicit UMeasTouchPadPagesAssistant(int32_t page_kind);
    ~UMeasTouchPadPagesAssistant() override;
    UMeasTouchPadPagesAssistant(const UMeasTouchPadPagesAssistant&) = delete;
    UMeasTouchPadPagesAssistant& operator=(const UMeasTouchPadPagesAssistant&) = delete;

    // The assistant's extend; without one a plain extend shared by every
    // assistant (never null).
    static UMeasTouchPageExtend* GetPageExtend(UMeasTouchPadPagesAssistant* assistant);

    // Before the page is asked for: shared display, the layout file of the
    // kind when the page folder is configured.
    void PrepareEntry();

    // The extend first; what it leaves, the object's default.
    void HandleSyncMessage(UMessage* msg) override;

    int32_t GetPageKind() const { return m_nPageKind; }
    const UString& GetLayoutFilePath() const { return m_strLayoutFile; }
    UMeasWidgetInfoPreprocessTool* GetPreprocessTool() const { return m_pPreprocessTool; }
    // The page panel gives the extend up when it goes.
    UMeasTouchPageExtend* GetOwnExtend() const { return m_pExtend; }
    void DeleteExtend();

protected:
    void OnEndEnterRunningState() override;
    void OnSuspendEnterRunningState() override;
    void OnEndEnterSuspendState() override;
    void OnRunningEnterSuspendState() override;
    void OnSuspendEnterSupendState() override;
    void OnEnterEndState() override;
    void CreatePages(std::vector<UPageAndTabItem>& pages) override;

private:
    UString m_strLayoutFile;
    UMeasWidgetInfoPreprocessTool* m_pPreprocessTool;
    int32_t m_nPageKind;
    UMeasTouchPageExtend* m_pExtend = nullptr;
};
