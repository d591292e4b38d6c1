#pragma once

#include "KeyBoardMap.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UScreenKeyboardCtrl;

// The character tables of the on-screen keyboard views, constant data of
// the toolkit: for every language, what each of the 47 character keys gives
// in each modifier state (0 normal, 1 Caps Lock, 2 Shift, 3 Caps Lock +
// Shift, 4 AltGr, 5 Caps Lock + AltGr), and for the views with dead keys the
// composition tables of each accent. A code below 128 is the ASCII
// character, a higher one the character's UTF-8 bytes with the first byte
// lowest; 0 is no character. Keys follow the rows of a hardware keyboard as
// counted on a US one: 0-12 the number row, 13-25 the upper letter row,
// 26-36 the middle and 37-46 the lower one.
class ZUF_GUI_EXPORT UScreenKeyboardTables
{
public:
    static constexpr int KEY_COUNT = 47;
    static constexpr int STATE_COUNT = 6;

    // The table sets. US serves the plain, English and Chinese views, and
    // the Polish view outside AltGr.
    enum Language : int
    {
        US,
        POLISH,
        RUSSIAN,
        ITALIAN,
        FRENCH,
        GERMAN,
        SPANISH,
        PORTUGUESE,
        FINNISH,
        DANISH,
        NORWEGIAN,
        SWEDISH,
        ICELANDIC,
        CZECH,
        HUNGARIAN,
        SERBIAN,
        TURKISH,
        LANGUAGE_COUNT
    };

    // The character sets whose views share a dead-key family.
    enum Family : int
    {
        ISO8859_15,
        ISO8859_2,
        ISO8859_9,
        FAMILY_COUNT
    };

    // The accents of the dead keys, by their character codes.
    enum DeadKey : uint32_t
    {
        CIRCUMFLEX = '^',
        GRAVE = '`',
        TILDE = '~',
        DIAERESIS = U8C("¨"),
        ACUTE = U8C("´"),
        DEGREE = U8C("°"),
        COMMA = ',',
        BREVE = U8C("˘"),
        DOTABOVE = U8C("˙"),
        OGONEK = U8C("˛"),
        DOUBLEACUTE = U8C("˝"),
        CARON = U8C("ˇ"),
        CEDILLA = U8C("¸"),
    };

    // The table of a language under a state; null where the language has
    // none (a set or state out of range has none either).
    static const uint32_t* GetTable(int language, int state);
    // KEY_COUNT where GetTable gives a table, else 0.
    static int GetTableSize(int language, int state);

    // The dead keys of a family, in its order; 0 outside 0..count-1.
    static int GetDeadKeyCount(int family);
    static uint32_t GetDeadKey(int family, int index);
    // The (base, composed) pairs of a family's dead key in search order;
    // null with count 0 for a key the family does not know.
    static const KeyBoardMap* GetComposition(int family, uint32_t deadKey, int& count);

    // A new character table over the language's six states (the caller
    // owns it); null for a set out of range.
    static UScreenKeyboardCtrl* CreateKeyboardCtrl(int language);
};
