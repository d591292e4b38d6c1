#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <cstdint>
#include <map>

class UTouchPadShadowSpec;
struct UFuncEnState;

// The base of the shadow panel's buttons: a touch-panel button described
// by a shadow spec (kept as its own clone), serving one function of the
// function library, with a caption colour per widget state. It follows the
// enable states the library publishes (0x100000E).
class HALDEN_EXPORT UTouchPadShadowCustomButton : public UTouchPadButton
{
public:
    static constexpr int kShadowType = 142;
    static constexpr int MSG_FUNC_ENABLE = 0x100000E;
    static constexpr unsigned kDefaultFontColour = 0x7CC8;
    // Where the guards of the shadow buttons report.
    static constexpr const char* kGuardFile = "halden/touchpad/UTouchPadShadowPanelButtonSet";

    UTouchPadShadowCustomButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowCustomButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return kShadowType; }
    int GetFuncId() override { return m_nFuncId; }

    // --- appended, in this order ---------------------------------------------
    // The colour stored for the state, 0x7CC8 without one.
    virtual unsigned GetFontColor(UWidgetState state) const;
    // From the spec's function: caption, usability, messages and target;
    // then the spec's icon as the images. Nothing without a spec.
    virtual void InitParam();
    using UTouchPadButton::SetPasteImgName;
    // name + "_Normal", "_Invalid" and "_Press".
    virtual void SetPasteImgName(const char* name);

    void SetFuncId(int funcId) { m_nFuncId = funcId; }
    void SetFontColor(UWidgetState state, unsigned colour) { m_FontColours[state] = colour; }
    // The icon file and its "_Normal", "_Invalid", "_Focus", "_Press" icons.
    void SetPasteIconName(const char* name);
    // Keeps a clone; null changes nothing.
    void SetShadowBtnSpec(UTouchPadShadowSpec* spec);
    UTouchPadShadowSpec* GetShadowBtnSpec() const { return m_pSpec; }
    // A synchronous message with the out message id to the parameter's
    // owner.
    long long DispatchMassage(short wParam, long long lParam);

protected:
    // Applies a record of the button's function that changes its
    // usability; false for any other.
    virtual bool CheckEnable(const UFuncEnState* state);

    int GetInMsg() const { return m_nInMsg; }
    void SetInMsg(int id) { m_nInMsg = id; }
    int GetOutMsg() const { return m_nOutMsg; }
    void SetOutMsg(int id) { m_nOutMsg = id; }
    int GetParamId() const { return m_nParamId; }
    void SetParamId(int id) { m_nParamId = id; }
    // Asks the parameter's owner with the in message id.
    long long AskParam(short code, long long lParam);

private:
    int32_t m_nFuncId;
    int32_t m_nInMsg = 0;
    int32_t m_nOutMsg = 0;
    int32_t m_nParamId = 0;
    UTouchPadShadowSpec* m_pSpec = nullptr; // owned
    std::map<UWidgetState, unsigned> m_FontColours;
};
