/*
 * Builds the keyboard tables that give characters for keys, one record per language and layout,
 * and hands them out read-only. Instance creates the registry on first use, and FillStandardTables
 * pushes the constant arrays through the Register methods into heap-held records: one kind for key
 * maps, Caps Lock and AltGr, another for dead keys and compositions. After that the two getters do
 * the lookups and answer null for a pair without a record. The English record must be complete
 * before CopyKeyRecord duplicates it for other languages.
 */
#include "UImeKeyboardRegistry.h"

#include <iterator>
#include <vector>

namespace
{
// The tables, as the keyboards give them. Characters beyond ASCII are
// written as themselves and stored as their UTF-8 bytes.

constexpr uint32_t kEnglishKeys[] = {
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 45, 61, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k',
    'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 59, 44, 46, 47, 91, 92, 93, 39, 96,
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W',
    'X', 'Y', 'Z', 33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 43, 123, 125, 58, 34, 60, 62, 63, 126
};
// AltGr characters by key. A plain number is the key's ASCII code: 45 is the hyphen, which gives
// ¥. Letters appear in both cases with the same result, so 'Q' and 'q' both give ä.
constexpr KeyBoardMap kEnglishAltGr[] = {
    {'1', U8C("¡")}, {'2', U8C("²")}, {'3', U8C("³")}, {'4', U8C("£")}, {'5', U8C("€")}, {'Q', U8C("ä")},
    {'q', U8C("ä")}, {'W', U8C("å")}, {'w', U8C("å")}, {'E', U8C("é")}, {'e', U8C("é")}, {'R', U8C("®")},
    {'r', U8C("®")}, {'T', U8C("þ")}, {'t', U8C("þ")}, {'Y', U8C("ü")}, {'y', U8C("ü")}, {'U', U8C("ú")},
    {'u', U8C("ú")}, {'I', U8C("í")}, {'i', U8C("í")}, {'O', U8C("ó")}, {'o', U8C("ó")}, {'P', U8C("ö")},
    {'p', U8C("ö")}, {'A', U8C("á")}, {'a', U8C("á")}, {'S', U8C("ß")}, {'s', U8C("ß")}, {'D', U8C("ð")},
    {'d', U8C("ð")}, {'F', U8C("š")}, {'f', U8C("š")}, {'G', U8C("ž")}, {'g', U8C("ž")}, {'H', U8C("œ")},
    {'h', U8C("œ")}, {'J', U8C("ÿ")}, {'j', U8C("ÿ")}, {'L', U8C("ø")}, {'l', U8C("ø")}, {'Z', U8C("æ")},
    {'z', U8C("æ")}, {'C', U8C("©")}, {'c', U8C("©")}, {'N', U8C("ñ")}, {'n', U8C("ñ")}, {'M', U8C("µ")},
    {'m', U8C("µ")}, {45, U8C("¥")}, {61, U8C("×")}, {91, U8C("«")}, {93, U8C("»")}, {92, U8C("¬")}, {59, U8C("¶")},
    {47, U8C("¿")}, {44, U8C("ç")}, {60, U8C("ç")}
};
// AltGr with Shift. Keys are listed in plain and shifted form, such as '1' and 33 (the exclamation
// mark) for ¹, so a lookup succeeds with either.
constexpr KeyBoardMap kEnglishAltGrShift[] = {
    {'1', U8C("¹")}, {33, U8C("¹")}, {'Q', U8C("Ä")}, {'q', U8C("Ä")}, {'W', U8C("Å")}, {'w', U8C("Å")},
    {'E', U8C("É")}, {'e', U8C("É")}, {'T', U8C("Þ")}, {'t', U8C("Þ")}, {'Y', U8C("Ü")}, {'y', U8C("Ü")},
    {'U', U8C("Ú")}, {'u', U8C("Ú")}, {'I', U8C("Í")}, {'i', U8C("Í")}, {'O', U8C("Ó")}, {'o', U8C("Ó")},
    {'P', U8C("Ö")}, {'p', U8C("Ö")}, {'A', U8C("Á")}, {'a', U8C("Á")}, {'S', U8C("§")}, {'s', U8C("§")},
    {'D', U8C("Ð")}, {'d', U8C("Ð")}, {'F', U8C("Š")}, {'f', U8C("Š")}, {'G', U8C("Ž")}, {'g', U8C("Ž")},
    {'H', U8C("Œ")}, {'h', U8C("Œ")}, {'J', U8C("Ÿ")}, {'j', U8C("Ÿ")}, {'L', U8C("Ø")}, {'l', U8C("Ø")},
    {'Z', U8C("Æ")}, {'z', U8C("Æ")}, {'C', U8C("¢")}, {'c', U8C("¢")}, {'N', U8C("Ñ")}, {'n', U8C("Ñ")},
    {61, U8C("÷")}, {43, U8C("÷")}, {59, U8C("º")}, {58, U8C("º")}, {44, U8C("Ç")}, {60, U8C("Ç")}
};
// Exactly the keys whose characters in the two tables above are the small and capital form of one
// letter: 'Q' with ä and Ä is in, 'S' with ß and § is out. A change to those tables may need one
// here.
constexpr uint32_t kEnglishCapsList[] = {
    'Q', 'q', 'W', 'w', 'E', 'e', 'T', 't', 'Y', 'y', 'U', 'u', 'I', 'i', 'O', 'o', 'P', 'p', 'A', 'a', 'D', 'd', 'F',
    'f', 'G', 'g', 'H', 'h', 'J', 'j', 'L', 'l', 'Z', 'z', 'N', 'n', 44, 60
};
// The digits, 45, 61 and 92 are absent, so the Russian key map has no entry for them.
constexpr uint32_t kRussianKeys[] = {
    96, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', 91, 93, 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 59, 39,
    'z', 'x', 'c', 'v', 'b', 'n', 'm', 44, 46, 47, 126, 33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 43, 124, 'Q', 'W',
    'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 123, 125, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 58, 34, 'Z', 'X',
    'C', 'V', 'B', 'N', 'M', 60, 62, 63
};
// Lists just the keys that differ from their own ASCII character; 33 and 37, for instance, stay as
// they are. Values are characters and are not looked up again: key 47 gives a full stop (46),
// while key 46 gives ю.
constexpr KeyBoardMap kRussianKeyChanges[] = {
    {96, U8C("ё")}, {'q', U8C("й")}, {'w', U8C("ц")}, {'e', U8C("у")}, {'r', U8C("к")}, {'t', U8C("е")},
    {'y', U8C("н")}, {'u', U8C("г")}, {'i', U8C("ш")}, {'o', U8C("щ")}, {'p', U8C("з")}, {91, U8C("х")},
    {93, U8C("ъ")}, {'a', U8C("ф")}, {'s', U8C("ы")}, {'d', U8C("в")}, {'f', U8C("а")}, {'g', U8C("п")},
    {'h', U8C("р")}, {'j', U8C("о")}, {'k', U8C("л")}, {'l', U8C("д")}, {59, U8C("ж")}, {39, U8C("э")},
    {'z', U8C("я")}, {'x', U8C("ч")}, {'c', U8C("с")}, {'v', U8C("м")}, {'b', U8C("и")}, {'n', U8C("т")},
    {'m', U8C("ь")}, {44, U8C("б")}, {46, U8C("ю")}, {47, 46}, {126, U8C("Ё")}, {64, 34}, {35, U8C("№")}, {36, 59},
    {94, 58}, {38, 63}, {124, 47}, {'Q', U8C("Й")}, {'W', U8C("Ц")}, {'E', U8C("У")}, {'R', U8C("К")},
    {'T', U8C("Е")}, {'Y', U8C("Н")}, {'U', U8C("Г")}, {'I', U8C("Ш")}, {'O', U8C("Щ")}, {'P', U8C("З")},
    {123, U8C("Х")}, {125, U8C("Ъ")}, {'A', U8C("Ф")}, {'S', U8C("Ы")}, {'D', U8C("В")}, {'F', U8C("А")},
    {'G', U8C("П")}, {'H', U8C("Р")}, {'J', U8C("О")}, {'K', U8C("Л")}, {'L', U8C("Д")}, {58, U8C("Ж")},
    {34, U8C("Э")}, {'Z', U8C("Я")}, {'X', U8C("Ч")}, {'C', U8C("С")}, {'V', U8C("М")}, {'B', U8C("И")},
    {'N', U8C("Т")}, {'M', U8C("Ь")}, {60, U8C("Б")}, {62, U8C("Ю")}, {63, 44}
};
// Results are keys, not final characters: 96 leads to 126, which the key map lists as Ё. The seven
// pairs stand in both directions, so 126 leads back to 96 and ё. Letter keys are not listed.
constexpr KeyBoardMap kRussianCaps[] = {
    {96, 126}, {91, 123}, {93, 125}, {59, 58}, {39, 34}, {44, 60}, {46, 62}, {126, 96}, {123, 91}, {125, 93},
    {58, 59}, {34, 39}, {60, 44}, {62, 46}
};
// Both cases of each letter are listed. Z gives ż, so ź sits on X. U gives the euro sign, which
// has no capital and therefore no place in the Shift table or the Caps Lock list.
constexpr KeyBoardMap kPolishAltGr[] = {
    {'A', U8C("ą")}, {'a', U8C("ą")}, {'C', U8C("ć")}, {'c', U8C("ć")}, {'E', U8C("ę")}, {'e', U8C("ę")},
    {'L', U8C("ł")}, {'l', U8C("ł")}, {'N', U8C("ń")}, {'n', U8C("ń")}, {'O', U8C("ó")}, {'o', U8C("ó")},
    {'S', U8C("ś")}, {'s', U8C("ś")}, {'U', U8C("€")}, {'u', U8C("€")}, {'X', U8C("ź")}, {'x', U8C("ź")},
    {'Z', U8C("ż")}, {'z', U8C("ż")}
};
constexpr KeyBoardMap kPolishAltGrShift[] = {
    {'A', U8C("Ą")}, {'C', U8C("Ć")}, {'E', U8C("Ę")}, {'L', U8C("Ł")}, {'N', U8C("Ń")}, {'O', U8C("Ó")},
    {'S', U8C("Ś")}, {'X', U8C("Ź")}, {'Z', U8C("Ż")}
};
constexpr uint32_t kPolishCapsList[] = {
    'A', 'a', 'C', 'c', 'E', 'e', 'L', 'l', 'N', 'n', 'O', 'o', 'S', 's', 'X', 'x', 'Z', 'z'
};
// The keys 61, 43 and 92 are left out; FillStandardTables registers them as dead keys. The numbers
// from 204 on are extra keys that the Caps Lock table refers to.
constexpr uint32_t kCzechKeys[] = {
    96, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 45, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p', 91,
    93, 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 59, 39, 'z', 'x', 'c', 'v', 'b', 'n', 'm', 44, 46, 47, 126, 33,
    64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 124, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 123, 125, 'A', 'S',
    'D', 'F', 'G', 'H', 'J', 'K', 'L', 58, 34, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', 60, 62, 63, 204, 169, 200, 216, 174,
    221, 193, 205, 201, 218, 217
};
// Y and Z trade places. The digit keys from '2' to '0' give accented letters and the shifted ones
// give the digits: '2' gives ě and 64 gives '2'. The last eleven pairs supply the capitals for the
// Caps Lock table.
constexpr KeyBoardMap kCzechKeyChanges[] = {
    {96, 59}, {'1', 43}, {'2', U8C("ě")}, {'3', U8C("š")}, {'4', U8C("č")}, {'5', U8C("ř")}, {'6', U8C("ž")},
    {'7', U8C("ý")}, {'8', U8C("á")}, {'9', U8C("í")}, {'0', U8C("é")}, {45, 61}, {'y', 'z'}, {91, U8C("ú")},
    {93, 41}, {59, U8C("ů")}, {39, U8C("§")}, {'z', 'y'}, {47, 45}, {126, 124}, {33, '1'}, {64, '2'}, {35, '3'},
    {36, '4'}, {37, '5'}, {94, '6'}, {38, '7'}, {42, '8'}, {40, '9'}, {41, '0'}, {95, 37}, {124, 39}, {'Y', 'Z'},
    {123, 47}, {125, 40}, {58, 34}, {34, 33}, {'Z', 'Y'}, {60, 63}, {62, 58}, {63, 95}, {204, U8C("Ě")},
    {169, U8C("Š")}, {200, U8C("Č")}, {216, U8C("Ř")}, {174, U8C("Ž")}, {221, U8C("Ý")}, {193, U8C("Á")},
    {205, U8C("Í")}, {201, U8C("É")}, {218, U8C("Ú")}, {217, U8C("Ů")}
};
// Results are keys again: '2' leads to 204, and the key map turns 204 into Ě. The shifted keys
// cannot serve here because they already give other characters, so each result needs its own pair
// in kCzechKeyChanges.
constexpr KeyBoardMap kCzechCaps[] = {
    {'2', 204}, {'3', 169}, {'4', 200}, {'5', 216}, {'6', 174}, {'7', 221}, {'8', 193}, {'9', 205}, {'0', 201},
    {91, 218}, {59, 217}
};
// These keys all map to themselves; letters such as ş and ğ come from the AltGr tables.
constexpr uint32_t kTurkishKeys[] = {
    96, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 45, 61, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',
    91, 93, 92, 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 59, 39, 'z', 'x', 'c', 'v', 'b', 'n', 'm', 44, 46, 47,
    126, 33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 43, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 123, 125,
    124, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 58, 34, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', 60, 62, 63
};
// One direction only: a shifted key leads to the plain one, as 95 to 45, and no entry leads back.
constexpr KeyBoardMap kTurkishCaps[] = {
    {95, 45}, {43, 61}, {123, 91}, {125, 93}, {124, 92}, {58, 59}, {34, 39}, {60, 44}, {62, 46}, {63, 47}
};
// Plain and shifted forms give the same character, so 45 and 95 both give ¥. Letters that the base
// keys lack sit here: K gives ş, 39 gives ı and 46 gives ğ.
constexpr KeyBoardMap kTurkishAltGr[] = {
    {'1', U8C("¡")}, {'2', U8C("²")}, {'3', U8C("³")}, {'4', U8C("£")}, {45, U8C("¥")}, {61, U8C("×")},
    {'q', U8C("ä")}, {'w', U8C("å")}, {'e', U8C("é")}, {'r', U8C("®")}, {'y', U8C("ü")}, {'u', U8C("ú")},
    {'i', U8C("í")}, {'o', U8C("ó")}, {'p', U8C("ö")}, {91, U8C("«")}, {93, U8C("»")}, {92, U8C("¬")},
    {'a', U8C("á")}, {'s', U8C("ß")}, {'k', U8C("ş")}, {'l', U8C("ø")}, {59, U8C("¶")}, {39, U8C("ı")},
    {'z', U8C("æ")}, {'c', U8C("©")}, {'n', U8C("ñ")}, {'m', U8C("µ")}, {44, U8C("ç")}, {46, U8C("ğ")},
    {47, U8C("¿")}, {33, U8C("¡")}, {64, U8C("²")}, {35, U8C("³")}, {36, U8C("£")}, {95, U8C("¥")}, {43, U8C("×")},
    {'Q', U8C("ä")}, {'W', U8C("å")}, {'E', U8C("é")}, {'R', U8C("®")}, {'Y', U8C("ü")}, {'U', U8C("ú")},
    {'I', U8C("í")}, {'O', U8C("ó")}, {'P', U8C("ö")}, {123, U8C("«")}, {125, U8C("»")}, {124, U8C("¬")},
    {'A', U8C("á")}, {'S', U8C("ß")}, {'K', U8C("ş")}, {'L', U8C("ø")}, {58, U8C("¶")}, {34, U8C("ı")},
    {'Z', U8C("æ")}, {'C', U8C("©")}, {'N', U8C("ñ")}, {'M', U8C("µ")}, {60, U8C("ç")}, {62, U8C("ğ")}, {63, U8C("¿")}
};
constexpr KeyBoardMap kTurkishAltGrShift[] = {
    {'1', U8C("¹")}, {61, U8C("÷")}, {'q', U8C("Ä")}, {'w', U8C("Å")}, {'e', U8C("É")}, {'y', U8C("Ü")},
    {'u', U8C("Ú")}, {'i', U8C("Í")}, {'o', U8C("Ó")}, {'p', U8C("Ö")}, {'a', U8C("Á")}, {'s', U8C("§")},
    {'k', U8C("Ş")}, {'l', U8C("Ø")}, {59, U8C("º")}, {39, U8C("İ")}, {'z', U8C("Æ")}, {'c', U8C("¢")},
    {'n', U8C("Ñ")}, {44, U8C("Ç")}, {46, U8C("Ğ")}, {33, U8C("¹")}, {43, U8C("÷")}, {'Q', U8C("Ä")}, {'W', U8C("Å")},
    {'E', U8C("É")}, {'Y', U8C("Ü")}, {'U', U8C("Ú")}, {'I', U8C("Í")}, {'O', U8C("Ó")}, {'P', U8C("Ö")},
    {'A', U8C("Á")}, {'S', U8C("§")}, {'K', U8C("Ş")}, {'L', U8C("Ø")}, {58, U8C("º")}, {34, U8C("İ")},
    {'Z', U8C("Æ")}, {'C', U8C("¢")}, {'N', U8C("Ñ")}, {60, U8C("Ç")}, {62, U8C("Ğ")}
};
// Follows the rule of the English list, with the letters of this layout added: K for ş, 39 and 34
// for ı and İ, 46 and 62 for ğ and Ğ.
constexpr uint32_t kTurkishCapsList[] = {
    'Q', 'W', 'E', 'Y', 'U', 'I', 'O', 'P', 'A', 'K', 'L', 34, 'Z', 'N', 44, 46, 'q', 'w', 'e', 'y', 'u', 'i', 'o',
    'p', 'a', 'k', 'l', 39, 'z', 'n', 60, 62
};
// Shared by Hungarian and Serbian, each of which lays its own changes on top, so an edit here
// affects both maps.
constexpr uint32_t kHungarianKeys[] = {
    96, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 45, 61, 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',
    91, 93, 92, 'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 59, 39, 'z', 'x', 'c', 'v', 'b', 'n', 'm', 44, 46, 47,
    126, 33, 64, 35, 36, 37, 94, 38, 42, 40, 41, 95, 43, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 123, 125,
    124, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 58, 34, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', 60, 62, 63
};
// Key to character in one step: 96 gives '0' while the '0' key gives ö, and 40 gives a closing
// bracket (41) while key 41 gives Ö. Y and Z trade places. The digits '1' to '9' are not listed
// and keep themselves.
constexpr KeyBoardMap kHungarianKeyChanges[] = {
    {96, '0'}, {'0', U8C("ö")}, {45, U8C("ü")}, {61, U8C("ó")}, {'y', 'z'}, {91, U8C("ő")}, {93, U8C("ú")},
    {92, U8C("ű")}, {59, U8C("é")}, {39, U8C("á")}, {'z', 'y'}, {47, 45}, {126, U8C("§")}, {33, 39}, {64, 34},
    {35, 43}, {36, 33}, {94, 47}, {38, 61}, {42, 40}, {40, 41}, {41, U8C("Ö")}, {95, U8C("Ü")}, {43, U8C("Ó")},
    {'Y', 'Z'}, {123, U8C("Ő")}, {125, U8C("Ú")}, {124, U8C("Ű")}, {58, U8C("É")}, {34, U8C("Á")}, {'Z', 'Y'},
    {60, 63}, {62, 58}, {63, 95}
};
// Eight two-way pairs of keys that give one letter in both cases: '0' (ö) leads to 41 (Ö) and
// back. Key 96 is not among them, as it gives '0' and its shifted key §.
constexpr KeyBoardMap kHungarianCaps[] = {
    {'0', 41}, {45, 95}, {61, 43}, {91, 123}, {93, 125}, {92, 124}, {59, 58}, {39, 34}, {41, '0'}, {95, 45}, {43, 61},
    {123, 91}, {125, 93}, {124, 92}, {58, 59}, {34, 39}
};
// The digits missing here, '2' to '6', '8', '9' and '0', are AltGr dead keys, as are 45 and 61. An
// entry for one of them would give the same key two meanings.
constexpr KeyBoardMap kHungarianAltGr[] = {
    {'1', 126}, {'7', 96}, {'Q', 92}, {'W', 124}, {'E', U8C("Ä")}, {'I', U8C("Í")}, {91, U8C("÷")}, {93, U8C("×")},
    {92, U8C("¤")}, {'A', U8C("ä")}, {'S', U8C("đ")}, {'D', U8C("Đ")}, {'F', 91}, {'G', 93}, {'J', U8C("í")},
    {'K', U8C("ł")}, {'L', U8C("Ł")}, {59, 36}, {39, U8C("ß")}, {'Z', 62}, {'X', 35}, {'C', 38}, {'V', 64},
    {'B', 123}, {'N', 125}, {'M', 60}, {44, 59}, {46, 62}, {47, 42}
};
// Laid over kHungarianKeys. Y and Z are not swapped, unlike in Hungarian, and š, đ, ž, č and ć
// take the keys 91, 93, 92, 59 and 39.
constexpr KeyBoardMap kSerbianKeyChanges[] = {
    {96, 44}, {45, 39}, {61, 43}, {91, U8C("š")}, {93, U8C("đ")}, {92, U8C("ž")}, {59, U8C("č")}, {39, U8C("ć")},
    {47, 45}, {64, 34}, {94, 38}, {38, 47}, {42, 40}, {40, 41}, {41, 61}, {95, 63}, {43, 42}, {123, U8C("Š")},
    {125, U8C("Đ")}, {124, U8C("Ž")}, {58, U8C("Č")}, {34, U8C("Ć")}, {60, 59}, {62, 58}, {63, 95}
};
// Pairs just those five letter keys, in both directions: 91 leads to 123, which gives Š.
constexpr KeyBoardMap kSerbianCaps[] = {
    {91, 123}, {93, 125}, {92, 124}, {59, 58}, {39, 34}, {123, 91}, {125, 93}, {124, 92}, {58, 59}, {34, 39}
};
constexpr KeyBoardMap kSerbianAltGr[] = {
    {38, 96}, {'Q', 92}, {'W', 124}, {91, U8C("÷")}, {93, U8C("×")}, {92, U8C("¤")}, {'F', 91}, {'G', 93},
    {'K', U8C("ł")}, {'L', U8C("Ł")}, {39, U8C("ß")}, {'V', 64}, {'B', 123}, {'N', 125}, {'M', U8C("§")}, {44, 60},
    {46, 62}, {'q', 92}, {'w', 124}, {'f', 91}, {'g', 93}, {'k', U8C("ł")}, {'l', U8C("Ł")}, {'v', 64}, {'b', 123},
    {'n', 125}, {'m', U8C("§")}
};
// A composition pairs a base key with the accented letter. The slot name does not fix the mark:
// the Czech TILDE slot puts a ring on u, and the CIRCUMFLEX slot holds carons such as č.
constexpr KeyBoardMap kCzechTilde[] = {{'u', U8C("ů")}, {'U', U8C("Ů")}};
constexpr KeyBoardMap kCzechDiaeresis[] = {
    {'a', U8C("ä")}, {'e', U8C("ë")}, {'o', U8C("ö")}, {'u', U8C("ü")}, {'A', U8C("Ä")}, {'E', U8C("Ë")},
    {'O', U8C("Ö")}, {'U', U8C("Ü")}
};
constexpr KeyBoardMap kCzechCircumflex[] = {
    {'c', U8C("č")}, {'d', U8C("ď")}, {'e', U8C("ě")}, {'n', U8C("ň")}, {'r', U8C("ř")}, {'s', U8C("š")},
    {'z', U8C("ž")}, {'t', U8C("ť")}, {'C', U8C("Č")}, {'D', U8C("Ď")}, {'E', U8C("Ě")}, {'N', U8C("Ň")},
    {'R', U8C("Ř")}, {'S', U8C("Š")}, {'Z', U8C("Ž")}, {'T', U8C("Ť")}
};
constexpr KeyBoardMap kCzechAcute[] = {
    {'a', U8C("á")}, {'e', U8C("é")}, {'i', U8C("í")}, {'o', U8C("ó")}, {'u', U8C("ú")}, {'y', U8C("ý")},
    {'c', U8C("ć")}, {'l', U8C("ĺ")}, {'n', U8C("ń")}, {'r', U8C("ŕ")}, {'s', U8C("ś")}, {'z', U8C("ź")},
    {'A', U8C("Á")}, {'E', U8C("É")}, {'I', U8C("Í")}, {'O', U8C("Ó")}, {'U', U8C("Ú")}, {'Y', U8C("Ý")},
    {'C', U8C("Ć")}, {'L', U8C("Ĺ")}, {'N', U8C("Ń")}, {'R', U8C("Ŕ")}, {'S', U8C("Ś")}, {'Z', U8C("Ź")}
};
// Each Hungarian and Serbian composition ends with an entry for 32, the space; here it gives the
// bare accent. The Czech ones have no such entry.
constexpr KeyBoardMap kHungarianDiaeresis[] = {
    {'a', U8C("ä")}, {'e', U8C("ë")}, {'o', U8C("ö")}, {'u', U8C("ü")}, {'A', U8C("Ä")}, {'E', U8C("Ë")},
    {'O', U8C("Ö")}, {'U', U8C("Ü")}, {32, U8C("¨")}
};
constexpr KeyBoardMap kHungarianCircumflex[] = {
    {'a', U8C("â")}, {'i', U8C("î")}, {'o', U8C("ô")}, {'A', U8C("Â")}, {'I', U8C("Î")}, {'O', U8C("Ô")}, {32, 94}
};
// Indexed by key, not by the letter the key gives: the Hungarian map turns 'z' into y, so 'z'
// leads to ý and 'y' to ź. The caron and dot-above tables follow the same rule.
constexpr KeyBoardMap kHungarianAcute[] = {
    {'a', U8C("á")}, {'c', U8C("ć")}, {'e', U8C("é")}, {'i', U8C("í")}, {'l', U8C("ĺ")}, {'n', U8C("ń")},
    {'o', U8C("ó")}, {'r', U8C("ŕ")}, {'s', U8C("ś")}, {'u', U8C("ú")}, {'z', U8C("ý")}, {'y', U8C("ź")},
    {'A', U8C("Á")}, {'C', U8C("Ć")}, {'E', U8C("É")}, {'I', U8C("Í")}, {'L', U8C("Ĺ")}, {'N', U8C("Ń")},
    {'O', U8C("Ó")}, {'R', U8C("Ŕ")}, {'S', U8C("Ś")}, {'U', U8C("Ú")}, {'Z', U8C("Ý")}, {'Y', U8C("Ź")},
    {32, U8C("´")}
};
constexpr KeyBoardMap kHungarianCaron[] = {
    {'c', U8C("č")}, {'d', U8C("ď")}, {'e', U8C("ě")}, {'n', U8C("ň")}, {'r', U8C("ř")}, {'s', U8C("š")},
    {'y', U8C("ž")}, {'t', U8C("ť")}, {'C', U8C("Č")}, {'D', U8C("Ď")}, {'E', U8C("Ě")}, {'N', U8C("Ň")},
    {'R', U8C("Ř")}, {'S', U8C("Š")}, {'Y', U8C("Ž")}, {'T', U8C("Ť")}, {32, U8C("ˇ")}
};
constexpr KeyBoardMap kHungarianBreve[] = {{'a', U8C("ă")}, {'A', U8C("Ă")}, {32, U8C("˘")}};
constexpr KeyBoardMap kHungarianDegree[] = {{'u', U8C("ů")}, {'U', U8C("Ů")}, {32, U8C("°")}};
constexpr KeyBoardMap kHungarianOgonek[] = {
    {'a', U8C("ą")}, {'e', U8C("ę")}, {'A', U8C("Ą")}, {'E', U8C("Ę")}, {32, U8C("˛")}
};
constexpr KeyBoardMap kHungarianDotAbove[] = {{'y', U8C("ż")}, {'Y', U8C("Ż")}, {32, U8C("˙")}};
constexpr KeyBoardMap kHungarianDoubleAcute[] = {
    {'o', U8C("ő")}, {'u', U8C("ű")}, {'O', U8C("Ő")}, {'U', U8C("Ű")}, {32, U8C("˝")}
};
constexpr KeyBoardMap kHungarianCedilla[] = {
    {'c', U8C("ç")}, {'s', U8C("ş")}, {'t', U8C("ţ")}, {'C', U8C("Ç")}, {'S', U8C("Ş")}, {'T', U8C("Ţ")},
    {32, U8C("¸")}
};
// This slot makes cedillas: c gives ç. Its space entry is a comma, the same character the key map
// gives for key 96, which is the dead key of this slot.
constexpr KeyBoardMap kSerbianTilde[] = {
    {'c', U8C("ç")}, {'s', U8C("ş")}, {'C', U8C("Ç")}, {'S', U8C("Ş")}, {32, 44}
};
constexpr KeyBoardMap kSerbianDiaeresis[] = {
    {'a', U8C("ä")}, {'e', U8C("ë")}, {'o', U8C("ö")}, {'u', U8C("ü")}, {'A', U8C("Ä")}, {'E', U8C("Ë")},
    {'O', U8C("Ö")}, {'U', U8C("Ü")}, {32, U8C("¨")}
};
constexpr KeyBoardMap kSerbianCircumflex[] = {
    {'a', U8C("â")}, {'i', U8C("î")}, {'o', U8C("ô")}, {'A', U8C("Â")}, {'I', U8C("Î")}, {'O', U8C("Ô")}, {32, 94}
};
constexpr KeyBoardMap kSerbianAcute[] = {
    {'a', U8C("á")}, {'c', U8C("ć")}, {'e', U8C("é")}, {'i', U8C("í")}, {'l', U8C("ĺ")}, {'n', U8C("ń")},
    {'o', U8C("ó")}, {'r', U8C("ŕ")}, {'s', U8C("ś")}, {'u', U8C("ú")}, {'y', U8C("ý")}, {'z', U8C("ź")},
    {'A', U8C("Á")}, {'C', U8C("Ć")}, {'E', U8C("É")}, {'I', U8C("Í")}, {'L', U8C("Ĺ")}, {'N', U8C("Ń")},
    {'O', U8C("Ó")}, {'R', U8C("Ŕ")}, {'S', U8C("Ś")}, {'U', U8C("Ú")}, {'Y', U8C("Ý")}, {'Z', U8C("Ź")},
    {32, U8C("´")}
};
// Has ľ, which the Hungarian caron table lacks, and finds ž under 'z' because Serbian does not
// swap Y and Z.
constexpr KeyBoardMap kSerbianCaron[] = {
    {'c', U8C("č")}, {'d', U8C("ď")}, {'e', U8C("ě")}, {'l', U8C("ľ")}, {'n', U8C("ň")}, {'R', U8C("Ř")},
    {'S', U8C("Š")}, {'T', U8C("Ť")}, {'Z', U8C("Ž")}, {'C', U8C("Č")}, {'D', U8C("Ď")}, {'E', U8C("Ě")},
    {'L', U8C("Ľ")}, {'N', U8C("Ň")}, {'r', U8C("ř")}, {'s', U8C("š")}, {'t', U8C("ť")}, {'z', U8C("ž")},
    {32, U8C("ˇ")}
};
constexpr KeyBoardMap kSerbianBreve[] = {{'a', U8C("ă")}, {'A', U8C("Ă")}, {32, U8C("˘")}};
constexpr KeyBoardMap kSerbianDegree[] = {{'u', U8C("ů")}, {'U', U8C("Ů")}, {32, U8C("°")}};
constexpr KeyBoardMap kSerbianOgonek[] = {
    {'a', U8C("ą")}, {'e', U8C("ę")}, {'A', U8C("Ą")}, {'E', U8C("Ę")}, {32, U8C("˛")}
};
constexpr KeyBoardMap kSerbianDotAbove[] = {{'z', U8C("ż")}, {'Z', U8C("Ż")}, {32, U8C("˙")}};
constexpr KeyBoardMap kSerbianDoubleAcute[] = {
    {'o', U8C("ő")}, {'u', U8C("ű")}, {'O', U8C("Ő")}, {'U', U8C("Ű")}, {32, U8C("˝")}
};
constexpr KeyBoardMap kSerbianCedilla[] = {
    {'c', U8C("ç")}, {'s', U8C("ş")}, {'t', U8C("ţ")}, {'C', U8C("Ç")}, {'S', U8C("Ş")}, {'T', U8C("Ţ")}, {32, U8C("¸")}
};

// Takes the array by reference, so the size comes from its type and a pointer would not compile.
// Count(kCzechTilde) is 2.
template <class T, size_t N>
constexpr int Count(const T (&)[N])
{
    return static_cast<int>(N);
}

// Every key to itself, then the keys that give something else (the later
// pair wins).
std::vector<KeyBoardMap> KeyMapOf(const uint32_t* keys, int keyCount, const KeyBoardMap* changes = nullptr,
                                  int changeCount = 0)
{
    // A changed key is in the result twice: Czech '2' first as '2', later as ě. The order must
    // stay, because RegisterKeyMap lets the later pair overwrite the earlier.
    std::vector<KeyBoardMap> map;
    map.reserve(static_cast<size_t>(keyCount + changeCount));
    for (int i = 0; i < keyCount; ++i)
        map.push_back({keys[i], keys[i]});
    for (int i = 0; i < changeCount; ++i)
        map.push_back(changes[i]);
    return map;
}

// Together with a layout number these ids select a record, so they must match the numbers callers
// pass to the getters.
constexpr int kEnglish = 1;
constexpr int kRussian = 7;
constexpr int kPolish = 8;
constexpr int kCzech = 9;
constexpr int kTurkish = 10;
constexpr int kHungarian = 17;
constexpr int kSerbian = 18;
} // namespace

