#pragma once

// The input-method engines' method ids, as the manager and the language
// states use them.
struct UImeMethod
{
    enum : int
    {
        IME_DUMB = 0,
        IME_PINYIN = 1,
        IME_WUBI = 2,
        IME_ENGLISH = 3,
        IME_RUSSIAN = 4,
        // 5 to 19: one European language each.
        IME_FRENCH = 5,
        IME_GERMAN = 6,
        IME_SPANISH = 7,
        IME_ITALIAN = 8,
        IME_PORTUGUESE = 9,
        IME_CZECH = 10,
        IME_TURKISH = 11,
        IME_POLISH = 12,
        IME_FINNISH = 13,
        IME_DANISH = 14,
        IME_NORWEGIAN = 15,
        IME_SWEDISH = 16,
        IME_ICELANDIC = 17,
        IME_HUNGARIAN = 18,
        IME_SERBIAN = 19,
        // English over the Western European layout.
        IME_WESTERN_ENGLISH = 21,
        // What a method query answers when no engine is active.
        IME_NONE = 22,
    };
};
