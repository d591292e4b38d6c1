#pragma once

#include "ZufGuiExport.h"

#include <map>

class UGraphObject;
class UScreenKeyboardKey;

// The key registry of one on-screen keyboard view: the view's keys by code,
// each made on its first request as a child of the view. It owns the keys
// and deletes them with itself; a view never deletes single keys.
//
// The named function-key codes live here. The other function keys carry
// the framework's own key codes: 8 Backspace, 9 Tab, 13 Enter, 32 Space,
// 127 Delete, 144 up, 145 down, 147 left, 153 right and 152 clear all.
// A character key's value below 128 is its ASCII code; from 128 up it holds
// the character's UTF-8 bytes, the first in the lowest byte, so that the
// value's bytes read as a zero-terminated string are its text. 0 is no
// character; 1024 and up pass the choice of a candidate.
class ZUF_GUI_EXPORT UScreenKeyboard
{
public:
    static constexpr unsigned long LOCK_KEY = 1;
    static constexpr unsigned long EXIT_KEY = 2;
    static constexpr unsigned long IME_KEY = 3;
    static constexpr unsigned long LEFT_SHIFT_KEY = 4;
    static constexpr unsigned long RIGHT_SHIFT_KEY = 5;
    static constexpr unsigned long AltGr_KEY = 6;
    static constexpr unsigned long PREV_PAGE_KEY = 7;
    static constexpr unsigned long NEXT_PAGE_KEY = 10;
    static constexpr unsigned long EXIT_DIALOG = 11;
    static constexpr unsigned long EDIT_TEXT_KEY = 12;

    explicit UScreenKeyboard(UGraphObject* owner);
    ~UScreenKeyboard();
    UScreenKeyboard(const UScreenKeyboard&) = delete;
    UScreenKeyboard& operator=(const UScreenKeyboard&) = delete;

    // The key of the code, made on the first request; never null.
    UScreenKeyboardKey* GetKey(unsigned long code);
    // The key of the code when it was made, else null; makes nothing.
    UScreenKeyboardKey* FindKey(unsigned long code) const;
    int GetKeyCount() const { return static_cast<int>(m_Keys.size()); }

private:
    void DestroyAllKeys();

    UGraphObject* m_pOwner;
    std::map<unsigned long, UScreenKeyboardKey*> m_Keys;
};