const UImeKeyboardRegistry& UImeKeyboardRegistry::Instance()
{
    // A local static is initialised once, even if several threads arrive together. The registry is
    // never deleted, so it can still be used while other statics are being destroyed.
    static const UImeKeyboardRegistry* const s_registry = [] {
        auto* registry = new UImeKeyboardRegistry;
        registry->FillStandardTables();
        return registry;
    }();
    return *s_registry;
}

// Looks for the exact pair and does not fall back to another layout. The registry keeps ownership
// of the record.
const TKeyBoardCfg* UImeKeyboardRegistry::GetKeyBoardCfg(int language, int layout) const
{
    const auto it = mKeyBoards.find(Key(language, layout));
    return it != mKeyBoards.end() ? it->second.get() : nullptr;
}

// Null is a normal answer: English, Polish, Russian and Turkish register no dead keys or
// compositions and so have no language record.
const TLanguageCfg* UImeKeyboardRegistry::GetLanguageCfg(int language, int layout) const
{
    const auto it = mLanguages.find(Key(language, layout));
    return it != mLanguages.end() ? it->second.get() : nullptr;
}

// Finds or creates. A new key first gets an empty pointer, which is filled at once. The record
// lives on the heap, so the reference survives later insertions into the map.
TKeyBoardCfg& UImeKeyboardRegistry::KeyBoard(int language, int layout)
{
    std::unique_ptr<TKeyBoardCfg>& record = mKeyBoards[Key(language, layout)];
    if (record == nullptr)
        record = std::make_unique<TKeyBoardCfg>();
    return *record;
}

