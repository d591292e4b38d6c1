#pragma once

// The measurement result view process (object 2495, a child of the
// measurement layer): the one address of the floating form view (kind 1)
// and page view (kind 2). Message -10000 carries the form commands, -9999
// the page commands. The rows, positions and page requests that senders
// pass stay theirs; they are read or written only during the call.
//
// Form rows are the follicle controller's result table (a row key, flags
// whose low byte is the pop-up flag and whose next byte is the background
// flag, and cells of text and colour); positions travel in its frame
// record's result-window fields.

#include "GaugeworkExport.h"
#include "UMeasResultView.h"
#include "UObject.h"

#include <cstdint>
#include <map>
#include <string>

class UMeasResultViewInterface;

class GAUGEWORK_EXPORT UMeasResultViewProcess : public UObject, public UMeasResultView
{
public:
    static constexpr int32_t s_nObjectId = 2495;
    static constexpr int32_t s_nMsgForm = -10000;
    static constexpr int32_t s_nMsgPage = -9999;
    enum Command : int16_t
    {
        CMD_SHOW_FORM = 0,
        CMD_CLOSE_FORM = 1,
        CMD_FORM_VISIBLE = 2,
        CMD_OPEN_PAGE = 3,
        CMD_CLOSE_PAGE = 4,
        CMD_GET_POSITION = 5,
        CMD_SET_POSITION = 6,
    };
    enum Kind : int32_t
    {
        KIND_FORM = 1,
        KIND_PAGE = 2,
    };
    // Where a new form view is made before it moves to its stored place.
    static constexpr int16_t s_nFormX = 1400;
    static constexpr int16_t s_nFormY = 110;

    // A page request of command 3; a null layer means the system layer.
    struct PageRequest
    {
        std::string strPath;
        bool bPushToBottom = false;
        UObject* pLayer = nullptr;
    };

    explicit UMeasResultViewProcess(UObject* p_parent);
    ~UMeasResultViewProcess() override;

    const char* GetClassName() const override { return "UMeasResultViewProcess"; }
    void HandleSyncMessage(UMessage* p_msg) override;

    // The registered window of a kind; null when none.
    static UMeasResultViewInterface* FindView(int32_t n_kind);
    // The registered window of the kind, made on the parent at (x, y) when
    // none is; null for an unknown kind or a window that cannot be made.
    static UMeasResultViewInterface* AcquireView(UObject* p_parent, int32_t n_kind, int16_t x, int16_t y);
    // Destroys a registered window; others are left alone.
    static void ReleaseView(UMeasResultViewInterface* p_view);

private:
    void ShowForm(long long n_param);
    void OnFormCommand(int16_t n_command, long long n_param);
    long long OnPageCommand(int16_t n_command, long long n_param);
};
