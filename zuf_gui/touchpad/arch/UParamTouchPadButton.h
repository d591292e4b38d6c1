#pragma once

#include "UFuncTouchPadButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UFuncItem;
class UParamToStr;

// A function touch-panel button that also shows the value of the parameter
// behind its function, as its formatter writes it, and keeps it current
// from the change notifications of the object that owns the parameter. The
// button only reads and shows the value.
//
// Between the button and the owner: the get-value request is the item's
// incoming message with wParam (the item's wParam word AND 0xFF00) OR 9,
// answered with the value; the owner publishes changes as the item's
// outgoing message with wParam low byte 25, high byte the sub-parameter,
// and the value in lParam. The owner is the object of the subscribe id, or
// of the item's destination when the subscribe id is -20. The parent may
// hold new values back (request 0x10020C7 answered with 0).
class ZUF_GUI_EXPORT UParamTouchPadButton : public UFuncTouchPadButton
{
public:
    enum : int
    {
        PUB_REFRESH = 0x10000EB,
        REQ_CAN_SHOW_VALUE = 0x10020C7,
    };
    static constexpr int kChangeNotice = 25;
    static constexpr int kGetValue = 9;
    // The subscribe id that names the item's destination as the owner.
    static constexpr int kOwnerIsDestination = -20;

    UParamTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UParamTouchPadButton() override;

    // The owner's change notices and the refresh; the rest as the function
    // button.
    void HandleSyncMessage(UMessage* msg) override;
    int GetType() const override { return 124; }
    // The widget's answer, after which the parameter is set up.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;

protected:
    // "func_serialize_title" gives the formatter, "sub_param_id" the
    // sub-parameter, after the function button's keys.
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    // --- operations the button kinds override, in this order ---------------------
    // Caption, enabled state, messages and owner from the function item;
    // with a formatter the value as well, and the change notices.
    virtual void InitParam();
    // Where the value text stands: centred across, (0, 0) without a text.
    virtual UPoint GetParamStrPosi();
    // Null until a value was formatted.
    virtual const char* GetParamStr();
    // A change notice: the new value, unless the parent holds it back.
    virtual void OnUpdateCurrentData(UMessage* msg);
    // The value asked for again, unless the parent holds it back.
    virtual void RefreshCurrentData();
    // True for the button's own sub-parameter.
    virtual bool CanbeUpdateCurrentData(int subParamId);
    virtual void SetParamStr(long long value);

    // --- plain operations ----------------------------------------------------------------
    // Not owned.
    void SetParamToStr(UParamToStr* formatter) { m_pParamtoStr = formatter; }
    UParamToStr* GetParamToStr() const { return m_pParamtoStr; }
    void SetParamId(int id) { m_nParamId = id; }
    int GetParamId() const { return m_nParamId; }
    void SetInMsg(int msg) { m_nInMsg = msg; }
    int GetInMsg() const { return m_nInMsg; }
    void SetOutMsg(int msg) { m_nOutMsg = msg; }
    int GetOutMsg() const { return m_nOutMsg; }
    void SetSubscribeId(int id) { m_nSubscribeId = id; }
    int GetSubscribeId() const { return m_nSubscribeId; }
    int GetSubParamId() const { return m_nSubParamId; }
    // The owner of the parameter.
    int GetDestId() const;
    // The item's get-value request, answered by dest.
    long long GetParamIntValue(const UFuncItem* item, int dest);
    // Whether the cursor stands on the button's left half.
    bool IsPressButtonLeft();

private:
    // The value asked of the owner, when the owner exists.
    void AskCurrentValue(const UFuncItem& item);

    UParamToStr* m_pParamtoStr = nullptr;
    int32_t m_nOutMsg = 0;
    int32_t m_nInMsg = 0;
    int32_t m_nParamId = 0;
    char* m_pParamStr = nullptr;
    int32_t m_nSubscribeId = 0;
    int32_t m_nSubParamId = 0;
    // The outgoing message subscribed to, so that a later item with another
    // one does not leave the old one subscribed (0: none).
    int32_t m_nSubscribedOutMsg = 0;
};