TLanguageCfg& UImeKeyboardRegistry::Language(int language, int layout)
{
    std::unique_ptr<TLanguageCfg>& record = mLanguages[Key(language, layout)];
    if (record == nullptr)
    {
        record = std::make_unique<TLanguageCfg>();
        record->m_nLayout = layout;
    }
    return *record;
}

// Replaces the whole map, so a second call drops the keys of the first. Within one call a repeated
// key keeps its last character.
void UImeKeyboardRegistry::RegisterKeyMap(int language, int layout, const KeyBoardMap* maps, int count)
{
    TKeyBoardCfg& record = KeyBoard(language, layout);
    record.m_KeyMap.clear();
    for (int i = 0; i < count; ++i)
        record.m_KeyMap[maps[i].key] = maps[i].character;
}

// Replaces one table of the record and, unlike the key map, keeps order and duplicates. The record
// is created before kind is tested, so an unknown kind still leaves a record behind, and
// CopyKeyRecord then treats that language as taken.
void UImeKeyboardRegistry::RegisterKeyTable(int language, int layout, int kind, const KeyBoardMap* maps, int count)
{
    TKeyBoardCfg& record = KeyBoard(language, layout);
    std::vector<KeyBoardMap>* table = nullptr;
    switch (kind)
    {
    case CAPS_LOCK_TABLE: table = &record.m_CapsLockMap; break;
    case ALTGR_TABLE: table = &record.m_AltGrMap; break;
    case ALTGR_SHIFT_TABLE: table = &record.m_AltGrShiftMap; break;
    default: return;
    }
    table->assign(maps, maps + count);
}

