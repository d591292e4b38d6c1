#pragma once

#include "KeyBoardMap.h"
#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class UScreenKeyBoardLayout;
class UScreenKeyboardKey;

// A keyboard view of an ISO 8859 language, with dead keys: an accent key
// that types nothing at once but waits for the next key and, where the
// accent's composition table has that key's character, types the composed
// character instead (´ then e gives é). An accent the next key does not
// compose with is typed as itself before that key. Every accent is a dead
// key of the view's family; the view's language switches the ones it uses
// on.
class ZUF_GUI_EXPORT UScreenKeyboard8859_View : public UScreenKeyboardView
{
public:
    ~UScreenKeyboard8859_View() override;

    void OnKeyPressed(UGraphObject* key) override;

    // True for an accent of the family whose switch is on.
    virtual bool IsDeadKey(uint32_t code);
    // Types the pending accent composed with the character; false when its
    // table has no (non-zero) composition for it.
    virtual bool ComposeDeadKey(uint32_t code);
    // The composition table of the pending accent; none (count 0) when
    // nothing is pending or the family does not know it.
    virtual void GetDeadKeyTable(const KeyBoardMap*& table, int& count);

    // The accent waiting for the next key (0 for none) and the key that
    // started it.
    uint32_t GetPendingDeadKey() const { return m_nDeadKey; }
    UScreenKeyboardKey* GetPendingDeadKeyButton() const { return m_pDeadKeyButton; }

protected:
    // The view of one language (UScreenKeyboardTables::Language) whose
    // family (UScreenKeyboardTables::Family) gives the dead keys; those
    // listed are switched on. Builds the character table and the keys.
    UScreenKeyboard8859_View(UObject* parent, UScreenKeyBoardLayout* layout, int language, int family,
                             std::initializer_list<uint32_t> deadKeysOn);

    void CreateKeys() override;
    // The language icon follows the program's language, not the view's.
    void SetImeIcon() override;

    void SetDeadKeySwitch(uint32_t deadKey, bool on);

private:
    int m_nLanguage;
    int m_nFamily;
    uint32_t m_nDeadKey = 0;
    UScreenKeyboardKey* m_pDeadKeyButton = nullptr;
    // The family's accents in its order, each with its switch.
    std::vector<std::pair<uint32_t, bool>> m_DeadKeySwitches;
};
