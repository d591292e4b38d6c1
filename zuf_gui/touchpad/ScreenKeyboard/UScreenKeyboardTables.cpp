/*
 * Holds the characters of each key for 17 languages in up to six states, and the accent
 * compositions of three ISO 8859 families, all as constant arrays. kTables leads from a language
 * and a state to one key table; kFamilies leads from a family to its dead keys and from a dead key
 * to its letter pairs. The public functions check their indexes and hand out pointers into these
 * arrays, which stay valid for the whole run and must not be freed. CreateKeyboardCtrl passes the
 * six tables of a language to a new controller.
 */
#include "UScreenKeyboardTables.h"

#include "UScreenKeyboardCtrl.h"

#include <cstddef>
#include <iterator>

namespace
{
// Each key table lists 47 entries in rows of 13, 13, 11 and 10, and the same index is the same key
// in every state. The bound refuses an entry too many, but one left out compiles: the keys after
// it shift by one and the last gets 0. So count the entries after a change. A 0 means that the key
// has no character in that state.
constexpr int KEY_COUNT = UScreenKeyboardTables::KEY_COUNT;
constexpr int STATE_COUNT = UScreenKeyboardTables::STATE_COUNT;
constexpr int LANGUAGE_COUNT = UScreenKeyboardTables::LANGUAGE_COUNT;
using enum UScreenKeyboardTables::DeadKey;

// The tables by language, each as its keys give it, row by row. A state
// that gives what another gives shares its array.

constexpr uint32_t kUsNormal[KEY_COUNT] = {
    '`', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '[', ']', '\\',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';', '\'',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '/'
};
// Caps alone reaches just the letters: the key of 1 still gives 1. Polish uses this array and the
// other three US arrays too, so a change here alters both keyboards.
constexpr uint32_t kUsCaps[KEY_COUNT] = {
    '`', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '[', ']', '\\',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ';', '\'',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '/'
};
// Shift changes every key, letters to capitals and the others to their upper sign, such as 2 to @.
constexpr uint32_t kUsShift[KEY_COUNT] = {
    '~', '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '{', '}', '|',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', ':', '"',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', '?'
};
// Caps and Shift cancel out for letters but not for signs: the key of a gives a again, while that
// of 1 gives an exclamation mark.
constexpr uint32_t kUsCapsShift[KEY_COUNT] = {
    '~', '!', '@', '#', '$', '%', '^', '&', '*', '(', ')', '_', '+',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '{', '}', '|',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', ':', '"',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', '<', '>', '?'
};
// Most letters sit on their base letter, as ą on a. Z has two accented forms, so ż is on z and ź
// on x; the euro is on u, since e gives ę.
constexpr uint32_t kPolishAltGr[KEY_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, U8C("ę"), 0, 0, 0, U8C("€"), 0, U8C("ó"), 0, 0, 0, 0,
    U8C("ą"), U8C("ś"), 0, 0, 0, 0, 0, 0, U8C("ł"), 0, 0,
    U8C("ż"), U8C("ź"), U8C("ć"), 0, 0, U8C("ń"), 0, 0, 0, 0
};
// A table of its own is needed because Caps turns the Polish letters into capitals; the euro stays
// as it is.
constexpr uint32_t kPolishCapsAltGr[KEY_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, U8C("Ę"), 0, 0, 0, U8C("€"), 0, U8C("Ó"), 0, 0, 0, 0,
    U8C("Ą"), U8C("Ś"), 0, 0, 0, 0, 0, 0, U8C("Ł"), 0, 0,
    U8C("Ż"), U8C("Ź"), U8C("Ć"), 0, 0, U8C("Ń"), 0, 0, 0, 0
};
// Russian has 33 letters, so х, ъ, ж, э, б, ю and ё take keys that hold signs in the US table. The
// full stop is left on the last key.
constexpr uint32_t kRussianNormal[KEY_COUNT] = {
    U8C("ё"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    U8C("й"), U8C("ц"), U8C("у"), U8C("к"), U8C("е"), U8C("н"), U8C("г"), U8C("ш"), U8C("щ"), U8C("з"), U8C("х"), U8C("ъ"), '\\',
    U8C("ф"), U8C("ы"), U8C("в"), U8C("а"), U8C("п"), U8C("р"), U8C("о"), U8C("л"), U8C("д"), U8C("ж"), U8C("э"),
    U8C("я"), U8C("ч"), U8C("с"), U8C("м"), U8C("и"), U8C("т"), U8C("ь"), U8C("б"), U8C("ю"), '.'
};
// Caps reaches those seven letters too, as with ж to Ж, while digits, backslash and full stop stay
// unchanged.
constexpr uint32_t kRussianCaps[KEY_COUNT] = {
    U8C("Ё"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    U8C("Й"), U8C("Ц"), U8C("У"), U8C("К"), U8C("Е"), U8C("Н"), U8C("Г"), U8C("Ш"), U8C("Щ"), U8C("З"), U8C("Х"), U8C("Ъ"), '\\',
    U8C("Ф"), U8C("Ы"), U8C("В"), U8C("А"), U8C("П"), U8C("Р"), U8C("О"), U8C("Л"), U8C("Д"), U8C("Ж"), U8C("Э"),
    U8C("Я"), U8C("Ч"), U8C("С"), U8C("М"), U8C("И"), U8C("Т"), U8C("Ь"), U8C("Б"), U8C("Ю"), '.'
};
// The signs above the digits differ from the US ones: 3 gives №, 4 a semicolon, 6 a colon and 7 a
// question mark. The comma is Shift with the full stop key.
constexpr uint32_t kRussianShift[KEY_COUNT] = {
    U8C("Ё"), '!', '"', U8C("№"), ';', '%', ':', '?', '*', '(', ')', '_', '+',
    U8C("Й"), U8C("Ц"), U8C("У"), U8C("К"), U8C("Е"), U8C("Н"), U8C("Г"), U8C("Ш"), U8C("Щ"), U8C("З"), U8C("Х"), U8C("Ъ"), '/',
    U8C("Ф"), U8C("Ы"), U8C("В"), U8C("А"), U8C("П"), U8C("Р"), U8C("О"), U8C("Л"), U8C("Д"), U8C("Ж"), U8C("Э"),
    U8C("Я"), U8C("Ч"), U8C("С"), U8C("М"), U8C("И"), U8C("Т"), U8C("Ь"), U8C("Б"), U8C("Ю"), ','
};
// Small letters come with the Shift signs, so the first key gives ё again while 3 still gives №.
constexpr uint32_t kRussianCapsShift[KEY_COUNT] = {
    U8C("ё"), '!', '"', U8C("№"), ';', '%', ':', '?', '*', '(', ')', '_', '+',
    U8C("й"), U8C("ц"), U8C("у"), U8C("к"), U8C("е"), U8C("н"), U8C("г"), U8C("ш"), U8C("щ"), U8C("з"), U8C("х"), U8C("ъ"), '/',
    U8C("ф"), U8C("ы"), U8C("в"), U8C("а"), U8C("п"), U8C("р"), U8C("о"), U8C("л"), U8C("д"), U8C("ж"), U8C("э"),
    U8C("я"), U8C("ч"), U8C("с"), U8C("м"), U8C("и"), U8C("т"), U8C("ь"), U8C("б"), U8C("ю"), ','
};
// The accented vowels have keys of their own, so no accent has to be composed: ì ends the first
// row, è and ù are in the second, ò and à in the third.
constexpr uint32_t kItalianNormal[KEY_COUNT] = {
    '\\', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', U8C("ì"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("è"), '+', U8C("ù"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ò"), U8C("à"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
constexpr uint32_t kItalianCaps[KEY_COUNT] = {
    '\\', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', U8C("Ì"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("è"), '+', U8C("ù"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("ò"), U8C("à"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// Shift on the accented keys gives other characters, not capitals: è gives é, ò gives ç, à gives °
// and ù gives §.
constexpr uint32_t kItalianShift[KEY_COUNT] = {
    '|', '!', '"', U8C("£"), '$', '%', '&', '/', '(', ')', '=', '?', '^',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("é"), '*', U8C("§"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("ç"), U8C("°"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Just a to z differ from the Shift state; é, ç, ° and § stay.
constexpr uint32_t kItalianCapsShift[KEY_COUNT] = {
    '|', '!', '"', U8C("£"), '$', '%', '&', '/', '(', ')', '=', '?', '^',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("é"), '*', U8C("§"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ç"), U8C("°"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
// The brackets run over four neighbouring keys: { on p, [ on è, ] on + and } on ù. The signs < and
// > are on z and x, as no other Italian state gives them.
constexpr uint32_t kItalianAltGr[KEY_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, '{', '[', ']', '}',
    0, 0, 0, 0, 0, 0, 0, 0, 0, '@', '#',
    '<', '>', 0, 0, 0, 0, 0, 0, 0, 0
};
// Unshifted, the first row gives signs and accented letters, so the key of 2 gives é and the
// digits need Shift or Caps. The ^ right of p is a dead key.
constexpr uint32_t kFrenchNormal[KEY_COUNT] = {
    U8C("²"), '&', U8C("é"), '"', '\'', '(', '-', U8C("è"), '_', U8C("ç"), U8C("à"), ')', '=',
    'a', 'z', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '^', '$', '*',
    'q', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', U8C("ù"),
    'w', 'x', 'c', 'v', 'b', 'n', ',', ';', ':', '!'
};
// Caps acts like Shift on the whole keyboard, digits and signs included, so the key of é gives 2.
// The first key alone differs: it keeps ² here and has nothing with Shift.
constexpr uint32_t kFrenchCaps[KEY_COUNT] = {
    U8C("²"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("°"), '+',
    'A', 'Z', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("¨"), U8C("£"), U8C("µ"),
    'Q', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 'M', '%',
    'W', 'X', 'C', 'V', 'B', 'N', '?', '.', '/', U8C("§")
};
// The ¨ right of p is a dead key, on the same key as the ^ of the normal state.
constexpr uint32_t kFrenchShift[KEY_COUNT] = {
    0, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("°"), '+',
    'A', 'Z', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("¨"), U8C("£"), U8C("µ"),
    'Q', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 'M', '%',
    'W', 'X', 'C', 'V', 'B', 'N', '?', '.', '/', U8C("§")
};
// Shift undoes Caps, so this is the normal state again but for the empty first key.
constexpr uint32_t kFrenchCapsShift[KEY_COUNT] = {
    0, '&', U8C("é"), '"', '\'', '(', '-', U8C("è"), '_', U8C("ç"), U8C("à"), ')', '=',
    'a', 'z', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '^', '$', '*',
    'q', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'm', U8C("ù"),
    'w', 'x', 'c', 'v', 'b', 'n', ',', ';', ':', '!'
};
// Here ^ is on the key of ç as a plain character, which UScreenKeyboardFrenchView achieves by
// switching the dead circumflex off during AltGr. The ~ and ` on the keys of é and è remain dead
// keys.
constexpr uint32_t kFrenchAltGr[KEY_COUNT] = {
    0, 0, '~', '#', '{', '[', '|', '`', '\\', '^', '@', ']', '}',
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, U8C("¤"), 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', 0, 0, 0, 0, 0, 0, 0, 0
};
// Z and y change places against the US table. ^ on the first key and ´ at the end of the first row
// are dead keys.
constexpr uint32_t kGermanNormal[KEY_COUNT] = {
    '^', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("ß"), U8C("´"),
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', U8C("ü"), '+', '#',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'y', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// Caps also gives the signs above the digits, so 2 gives a double quote. Three keys stay
// unshifted: ^ on the first, ´ at the end of the first row and - on the last.
constexpr uint32_t kGermanCaps[KEY_COUNT] = {
    '^', '!', '"', U8C("§"), '$', '%', '&', '/', '(', ')', '=', '?', U8C("´"),
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', U8C("Ü"), '*', '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '-'
};
// Differs from Caps at just those three keys, which give °, ` and _ here; ` is the third dead key.
constexpr uint32_t kGermanShift[KEY_COUNT] = {
    U8C("°"), '!', '"', U8C("§"), '$', '%', '&', '/', '(', ')', '=', '?', '`',
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', U8C("Ü"), '*', '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Letters and digits fall back to the normal state, so 2 is 2 again, while the three keys keep
// their Shift signs °, ` and _.
constexpr uint32_t kGermanCapsShift[KEY_COUNT] = {
    U8C("°"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("ß"), '`',
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', U8C("ü"), '+', '#',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'y', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '_'
};
// <, > and | fill the first three keys of the bottom row. The ~ on the + key is no dead key, since
// the German view does not name the tilde.
constexpr uint32_t kGermanAltGr[KEY_COUNT] = {
    0, 0, U8C("²"), U8C("³"), 0, 0, 0, '{', '[', ']', '}', '\\', 0,
    '@', 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', '|', 0, 0, 0, U8C("µ"), 0, 0, 0
};
// The dead keys are ` right of p and ´ at the end of the third row; ñ and ç have keys of their
// own.
constexpr uint32_t kSpanishNormal[KEY_COUNT] = {
    U8C("º"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', U8C("¡"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '`', '+', U8C("ç"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ñ"), U8C("´"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// Ñ and Ç follow Caps like the other letters, but º, ¡ and the two accents stay as in the normal
// state.
constexpr uint32_t kSpanishCaps[KEY_COUNT] = {
    U8C("º"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', U8C("¡"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '`', '+', U8C("Ç"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ñ"), U8C("´"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// The two accent keys change their accent: ` becomes ^ and ´ becomes ¨, so ü is typed as Shift
// with the ´ key, then u.
constexpr uint32_t kSpanishShift[KEY_COUNT] = {
    U8C("ª"), '!', '"', U8C("·"), '$', '%', '&', '/', '(', ')', '=', '?', U8C("¿"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '^', '*', U8C("Ç"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ñ"), U8C("¨"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// The letters, ñ and ç among them, go back to small; the accents ^ and ¨ stay as with Shift.
constexpr uint32_t kSpanishCapsShift[KEY_COUNT] = {
    U8C("ª"), '!', '"', U8C("·"), '$', '%', '&', '/', '(', ')', '=', '?', U8C("¿"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '^', '*', U8C("ç"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ñ"), U8C("¨"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
// The dead ~ is on 4, its one place on this keyboard. [, ] and } lie on the keys of `, + and ç,
// but { is on the ´ key in the row below.
constexpr uint32_t kSpanishAltGr[KEY_COUNT] = {
    '\\', '|', '@', '#', '~', 0, U8C("¬"), 0, 0, 0, 0, 0, 0,
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, '[', ']', '}',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '{',
    '<', '>', 0, 0, 0, 0, 0, 0, 0, 0
};
// The dead keys are ´ right of p and ~ at the end of the third row, beside ç.
constexpr uint32_t kPortugueseNormal[KEY_COUNT] = {
    '\'', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("´"), '[', ']',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ç"), '~',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', ';'
};
// Only the letters change, Ç with them; the dead ´ and ~ are the same as without Caps.
constexpr uint32_t kPortugueseCaps[KEY_COUNT] = {
    '\'', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '-', '=',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("´"), '[', ']',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ç"), '~',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', ';'
};
// ¨ is on 6, ` on the ´ key and ^ on the ~ key, so the five dead accents are all reached without
// AltGr.
constexpr uint32_t kPortugueseShift[KEY_COUNT] = {
    '"', '!', '@', '#', '$', '%', U8C("¨"), '&', '*', '(', ')', '_', '+',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', '`', '{', '}',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ç"), '^',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', '<', '>', ':'
};
// The accents stay as with Shift; Caps affects the letters, so it matters for the key that follows
// a dead key and not for the accent.
constexpr uint32_t kPortugueseCapsShift[KEY_COUNT] = {
    '"', '!', '@', '#', '$', '%', U8C("¨"), '&', '*', '(', ')', '_', '+',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', '`', '{', '}',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ç"), '^',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', '<', '>', ':'
};
constexpr uint32_t kPortugueseAltGr[KEY_COUNT] = {
    0, U8C("¹"), U8C("²"), U8C("³"), U8C("£"), U8C("¢"), U8C("¬"), 0, 0, 0, 0, 0, U8C("§"),
    '/', '?', U8C("€"), U8C("°"), 0, 0, 0, 0, 0, 0, 0, U8C("ª"), U8C("º"),
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '\\', '|', 0, 0, 0, 0, 0, 0, 0, 0
};
// This and the other four Finnish arrays hold the same values as the Swedish ones further down,
// though each language has its own copies. A change meant for both has to be made twice.
constexpr uint32_t kFinnishNormal[KEY_COUNT] = {
    U8C("§"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), U8C("¨"), '\'',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// Å, Ö and Ä follow Caps, while § and the dead ´ and ¨ do not change.
constexpr uint32_t kFinnishCaps[KEY_COUNT] = {
    U8C("§"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), U8C("¨"), '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// Shift turns the ´ key into ` and the ¨ key into ^, so two keys give four dead accents; the
// fifth, ~, needs AltGr.
constexpr uint32_t kFinnishShift[KEY_COUNT] = {
    U8C("½"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), '^', '*',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Small å, ö and ä return, but ` and ^ stay, since Shift with Caps takes back just the letters.
constexpr uint32_t kFinnishCapsShift[KEY_COUNT] = {
    U8C("½"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), '^', '*',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
// ~ lies on the ¨ key, which thus gives three accents: ¨ alone, ^ with Shift and ~ with AltGr.
constexpr uint32_t kFinnishAltGr[KEY_COUNT] = {
    0, 0, '@', U8C("£"), '$', 0, 0, '{', '[', ']', '}', '\\', 0,
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', '|', 0, 0, 0, U8C("µ"), 0, 0, 0
};
// Unlike in the Finnish table, ½ is the plain first key and § needs Shift; æ and ø take the places
// of ö and ä.
constexpr uint32_t kDanishNormal[KEY_COUNT] = {
    U8C("½"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), U8C("¨"), '\'',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("æ"), U8C("ø"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// Å, Æ and Ø are capitals here; the ½ key and the accent keys give what they give without Caps.
constexpr uint32_t kDanishCaps[KEY_COUNT] = {
    U8C("½"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), U8C("¨"), '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Æ"), U8C("Ø"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// 4 gives ¤ with Shift, so the dollar sign is found on the same key with AltGr.
constexpr uint32_t kDanishShift[KEY_COUNT] = {
    U8C("§"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), '^', '*',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Æ"), U8C("Ø"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Differs from the Shift state in the letters alone, so the ´ and ¨ keys still give ` and ^.
constexpr uint32_t kDanishCapsShift[KEY_COUNT] = {
    U8C("§"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), '^', '*',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("æ"), U8C("ø"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
// | is found twice, on the ´ key at the end of the first row and on c.
constexpr uint32_t kDanishAltGr[KEY_COUNT] = {
    0, 0, '@', U8C("£"), '$', 0, 0, '{', '[', ']', '}', 0, '|',
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', '|', 0, 0, 0, U8C("µ"), 0, 0, 0
};
constexpr uint32_t kNorwegianNormal[KEY_COUNT] = {
    '|', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', '\\',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), U8C("¨"), '\'',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ø"), U8C("æ"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
constexpr uint32_t kNorwegianCaps[KEY_COUNT] = {
    '|', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', '\\',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), U8C("¨"), '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ø"), U8C("Æ"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
constexpr uint32_t kNorwegianShift[KEY_COUNT] = {
    U8C("§"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), '^', '*',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ø"), U8C("Æ"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Small letters with the Shift signs: the key right of p gives å, the one after it still ^.
constexpr uint32_t kNorwegianCapsShift[KEY_COUNT] = {
    U8C("§"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), '^', '*',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ø"), U8C("æ"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
constexpr uint32_t kNorwegianAltGr[KEY_COUNT] = {
    0, 0, '@', U8C("£"), '$', 0, 0, '{', '[', ']', '}', 0, U8C("´"),
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', 0, 0, 0, 0, U8C("µ"), 0, 0, 0
};
// Equal to the Finnish table, as are the four Swedish arrays that follow it.
constexpr uint32_t kSwedishNormal[KEY_COUNT] = {
    U8C("§"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), U8C("¨"), '\'',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
constexpr uint32_t kSwedishCaps[KEY_COUNT] = {
    U8C("§"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '+', U8C("´"),
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), U8C("¨"), '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// The first key has § and ½ in the opposite order to the Danish one: ½ needs Shift.
constexpr uint32_t kSwedishShift[KEY_COUNT] = {
    U8C("½"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Å"), '^', '*',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ö"), U8C("Ä"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
constexpr uint32_t kSwedishCapsShift[KEY_COUNT] = {
    U8C("½"), '!', '"', '#', U8C("¤"), '%', '&', '/', '(', ')', '=', '?', '`',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("å"), '^', '*',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ö"), U8C("ä"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
constexpr uint32_t kSwedishAltGr[KEY_COUNT] = {
    0, 0, '@', U8C("£"), '$', 0, 0, '{', '[', ']', '}', '\\', 0,
    0, 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    '<', '>', '|', 0, 0, 0, U8C("µ"), 0, 0, 0
};
// ° is the plain first key and a dead key: ° then a gives å, a letter without a key here. ö, ð, æ
// and þ have their own keys.
constexpr uint32_t kIcelandicNormal[KEY_COUNT] = {
    U8C("°"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("ö"), '-',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("ð"), '\'', '+',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("æ"), U8C("´"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', U8C("þ")
};
// The last key is a letter here, so Caps turns þ into Þ.
constexpr uint32_t kIcelandicCaps[KEY_COUNT] = {
    U8C("°"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', U8C("Ö"), '-',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Ð"), '\'', '+',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Æ"), U8C("´"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', U8C("Þ")
};
// Shift gives the dead ¨ on the first key, while the ´ key gives a plain apostrophe, so the acute
// needs Shift to be off.
constexpr uint32_t kIcelandicShift[KEY_COUNT] = {
    U8C("¨"), '!', '"', '#', '$', '%', '&', '/', '(', ')', '=', U8C("Ö"), '_',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Ð"), '?', '*',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Æ"), '\'',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', U8C("Þ")
};
// ö, ð, æ and þ are small again, while ¨ stays on the first key: ¨ then e gives ë.
constexpr uint32_t kIcelandicCapsShift[KEY_COUNT] = {
    U8C("¨"), '!', '"', '#', '$', '%', '&', '/', '(', ')', '=', U8C("ö"), '_',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("ð"), '?', '*',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("æ"), '\'',
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', U8C("þ")
};
// ^ on the ´ key and ` on the + key are dead. The ~ on the apostrophe key is not, as the Icelandic
// view does not name the tilde.
constexpr uint32_t kIcelandicAltGr[KEY_COUNT] = {
    U8C("°"), 0, 0, 0, 0, 0, 0, '{', '[', ']', '}', '\\', 0,
    '@', 0, U8C("€"), 0, 0, 0, 0, 0, 0, 0, 0, '~', '`',
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '^',
    '<', '>', '|', 0, 0, 0, U8C("µ"), 0, 0, 0
};
// Accented letters take the places of the digits 2 to 0, from ě on 2 to é on 0, so digits need
// Shift. Z and y are exchanged as in the German table.
constexpr uint32_t kCzechNormal[KEY_COUNT] = {
    ';', '+', U8C("ě"), U8C("š"), U8C("č"), U8C("ř"), U8C("ž"), U8C("ý"), U8C("á"), U8C("í"), U8C("é"), '=', U8C("´"),
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', U8C("ú"), ')', U8C("¨"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ů"), U8C("§"),
    'y', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// Caps capitalises the letters of the first row as well, so the key of 2 gives Ě and still no
// digit.
constexpr uint32_t kCzechCaps[KEY_COUNT] = {
    ';', '+', U8C("Ě"), U8C("Š"), U8C("Č"), U8C("Ř"), U8C("Ž"), U8C("Ý"), U8C("Á"), U8C("Í"), U8C("É"), '=', U8C("´"),
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', U8C("Ú"), ')', U8C("¨"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ů"), U8C("§"),
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// ˇ at the end of the first row is the accent for letters without a key here, such as ň and ť.
constexpr uint32_t kCzechShift[KEY_COUNT] = {
    U8C("°"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '%', U8C("ˇ"),
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', '/', '(', '\'',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', '"', '!',
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', '?', ':', '_'
};
// The digits stay although Caps is on: the key of 2 gives 2 in both Shift states, and just a to z
// go back to small letters.
constexpr uint32_t kCzechCapsShift[KEY_COUNT] = {
    U8C("°"), '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '%', U8C("ˇ"),
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', '/', '(', '\'',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', '"', '!',
    'y', 'x', 'c', 'v', 'b', 'n', 'm', '?', ':', '_'
};
// The first row gives the accents from ~ on 1 to ¸ on the last key, in the same order as the
// Hungarian and Serbian tables. đ and Đ, ł and Ł have separate keys, because one array serves
// AltGr with and without Caps.
constexpr uint32_t kCzechAltGr[KEY_COUNT] = {
    0, '~', U8C("ˇ"), '^', U8C("˘"), U8C("°"), U8C("˛"), '`', U8C("˙"), U8C("´"), U8C("˝"), U8C("¨"), U8C("¸"),
    '\\', '|', U8C("€"), 0, 0, 0, 0, 0, 0, 0, U8C("÷"), U8C("×"), U8C("¤"),
    0, U8C("đ"), U8C("Đ"), '[', ']', 0, 0, U8C("ł"), U8C("Ł"), '$', U8C("ß"),
    0, '#', '&', '@', '{', '}', 0, '<', '>', '*'
};
// 0 is the first key, left of 1, which leaves the three keys after 9 to ö, ü and ó. Z and y are
// exchanged here too.
constexpr uint32_t kHungarianNormal[KEY_COUNT] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', U8C("ö"), U8C("ü"), U8C("ó"),
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', U8C("ő"), U8C("ú"), U8C("ű"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("é"), U8C("á"),
    'y', 'x', 'c', 'v', 'b', 'n', 'm', ',', '.', '-'
};
// The digits stay digits, while ö, ü, ó and the other accented letters become capitals.
constexpr uint32_t kHungarianCaps[KEY_COUNT] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', U8C("Ö"), U8C("Ü"), U8C("Ó"),
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', U8C("Ő"), U8C("Ú"), U8C("Ű"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("É"), U8C("Á"),
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', ',', '.', '-'
};
// The first row gives signs on 0 to 9, such as § on 0 and + on 3, but capitals on its last three
// keys, as those are letters.
constexpr uint32_t kHungarianShift[KEY_COUNT] = {
    U8C("§"), '\'', '"', '+', '!', '%', '/', '=', '(', ')', U8C("Ö"), U8C("Ü"), U8C("Ó"),
    'Q', 'W', 'E', 'R', 'T', 'Z', 'U', 'I', 'O', 'P', U8C("Ő"), U8C("Ú"), U8C("Ű"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("É"), U8C("Á"),
    'Y', 'X', 'C', 'V', 'B', 'N', 'M', '?', ':', '_'
};
// Small accented letters stand beside the Shift signs: the key of 3 gives +, the key after 9 gives
// ö.
constexpr uint32_t kHungarianCapsShift[KEY_COUNT] = {
    U8C("§"), '\'', '"', '+', '!', '%', '/', '=', '(', ')', U8C("ö"), U8C("ü"), U8C("ó"),
    'q', 'w', 'e', 'r', 't', 'z', 'u', 'i', 'o', 'p', U8C("ő"), U8C("ú"), U8C("ű"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("é"), U8C("á"),
    'y', 'x', 'c', 'v', 'b', 'n', 'm', '?', ':', '_'
};
// Capital and small forms are on different keys, Ä on e and ä on a, Í on i and í on j, since Caps
// does not change this state. The euro is on u, as e gives Ä.
constexpr uint32_t kHungarianAltGr[KEY_COUNT] = {
    0, '~', U8C("ˇ"), '^', U8C("˘"), U8C("°"), U8C("˛"), '`', U8C("˙"), U8C("´"), U8C("˝"), U8C("¨"), U8C("¸"),
    '\\', '|', U8C("Ä"), 0, 0, 0, U8C("€"), U8C("Í"), 0, 0, U8C("÷"), U8C("×"), U8C("¤"),
    U8C("ä"), U8C("đ"), U8C("Đ"), '[', ']', 0, U8C("í"), U8C("ł"), U8C("Ł"), '$', U8C("ß"),
    '<', '>', '#', '&', '@', '{', '}', ';', 0, '*'
};
// 26 is the Serbian view's plain comma: the comma key is a dead key there.
constexpr uint32_t kSerbianNormal[KEY_COUNT] = {
    ',', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', '+',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("š"), U8C("đ"), U8C("ž"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("č"), U8C("ć"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', 26, '.', '-'
};
// 26 stays in the Caps state, so the comma key types a plain comma there too; the first key keeps
// the dead comma.
constexpr uint32_t kSerbianCaps[KEY_COUNT] = {
    ',', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '\'', '+',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Š"), U8C("Đ"), U8C("Ž"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Č"), U8C("Ć"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', 26, '.', '-'
};
// The comma key gives a semicolon here and not 26, so the Serbian view leaves it to the base
// class. ~ takes the place of the dead comma on the first key.
constexpr uint32_t kSerbianShift[KEY_COUNT] = {
    '~', '!', '"', '#', '$', '%', '&', '/', '(', ')', '=', '?', '*',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Š"), U8C("Đ"), U8C("Ž"),
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Č"), U8C("Ć"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', ';', ':', '_'
};
// Only the letters differ from the Shift state; š, đ, ž, č and ć are small again.
constexpr uint32_t kSerbianCapsShift[KEY_COUNT] = {
    '~', '!', '"', '#', '$', '%', '&', '/', '(', ')', '=', '?', '*',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("š"), U8C("đ"), U8C("ž"),
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("č"), U8C("ć"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', ';', ':', '_'
};
// The accents give letters without a key: ´ on 9, then n, gives ń. đ needs no place here, as it
// has a key of its own.
constexpr uint32_t kSerbianAltGr[KEY_COUNT] = {
    0, '~', U8C("ˇ"), '^', U8C("˘"), U8C("°"), U8C("˛"), '`', U8C("˙"), U8C("´"), U8C("˝"), U8C("¨"), U8C("¸"),
    '\\', '|', U8C("€"), 0, 0, 0, 0, 0, 0, 0, U8C("÷"), U8C("×"), U8C("¤"),
    0, 0, 0, '[', ']', 0, 0, U8C("ł"), U8C("Ł"), 0, U8C("ß"),
    0, 0, 0, '@', '{', '}', U8C("§"), '<', '>', 0
};
// ö and ç take the two keys right of m, so the comma moves to the end of the second row and the
// full stop to the last key.
constexpr uint32_t kTurkishNormal[KEY_COUNT] = {
    '"', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '*', '-',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("ğ"), U8C("ü"), ',',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ş"), U8C("ı"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', U8C("ö"), U8C("ç"), '.'
};
// Ğ, Ü, Ş, Ö and Ç are capitals here, while the digits, the comma and the full stop stay.
constexpr uint32_t kTurkishCaps[KEY_COUNT] = {
    '"', '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '*', '-',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Ğ"), U8C("Ü"), ',',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ş"), U8C("İ"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', U8C("Ö"), U8C("Ç"), '.'
};
// The moved comma and full stop keys give the semicolon and colon; ^ is on 3.
constexpr uint32_t kTurkishShift[KEY_COUNT] = {
    U8C("é"), '!', '\'', '^', '+', '%', '&', '/', '(', ')', '=', '?', '_',
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', U8C("Ğ"), U8C("Ü"), ';',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', U8C("Ş"), U8C("İ"),
    'Z', 'X', 'C', 'V', 'B', 'N', 'M', U8C("Ö"), U8C("Ç"), ':'
};
constexpr uint32_t kTurkishCapsShift[KEY_COUNT] = {
    U8C("è"), '!', '\'', '^', '+', '%', '&', '/', '(', ')', '=', '?', '_',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', U8C("ğ"), U8C("ü"), ';',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', U8C("ş"), U8C("ı"),
    'z', 'x', 'c', 'v', 'b', 'n', 'm', U8C("ö"), U8C("ç"), ':'
};
// The accents ¨, ~ and ` are on ğ, ü and the comma key, ´ is on ş. < and > are on the first two
// keys of the first row; the bottom row is empty.
constexpr uint32_t kTurkishAltGr[KEY_COUNT] = {
    '<', '>', U8C("£"), '#', '$', U8C("½"), 0, '{', '[', ']', '}', '\\', '|',
    '@', 0, U8C("€"), 0, 0, 0, 0, U8C("ı"), 0, 0, U8C("¨"), '~', '`',
    U8C("æ"), U8C("ß"), 0, 0, 0, 0, 0, 0, 0, U8C("´"), 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};
// Turkish needs a second AltGr table because Caps counts here: a gives Æ in place of æ. The signs
// and accents are repeated unchanged, so a change to one of them belongs in both arrays.
constexpr uint32_t kTurkishCapsAltGr[KEY_COUNT] = {
    '<', '>', U8C("£"), '#', '$', U8C("½"), 0, '{', '[', ']', '}', '\\', '|',
    '@', 0, U8C("€"), 0, 0, 0, 0, U8C("İ"), 0, 0, U8C("¨"), '~', '`',
    U8C("Æ"), U8C("ß"), 0, 0, 0, 0, 0, 0, 0, U8C("´"), 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};

// The row is the language constant and the column the state: 0 normal, 1 Caps, 2 Shift, 3 Caps
// with Shift, 4 AltGr, 5 Caps with AltGr. A new language must go in at the place of its constant,
// or the languages after it get a neighbour's keys. A null marks a state that the language lacks,
// as AltGr in the US and Russian rows; the same array in columns 4 and 5 means that Caps makes no
// difference with AltGr.
constexpr const uint32_t* kTables[LANGUAGE_COUNT][STATE_COUNT] = {
    {kUsNormal, kUsCaps, kUsShift, kUsCapsShift, nullptr, nullptr},
    {kUsNormal, kUsCaps, kUsShift, kUsCapsShift, kPolishAltGr, kPolishCapsAltGr},
    {kRussianNormal, kRussianCaps, kRussianShift, kRussianCapsShift, nullptr, nullptr},
    {kItalianNormal, kItalianCaps, kItalianShift, kItalianCapsShift, kItalianAltGr, kItalianAltGr},
    {kFrenchNormal, kFrenchCaps, kFrenchShift, kFrenchCapsShift, kFrenchAltGr, kFrenchAltGr},
    {kGermanNormal, kGermanCaps, kGermanShift, kGermanCapsShift, kGermanAltGr, kGermanAltGr},
    {kSpanishNormal, kSpanishCaps, kSpanishShift, kSpanishCapsShift, kSpanishAltGr, kSpanishAltGr},
    {kPortugueseNormal, kPortugueseCaps, kPortugueseShift, kPortugueseCapsShift, kPortugueseAltGr, kPortugueseAltGr},
    {kFinnishNormal, kFinnishCaps, kFinnishShift, kFinnishCapsShift, kFinnishAltGr, kFinnishAltGr},
    {kDanishNormal, kDanishCaps, kDanishShift, kDanishCapsShift, kDanishAltGr, kDanishAltGr},
    {kNorwegianNormal, kNorwegianCaps, kNorwegianShift, kNorwegianCapsShift, kNorwegianAltGr, kNorwegianAltGr},
    {kSwedishNormal, kSwedishCaps, kSwedishShift, kSwedishCapsShift, kSwedishAltGr, kSwedishAltGr},
    {kIcelandicNormal, kIcelandicCaps, kIcelandicShift, kIcelandicCapsShift, kIcelandicAltGr, kIcelandicAltGr},
    {kCzechNormal, kCzechCaps, kCzechShift, kCzechCapsShift, kCzechAltGr, kCzechAltGr},
    {kHungarianNormal, kHungarianCaps, kHungarianShift, kHungarianCapsShift, kHungarianAltGr, kHungarianAltGr},
    {kSerbianNormal, kSerbianCaps, kSerbianShift, kSerbianCapsShift, kSerbianAltGr, kSerbianAltGr},
    {kTurkishNormal, kTurkishCaps, kTurkishShift, kTurkishCapsShift, kTurkishAltGr, kTurkishCapsAltGr},
};

// The composition tables: the first pair whose base is the next key's
// character gives the character to type; a blank types the accent itself.

struct DeadKeyTable
{
    // GetComposition compares this with the caller's accent and takes the first match, so a second
    // entry for an accent in the same family would never be found.
    uint32_t deadKey;
    const KeyBoardMap* entries;
    std::size_t count;
};

// Capital and small letters have separate pairs, so Shift or Caps on the second key decides
// between Ê and ê. A letter that is not listed, such as y, has no pair.
constexpr KeyBoardMap kIso8859_15Circumflex[] = {
    {'A', U8C("Â")}, {'a', U8C("â")}, {'E', U8C("Ê")}, {'e', U8C("ê")}, {'I', U8C("Î")}, {'i', U8C("î")},
    {'O', U8C("Ô")}, {'o', U8C("ô")}, {'U', U8C("Û")}, {'u', U8C("û")}, {' ', '^'}
};
// The same five vowels as with the circumflex: ` then e gives è, ` then n has no pair.
constexpr KeyBoardMap kIso8859_15Grave[] = {
    {'A', U8C("À")}, {'a', U8C("à")}, {'E', U8C("È")}, {'e', U8C("è")}, {'I', U8C("Ì")}, {'i', U8C("ì")},
    {'O', U8C("Ò")}, {'o', U8C("ò")}, {'U', U8C("Ù")}, {'u', U8C("ù")}, {' ', '`'}
};
// N joins a and o here; e, i and u have no pair, as ISO 8859-15 has no such letters.
constexpr KeyBoardMap kIso8859_15Tilde[] = {
    {'A', U8C("Ã")}, {'a', U8C("ã")}, {'N', U8C("Ñ")}, {'n', U8C("ñ")}, {'O', U8C("Õ")}, {'o', U8C("õ")},
    {' ', '~'}
};
// Both Ÿ and ÿ are listed, since ISO 8859-15 holds the two; the ISO 8859-9 list below has just the
// small one.
constexpr KeyBoardMap kIso8859_15Diaeresis[] = {
    {'A', U8C("Ä")}, {'a', U8C("ä")}, {'E', U8C("Ë")}, {'e', U8C("ë")}, {'I', U8C("Ï")}, {'i', U8C("ï")},
    {'O', U8C("Ö")}, {'o', U8C("ö")}, {'U', U8C("Ü")}, {'u', U8C("ü")}, {'Y', U8C("Ÿ")}, {'y', U8C("ÿ")},
    {' ', U8C("¨")}
};
// Y is included beside the vowels, so ´ then y gives ý.
constexpr KeyBoardMap kIso8859_15Acute[] = {
    {'A', U8C("Á")}, {'a', U8C("á")}, {'E', U8C("É")}, {'e', U8C("é")}, {'I', U8C("Í")}, {'i', U8C("í")},
    {'O', U8C("Ó")}, {'o', U8C("ó")}, {'U', U8C("Ú")}, {'u', U8C("ú")}, {'Y', U8C("Ý")}, {'y', U8C("ý")},
    {' ', U8C("´")}
};
// Here ° goes with a, while the ISO 8859-2 list of the same accent goes with u.
constexpr KeyBoardMap kIso8859_15Degree[] = {
    {'A', U8C("Å")}, {'a', U8C("å")}, {' ', U8C("°")}
};
// Serves the Serbian first key, whose comma is dead: comma then s gives ş, comma then a blank the
// comma itself. Unlike the cedilla list below it has no pair for t.
constexpr KeyBoardMap kIso8859_2Comma[] = {
    {'C', U8C("Ç")}, {'c', U8C("ç")}, {'S', U8C("Ş")}, {'s', U8C("ş")}, {' ', ','}
};
// Shorter than the ISO 8859-15 list: ISO 8859-2 has no ê or û, so e and u have no pair.
constexpr KeyBoardMap kIso8859_2Circumflex[] = {
    {'A', U8C("Â")}, {'a', U8C("â")}, {'I', U8C("Î")}, {'i', U8C("î")}, {'O', U8C("Ô")}, {'o', U8C("ô")},
    {' ', '^'}
};
// A is the only letter with a breve in ISO 8859-2, so ˘ then g has no pair.
constexpr KeyBoardMap kIso8859_2Breve[] = {
    {'A', U8C("Ă")}, {'a', U8C("ă")}, {' ', U8C("˘")}
};
constexpr KeyBoardMap kIso8859_2Diaeresis[] = {
    {'A', U8C("Ä")}, {'a', U8C("ä")}, {'E', U8C("Ë")}, {'e', U8C("ë")}, {'O', U8C("Ö")}, {'o', U8C("ö")},
    {'U', U8C("Ü")}, {'u', U8C("ü")}, {' ', U8C("¨")}
};
// ° then u gives ů; ° then a has no pair, as å is not in ISO 8859-2.
constexpr KeyBoardMap kIso8859_2Degree[] = {
    {'U', U8C("Ů")}, {'u', U8C("ů")}, {' ', U8C("°")}
};
// Makes the Polish letters ą and ę possible on the Serbian keyboard: AltGr with 6 for ˛, then a or
// e.
constexpr KeyBoardMap kIso8859_2Ogonek[] = {
    {'A', U8C("Ą")}, {'a', U8C("ą")}, {'E', U8C("Ę")}, {'e', U8C("ę")}, {' ', U8C("˛")}
};
// The longest list, twelve letters in both cases: besides the vowels it has consonants, as in ć,
// ĺ, ń and ź.
constexpr KeyBoardMap kIso8859_2Acute[] = {
    {'A', U8C("Á")}, {'a', U8C("á")}, {'C', U8C("Ć")}, {'c', U8C("ć")}, {'E', U8C("É")}, {'e', U8C("é")},
    {'I', U8C("Í")}, {'i', U8C("í")}, {'L', U8C("Ĺ")}, {'l', U8C("ĺ")}, {'N', U8C("Ń")}, {'n', U8C("ń")},
    {'O', U8C("Ó")}, {'o', U8C("ó")}, {'R', U8C("Ŕ")}, {'r', U8C("ŕ")}, {'S', U8C("Ś")}, {'s', U8C("ś")},
    {'U', U8C("Ú")}, {'u', U8C("ú")}, {'Y', U8C("Ý")}, {'y', U8C("ý")}, {'Z', U8C("Ź")}, {'z', U8C("ź")},
    {' ', U8C("´")}
};
// ď, ť and ľ belong here although they are usually drawn with a mark like an apostrophe; ě is the
// one vowel.
constexpr KeyBoardMap kIso8859_2Caron[] = {
    {'C', U8C("Č")}, {'c', U8C("č")}, {'D', U8C("Ď")}, {'d', U8C("ď")}, {'E', U8C("Ě")}, {'e', U8C("ě")},
    {'L', U8C("Ľ")}, {'l', U8C("ľ")}, {'N', U8C("Ň")}, {'n', U8C("ň")}, {'R', U8C("Ř")}, {'r', U8C("ř")},
    {'S', U8C("Š")}, {'s', U8C("š")}, {'T', U8C("Ť")}, {'t', U8C("ť")}, {'Z', U8C("Ž")}, {'z', U8C("ž")},
    {' ', U8C("ˇ")}
};
// Has t beyond the letters of the comma list, so ¸ then t gives ţ.
constexpr KeyBoardMap kIso8859_2Cedilla[] = {
    {'C', U8C("Ç")}, {'c', U8C("ç")}, {'S', U8C("Ş")}, {'s', U8C("ş")}, {'T', U8C("Ţ")}, {'t', U8C("ţ")},
    {' ', U8C("¸")}
};
// Hungarian has keys for ő and ű, so this list matters where they are missing, as on the Serbian
// keyboard: ˝ then o gives ő.
constexpr KeyBoardMap kIso8859_2DoubleAcute[] = {
    {'O', U8C("Ő")}, {'o', U8C("ő")}, {'U', U8C("Ű")}, {'u', U8C("ű")}, {' ', U8C("˝")}
};
// Z is the only letter with a dot above in ISO 8859-2.
constexpr KeyBoardMap kIso8859_2DotAbove[] = {
    {'Z', U8C("Ż")}, {'z', U8C("ż")}, {' ', U8C("˙")}
};
constexpr KeyBoardMap kIso8859_9Circumflex[] = {
    {'A', U8C("Â")}, {'a', U8C("â")}, {'E', U8C("Ê")}, {'e', U8C("ê")}, {'I', U8C("Î")}, {'i', U8C("î")},
    {U8C("İ"), U8C("Î")}, {U8C("ı"), U8C("î")}, {'O', U8C("Ô")}, {'o', U8C("ô")}, {'U', U8C("Û")}, {'u', U8C("û")},
    {' ', '^'}
};
// İ and ı need their own pairs here too; without them ` then ı would find nothing.
constexpr KeyBoardMap kIso8859_9Grave[] = {
    {'A', U8C("À")}, {'a', U8C("à")}, {'E', U8C("È")}, {'e', U8C("è")}, {'I', U8C("Ì")}, {'i', U8C("ì")},
    {U8C("İ"), U8C("Ì")}, {U8C("ı"), U8C("ì")}, {'O', U8C("Ò")}, {'o', U8C("ò")}, {'U', U8C("Ù")}, {'u', U8C("ù")},
    {' ', '`'}
};
// No pairs for İ and ı, because ISO 8859-9 has no i with a tilde; the list equals that of ISO
// 8859-15.
constexpr KeyBoardMap kIso8859_9Tilde[] = {
    {'A', U8C("Ã")}, {'a', U8C("ã")}, {'N', U8C("Ñ")}, {'n', U8C("ñ")}, {'O', U8C("Õ")}, {'o', U8C("õ")},
    {' ', '~'}
};
// ÿ is listed without its capital, as ISO 8859-9 has no Ÿ.
constexpr KeyBoardMap kIso8859_9Diaeresis[] = {
    {'A', U8C("Ä")}, {'a', U8C("ä")}, {'E', U8C("Ë")}, {'e', U8C("ë")}, {'I', U8C("Ï")}, {'i', U8C("ï")},
    {U8C("İ"), U8C("Ï")}, {U8C("ı"), U8C("ï")}, {'O', U8C("Ö")}, {'o', U8C("ö")}, {'U', U8C("Ü")}, {'u', U8C("ü")},
    {'y', U8C("ÿ")}, {' ', U8C("¨")}
};
// Y has no pair: in ISO 8859-9 the places of Ý and ý hold İ and ı.
constexpr KeyBoardMap kIso8859_9Acute[] = {
    {'A', U8C("Á")}, {'a', U8C("á")}, {'E', U8C("É")}, {'e', U8C("é")}, {'I', U8C("Í")}, {'i', U8C("í")},
    {U8C("İ"), U8C("Í")}, {U8C("ı"), U8C("í")}, {'O', U8C("Ó")}, {'o', U8C("ó")}, {'U', U8C("Ú")}, {'u', U8C("ú")},
    {' ', U8C("´")}
};
// No pair for t, as ISO 8859-9 has no ţ.
constexpr KeyBoardMap kIso8859_9Cedilla[] = {
    {'C', U8C("Ç")}, {'c', U8C("ç")}, {'S', U8C("Ş")}, {'s', U8C("ş")}, {' ', U8C("¸")}
};
// The order is the index order of GetDeadKey: 0 is CIRCUMFLEX, 5 is DEGREE. std::size takes each
// count from its array, so a pair can be added above without touching this list, but a new array
// needs a line here to be found.
constexpr DeadKeyTable kIso8859_15DeadKeys[] = {
    {CIRCUMFLEX, kIso8859_15Circumflex, std::size(kIso8859_15Circumflex)},
    {GRAVE, kIso8859_15Grave, std::size(kIso8859_15Grave)},
    {TILDE, kIso8859_15Tilde, std::size(kIso8859_15Tilde)},
    {DIAERESIS, kIso8859_15Diaeresis, std::size(kIso8859_15Diaeresis)},
    {ACUTE, kIso8859_15Acute, std::size(kIso8859_15Acute)},
    {DEGREE, kIso8859_15Degree, std::size(kIso8859_15Degree)},
};
// Eleven accents, without grave and tilde: the ` and ~ in the Czech, Hungarian and Serbian AltGr
// tables have no pairs in this family.
constexpr DeadKeyTable kIso8859_2DeadKeys[] = {
    {COMMA, kIso8859_2Comma, std::size(kIso8859_2Comma)},
    {CIRCUMFLEX, kIso8859_2Circumflex, std::size(kIso8859_2Circumflex)},
    {BREVE, kIso8859_2Breve, std::size(kIso8859_2Breve)},
    {DIAERESIS, kIso8859_2Diaeresis, std::size(kIso8859_2Diaeresis)},
    {DEGREE, kIso8859_2Degree, std::size(kIso8859_2Degree)},
    {OGONEK, kIso8859_2Ogonek, std::size(kIso8859_2Ogonek)},
    {ACUTE, kIso8859_2Acute, std::size(kIso8859_2Acute)},
    {CARON, kIso8859_2Caron, std::size(kIso8859_2Caron)},
    {CEDILLA, kIso8859_2Cedilla, std::size(kIso8859_2Cedilla)},
    {DOUBLEACUTE, kIso8859_2DoubleAcute, std::size(kIso8859_2DoubleAcute)},
    {DOTABOVE, kIso8859_2DotAbove, std::size(kIso8859_2DotAbove)},
};
// An accent may have a different list in each family: ^ then e gives ê here but has no pair in ISO
// 8859-2.
constexpr DeadKeyTable kIso8859_9DeadKeys[] = {
    {CIRCUMFLEX, kIso8859_9Circumflex, std::size(kIso8859_9Circumflex)},
    {GRAVE, kIso8859_9Grave, std::size(kIso8859_9Grave)},
    {TILDE, kIso8859_9Tilde, std::size(kIso8859_9Tilde)},
    {DIAERESIS, kIso8859_9Diaeresis, std::size(kIso8859_9Diaeresis)},
    {ACUTE, kIso8859_9Acute, std::size(kIso8859_9Acute)},
    {CEDILLA, kIso8859_9Cedilla, std::size(kIso8859_9Cedilla)},
};

// Keeps a family's list together with its length, as the lists are not equally long: 6, 11 and 6
// accents.
struct FamilyTables
{
    const DeadKeyTable* keys;
    std::size_t count;
};
// Indexed by the family number, so the order must follow the family constants. Two rows exchanged
// would still compile and would compose the wrong letters, such as ů for å.
constexpr FamilyTables kFamilies[UScreenKeyboardTables::FAMILY_COUNT] = {
    {kIso8859_15DeadKeys, std::size(kIso8859_15DeadKeys)},
    {kIso8859_2DeadKeys, std::size(kIso8859_2DeadKeys)},
    {kIso8859_9DeadKeys, std::size(kIso8859_9DeadKeys)},
};

// Must be true before a family number is used as an index into kFamilies; a negative number is
// refused too.
bool ValidFamily(int family)
{
    return family >= 0 && family < UScreenKeyboardTables::FAMILY_COUNT;
}
} // namespace

// Null has two causes: an index out of range, or a state that the language lacks, such as 4 for
// Russian. A caller must test for it before reading KEY_COUNT entries.
const uint32_t* UScreenKeyboardTables::GetTable(int language, int state)
{
    if (language < 0 || language >= LANGUAGE_COUNT || state < 0 || state >= STATE_COUNT)
        return nullptr;
    return kTables[language][state];
}

// Derived from GetTable, so that pointer and size agree: a null table has size 0.
int UScreenKeyboardTables::GetTableSize(int language, int state)
{
    return GetTable(language, state) != nullptr ? KEY_COUNT : 0;
}

// An unknown family counts as one without dead keys, so a loop up to the count does not run.
int UScreenKeyboardTables::GetDeadKeyCount(int family)
{
    return ValidFamily(family) ? static_cast<int>(kFamilies[family].count) : 0;
}

uint32_t UScreenKeyboardTables::GetDeadKey(int family, int index)
{
    // The count is 0 for an unknown family, so this test also keeps a bad family number away from
    // kFamilies. In the ISO 8859-2 family index 10 gives DOTABOVE, and 11 gives 0.
    if (index < 0 || index >= GetDeadKeyCount(family))
        return 0;
    return kFamilies[family].keys[index].deadKey;
}

// Searches the family's list for the accent. Asked for DEGREE in the ISO 8859-15 family, it passes
// five entries, matches the sixth and returns kIso8859_15Degree with count 3. The array has no end
// mark, so a caller must stop at count.
const KeyBoardMap* UScreenKeyboardTables::GetComposition(int family, uint32_t deadKey, int& count)
{
    // Set first, so that both null returns leave 0 in count, whatever the caller had in it.
    count = 0;
    if (!ValidFamily(family))
        return nullptr;
    for (std::size_t i = 0; i < kFamilies[family].count; ++i)
    {
        const DeadKeyTable& table = kFamilies[family].keys[i];
        if (table.deadKey == deadKey)
        {
            count = static_cast<int>(table.count);
            return table.entries;
        }
    }
    // An accent that the family lacks, such as GRAVE in ISO 8859-2, ends here.
    return nullptr;
}

// Makes a new controller at each call and keeps no pointer to it, so its lifetime is the caller's
// matter; an unknown language gives null. The six pairs of table and size go in by state from 0 to
// 5. For Russian the last two pairs are null and 0.
UScreenKeyboardCtrl* UScreenKeyboardTables::CreateKeyboardCtrl(int language)
{
    if (language < 0 || language >= LANGUAGE_COUNT)
        return nullptr;
    const auto table = [language](int state) { return GetTable(language, state); };
    const auto size = [language](int state) { return GetTableSize(language, state); };
    return new UScreenKeyboardCtrl(table(0), size(0), table(1), size(1), table(2), size(2), table(3), size(3),
                                   table(4), size(4), table(5), size(5));
}