void UImeKeyboardRegistry::RegisterKeyList(int language, int layout, int kind, const uint32_t* keys, int count)
{
    TKeyBoardCfg& record = KeyBoard(language, layout);
    if (kind == CAPS_LOCK_LIST)
        record.m_CapsLockList.assign(keys, keys + count);
}

void UImeKeyboardRegistry::RegisterComposition(int language, int layout, int accent, const KeyBoardMap* maps,
                                               int count)
{
    // A null table means the accent has no composition; the pairs are then dropped, though the
    // language record now exists.
    std::vector<KeyBoardMap>* table = Language(language, layout).Composition(accent);
    if (table != nullptr)
        table->assign(maps, maps + count);
}

// Each accent has one key. A second call for the same accent replaces the key but adds its states
// to the earlier ones, so call it once per accent.
void UImeKeyboardRegistry::RegisterDeadKey(int language, int layout, int accent, uint32_t key,
                                           std::initializer_list<uint16_t> states)
{
    TLanguageCfg& record = Language(language, layout);
    if (accent < 0 || accent >= TLanguageCfg::DeadKeyEntries)
        return;
    TLanguageCfg::DeadKey& entry = record.m_DeadKeys[accent];
    entry.key = key;
    entry.states.insert(entry.states.end(), states.begin(), states.end());
}

