#pragma once

#include "ZufGuiExport.h"

class UButton;
class UGraphObject;
struct UMessage;

// The mix-in through which a touch-panel page takes the spin keys: up to
// ten key columns, each bound to the bottom-bar button standing in the
// same 160-pixel column. The inheriting class reacts to the keys.
class ZUF_GUI_EXPORT USpinKeyListener
{
public:
    enum : int
    {
        // The five spin keys, then the up/down key.
        MSG_SPIN_FIRST = 0x10010D8,
        MSG_SPIN_LAST = 0x10010DC,
        MSG_UP_DOWN = 0x10010DD,
    };
    static constexpr int KEY_NUM = 10;
    static constexpr int Max_Bottom_Button_Width = 160;
    // The type of the touch-panel library's bottom-bar buttons.
    static constexpr int kBottomButtonType = 94;

    USpinKeyListener() = default;
    USpinKeyListener(const USpinKeyListener& other) = default;
    USpinKeyListener& operator=(const USpinKeyListener& other) = default;

    virtual ~USpinKeyListener();
    virtual void OnSpin(UMessage* msg) = 0;
    virtual void OnUpDown(UMessage* msg) = 0;
    virtual void InitBottomButtonArray() = 0;
    // Fills a table of KEY_NUM entries from the bottom-bar buttons among
    // the bar's children, a later child winning its column; columns
    // without one keep their entry.
    virtual void BindBottomButtonToKey(UGraphObject* bar, UButton** table);

    // A spin key to OnSpin, the up/down key to OnUpDown; any other message
    // is reported and dropped.
    void HandleAction(UMessage* msg);
    // Puts the button into its column; one outside the ten is left out.
    static void PutButtonToArray(UButton* button, UButton** table);

    UButton* GetBottomButton(int column) const;

protected:
    UButton** BottomButtons() { return m_BottomButtons; }

private:
    UButton* m_BottomButtons[KEY_NUM] = {};
};
