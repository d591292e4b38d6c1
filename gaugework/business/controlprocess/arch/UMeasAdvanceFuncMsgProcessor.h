#pragma once

#include "GaugeworkExport.h"
#include "UAdvanceFuncKeyEntry.h"
#include "UGUID.h"
#include "UObject.h"

#include <cstdint>
#include <set>
#include <unordered_map>

class UStepController;

// The base of a measurement workflow entered and left from outside the
// measurement menu (the host, the function's touch-panel page, the image
// being hidden). It turns the outside events into calls of its hooks,
// enters measurement of an item for the function and lights the function's
// keys by the item being measured; a derived class fills in the hooks.
class GAUGEWORK_EXPORT UMeasAdvanceFuncMsgProcessor : public UObject
{
public:
    UMeasAdvanceFuncMsgProcessor(UObject* p_parent, int n_object_id);
    ~UMeasAdvanceFuncMsgProcessor() override;
    UMeasAdvanceFuncMsgProcessor(const UMeasAdvanceFuncMsgProcessor&) = delete;
    UMeasAdvanceFuncMsgProcessor& operator=(const UMeasAdvanceFuncMsgProcessor&) = delete;

    void HandleSyncMessage(UMessage* p_msg) override;

    void EnterMeasItem(int32_t n_item_id, int32_t n_ruler_type, bool b_notify);
    void SetFuncKeyState(bool b_on, int32_t n_func_key_id);
    // The step controller of the function's measurement item; null when the
    // item is not in the definitions.
    static UStepController* CreateFuncController(UObject* p_parent);

protected:
    virtual void OnOuterEvent0() {}
    virtual void OnEnterFunc() {}
    virtual void OnOuterEvent2() {}
    virtual void OnOuterEvent5() {}
    virtual void OnExitFunc() {}
    virtual void OnOuterEvent7() {}
    virtual void OnOuterEvent8() {}
    virtual void OnOuterEvent9() {}
    virtual void OnOuterEvent10() {}
    virtual void CollectFuncKeys(std::set<int32_t>& set_keys);
    virtual void OnPostedCommand(int16_t /*n_type*/, int64_t /*n_arg*/) {}
    virtual void OnFirstMeasEntry() {}
    virtual void OnBeforeEnterMeasItem(int32_t /*n_item_id*/, int32_t /*n_ruler_type*/, bool /*b_notify*/) {}
    virtual void OnMeasItemBegin(int32_t /*n_item_id*/, int32_t /*n_ruler_type*/) {}
    virtual void OnMeasItemEnd(int32_t n_item_id, int32_t n_ruler_type);
    virtual const char* GetFuncName() const;

    std::unordered_map<int32_t, UAdvanceFuncKeyEntry> m_mapFuncKeys;
    int32_t m_nCurItemId = -1;
    int32_t m_nCurRulerType = 255;
    int32_t m_nFuncId = 0;
    bool m_bActive = false;
    UGUID m_imageId;
    int32_t m_nExitReason = 0;
    bool m_bManagerSwitchedOn = false;

private:
    void OnItemBeginEnd(const UMessage* p_msg);
    void OnFuncEvent(const UMessage* p_msg);
    void OnOuterRequest(const UMessage* p_msg);
    void LightKeysForItem(int32_t n_item_id, int32_t n_ruler_type);
    void AnnounceFunc(bool b_enter);
};