// Gives another language its own copy of a keyboard. Later changes to the source do not reach the
// copy, and an existing target is left as it is, so tables registered earlier win over copied
// ones.
void UImeKeyboardRegistry::CopyKeyRecord(int sourceLanguage, int layout, int targetLanguage)
{
    const TKeyBoardCfg* source = GetKeyBoardCfg(sourceLanguage, layout);
    if (source == nullptr)
        return;
    // This may insert into the map, yet source stays valid because the map holds pointers to the
    // records.
    std::unique_ptr<TKeyBoardCfg>& target = mKeyBoards[Key(targetLanguage, layout)];
    if (target != nullptr)
        return;
    target = std::make_unique<TKeyBoardCfg>(*source);
    target->m_nCopyFlag = 1;
}

void UImeKeyboardRegistry::FillStandardTables()
{
    using L = TLanguageCfg;
    // English, and the languages that type with its keyboard.
    RegisterKeyTable(kEnglish, 15, ALTGR_TABLE, kEnglishAltGr, Count(kEnglishAltGr));
    RegisterKeyList(kEnglish, 15, CAPS_LOCK_LIST, kEnglishCapsList, Count(kEnglishCapsList));
    RegisterKeyTable(kEnglish, 15, ALTGR_SHIFT_TABLE, kEnglishAltGrShift, Count(kEnglishAltGrShift));
    // Kept in a local because Polish registers the same characters again, under its own id and
    // layout 2.
    const std::vector<KeyBoardMap> english = KeyMapOf(kEnglishKeys, Count(kEnglishKeys));
    RegisterKeyMap(kEnglish, 15, english.data(), static_cast<int>(english.size()));
    // The ten copies also use layout 15 and take the English record as it stands now; tables
    // registered for English after this loop would not reach them.
    for (int language : {12, 11, 2, 3, 14, 5, 15, 6, 4, 16})
        CopyKeyRecord(kEnglish, 15, language);

    // Czech.
    RegisterComposition(kCzech, 2, L::ACUTE, kCzechAcute, Count(kCzechAcute));
    RegisterComposition(kCzech, 2, L::CIRCUMFLEX, kCzechCircumflex, Count(kCzechCircumflex));
    RegisterComposition(kCzech, 2, L::DIAERESIS, kCzechDiaeresis, Count(kCzechDiaeresis));
    RegisterComposition(kCzech, 2, L::TILDE, kCzechTilde, Count(kCzechTilde));
    // A dead key and its composition meet only through the accent: key 61 and kCzechAcute both go
    // to ACUTE.
    RegisterDeadKey(kCzech, 2, L::ACUTE, 61, {0, 4, 2, 6});
    RegisterDeadKey(kCzech, 2, L::CIRCUMFLEX, 43, {0, 4, 2, 6});
    RegisterDeadKey(kCzech, 2, L::DIAERESIS, 92, {0, 4, 2, 6});
    RegisterDeadKey(kCzech, 2, L::TILDE, 126, {0, 4, 2, 6});
    const std::vector<KeyBoardMap> czech =
        KeyMapOf(kCzechKeys, Count(kCzechKeys), kCzechKeyChanges, Count(kCzechKeyChanges));
    RegisterKeyMap(kCzech, 2, czech.data(), static_cast<int>(czech.size()));
    RegisterKeyTable(kCzech, 2, CAPS_LOCK_TABLE, kCzechCaps, Count(kCzechCaps));

    // Hungarian; Serbian shares its dead keys (on AltGr) and adds a tilde.
    const struct
    {
        int accent;
        uint32_t key;
    } altGrDeadKeys[] = {{L::DIAERESIS, 45}, {L::CIRCUMFLEX, '3'}, {L::ACUTE, '9'},     {L::CARON, '2'},
                         {L::BREVE, '4'},    {L::DEGREE, '5'},     {L::OGONEK, '6'},    {L::DOTABOVE, '8'},
                         {L::DOUBLEACUTE, '0'}, {L::CEDILLA, 61}};
    // Covers the same ten accents as altGrDeadKeys. A new accent needs a row in both lists, or
    // there is a dead key with nothing to compose or a table that no key leads to.
    const struct
    {
        int accent;
        const KeyBoardMap* hungarian;
        int hungarianCount;
        const KeyBoardMap* serbian;
        int serbianCount;
    } compositions[] = {
        {L::DIAERESIS, kHungarianDiaeresis, Count(kHungarianDiaeresis), kSerbianDiaeresis, Count(kSerbianDiaeresis)},
        {L::CIRCUMFLEX, kHungarianCircumflex, Count(kHungarianCircumflex), kSerbianCircumflex,
         Count(kSerbianCircumflex)},
        {L::ACUTE, kHungarianAcute, Count(kHungarianAcute), kSerbianAcute, Count(kSerbianAcute)},
        {L::CARON, kHungarianCaron, Count(kHungarianCaron), kSerbianCaron, Count(kSerbianCaron)},
        {L::BREVE, kHungarianBreve, Count(kHungarianBreve), kSerbianBreve, Count(kSerbianBreve)},
        {L::DEGREE, kHungarianDegree, Count(kHungarianDegree), kSerbianDegree, Count(kSerbianDegree)},
        {L::OGONEK, kHungarianOgonek, Count(kHungarianOgonek), kSerbianOgonek, Count(kSerbianOgonek)},
        {L::DOTABOVE, kHungarianDotAbove, Count(kHungarianDotAbove), kSerbianDotAbove, Count(kSerbianDotAbove)},
        {L::DOUBLEACUTE, kHungarianDoubleAcute, Count(kHungarianDoubleAcute), kSerbianDoubleAcute,
         Count(kSerbianDoubleAcute)},
        {L::CEDILLA, kHungarianCedilla, Count(kHungarianCedilla), kSerbianCedilla, Count(kSerbianCedilla)},
    };
    for (const auto& c : compositions)
        RegisterComposition(kHungarian, 2, c.accent, c.hungarian, c.hungarianCount);
    for (const auto& d : altGrDeadKeys)
        RegisterDeadKey(kHungarian, 2, d.accent, d.key, {8, 12});
    RegisterKeyTable(kHungarian, 2, ALTGR_TABLE, kHungarianAltGr, Count(kHungarianAltGr));
    const std::vector<KeyBoardMap> hungarian =
        KeyMapOf(kHungarianKeys, Count(kHungarianKeys), kHungarianKeyChanges, Count(kHungarianKeyChanges));
    RegisterKeyMap(kHungarian, 2, hungarian.data(), static_cast<int>(hungarian.size()));
    RegisterKeyTable(kHungarian, 2, CAPS_LOCK_TABLE, kHungarianCaps, Count(kHungarianCaps));

    // Polish: AltGr letters on the English keys.
    RegisterKeyTable(kPolish, 2, ALTGR_TABLE, kPolishAltGr, Count(kPolishAltGr));
    RegisterKeyList(kPolish, 2, CAPS_LOCK_LIST, kPolishCapsList, Count(kPolishCapsList));
    RegisterKeyTable(kPolish, 2, ALTGR_SHIFT_TABLE, kPolishAltGrShift, Count(kPolishAltGrShift));
    RegisterKeyMap(kPolish, 2, english.data(), static_cast<int>(english.size()));

    // Serbian.
    for (const auto& c : compositions)
        RegisterComposition(kSerbian, 2, c.accent, c.serbian, c.serbianCount);
    // Kept apart from the shared rows because Hungarian has no tilde table. Its dead key, 96, is
    // registered separately as well, with states 0 and 4 instead of 8 and 12.
    RegisterComposition(kSerbian, 2, L::TILDE, kSerbianTilde, Count(kSerbianTilde));
    for (const auto& d : altGrDeadKeys)
        RegisterDeadKey(kSerbian, 2, d.accent, d.key, {8, 12});
    RegisterDeadKey(kSerbian, 2, L::TILDE, 96, {0, 4});
    RegisterKeyTable(kSerbian, 2, ALTGR_TABLE, kSerbianAltGr, Count(kSerbianAltGr));
    // The Hungarian key list is only the base; the changes make it Serbian, so 91 gives š and not
    // ő.
    const std::vector<KeyBoardMap> serbian =
        KeyMapOf(kHungarianKeys, Count(kHungarianKeys), kSerbianKeyChanges, Count(kSerbianKeyChanges));
    RegisterKeyMap(kSerbian, 2, serbian.data(), static_cast<int>(serbian.size()));
    RegisterKeyTable(kSerbian, 2, CAPS_LOCK_TABLE, kSerbianCaps, Count(kSerbianCaps));

    // Russian.
    const std::vector<KeyBoardMap> russian =
        KeyMapOf(kRussianKeys, Count(kRussianKeys), kRussianKeyChanges, Count(kRussianKeyChanges));
    RegisterKeyMap(kRussian, 5, russian.data(), static_cast<int>(russian.size()));
    // Russian has no AltGr table, Caps Lock list or dead keys, so its record holds just the key
    // map and this table.
    RegisterKeyTable(kRussian, 5, CAPS_LOCK_TABLE, kRussianCaps, Count(kRussianCaps));

    // Turkish.
    RegisterKeyTable(kTurkish, 9, ALTGR_TABLE, kTurkishAltGr, Count(kTurkishAltGr));
    RegisterKeyList(kTurkish, 9, CAPS_LOCK_LIST, kTurkishCapsList, Count(kTurkishCapsList));
    RegisterKeyTable(kTurkish, 9, ALTGR_SHIFT_TABLE, kTurkishAltGrShift, Count(kTurkishAltGrShift));
    const std::vector<KeyBoardMap> turkish = KeyMapOf(kTurkishKeys, Count(kTurkishKeys));
    RegisterKeyMap(kTurkish, 9, turkish.data(), static_cast<int>(turkish.size()));
    // Turkish fills both the Caps Lock table and the Caps Lock list; the other languages
    // registered here fill one of the two.
    RegisterKeyTable(kTurkish, 9, CAPS_LOCK_TABLE, kTurkishCaps, Count(kTurkishCaps));
}
