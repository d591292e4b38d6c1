#pragma once

#include "HaldenExport.h"
#include "UFuncTouchPadButton.h"

// The button that runs one function of the function library on a tap: its
// caption, enabled and selected state follow the function item (the item
// changed, selection and enable broadcasts keep it current), its icons come
// from one icon stem with a suffix per state, and a release posts the
// function as a click on the UI queue. The measurement package derives its
// buttons from it: the virtual operations keep their order.
class HALDEN_EXPORT UCmdTouchPadButton : public UFuncTouchPadButton
{
public:
    enum : int
    {
        // wParam low byte: count, high byte: 0 select, else deselect;
        // lParam: the function ids.
        PUB_SELECT_FUNCTIONS = 0x100000D,
        // lParam: the changed function's id.
        PUB_FUNCTION_ITEM_CHANGED = 0x1000088,
    };
    static constexpr int kType3D4D = 219;
    static constexpr int kType = 220;
    static constexpr int kDefaultWidth = 146;
    static constexpr int kDefaultHeight = 76;
    static constexpr short kTextVMargin = 15;

    UCmdTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);
    // 146 x 76 with object id -1, initialised at once.
    UCmdTouchPadButton(int funcId, UObject* parent, int x, int y);
    ~UCmdTouchPadButton() override;

    void HandleSyncMessage(UMessage* msg) override;
    // 219 for the application style "3D/4D" exactly, else 220.
    int GetType() const override;
    bool CanBeEdit() const override;
    UString GetWidgetType() override;
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    // Only an enabled, pressed button outside editing runs its function.
    void MouseLBUp(UMessage* msg) override;
    // Pressed comes first: 9 or 3 even while disabled or edited.
    using UFuncTouchPadButton::GetWidgetState;
    UWidgetState GetWidgetState() override;

protected:
    // "icon_name" names the icon stem, after the function button's keys.
    void SetWidgetProperty(const UString& key, const UString& value) override;

public:
    void ShowIco() override;
    void CreateEditSaveSpec() override;

    // --- operations the derived buttons override, in this order ------------------
    // Caption, disabled and selected state from the function item, then the
    // icons (also without an item).
    virtual void InitParam();
    // The layout key "TOUCHPAD_CYCLELIGHTING_BUTTON_ICO_START_Y"; 0 without.
    virtual int GetIconStartY() const;
    virtual int GetIconBottomDist() const;
    // Centred both ways, vertical margin 15.
    virtual void AdjustTextPositon();

protected:
    // The caption step of InitParam, which some kinds leave to their maker.
    void ApplyFuncItem(bool withCaption);

private:
    void Subscribe();
};
