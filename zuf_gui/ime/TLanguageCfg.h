#pragma once

#include "KeyBoardMap.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// The dead keys of one language and layout: which key acts as each
// accent's dead key, under which modifier states (4 Caps Lock + 2 Shift +
// 8 AltGr), and what the accent makes of the key that follows.
struct ZUF_GUI_EXPORT TLanguageCfg
{
    // The accent kinds, in the order of the dead-key entries.
    enum AccentKind : int
    {
        GRAVE = 0,
        TILDE = 1,
        DIAERESIS = 2,
        CIRCUMFLEX = 3,
        ACUTE = 4,
        CARON = 5,
        BREVE = 6,
        DEGREE = 7,
        OGONEK = 8,
        DOTABOVE = 9,
        DOUBLEACUTE = 10,
        CEDILLA = 11,
        AccentKindCount = 12,
    };
    static constexpr int DeadKeyEntries = 16;
    static constexpr int AltGrDeadKeyCount = 8;

    struct DeadKey
    {
        uint32_t key = 0;
        std::vector<uint16_t> states;
    };

    // Entries 12 to 15 are never used.
    DeadKey m_DeadKeys[DeadKeyEntries];
    uint32_t m_AltGrDeadKeys[AltGrDeadKeyCount] = {};
    std::vector<KeyBoardMap> m_Acute;
    std::vector<KeyBoardMap> m_Tilde;
    std::vector<KeyBoardMap> m_Circumflex;
    std::vector<KeyBoardMap> m_Grave;
    std::vector<KeyBoardMap> m_Diaeresis;
    std::vector<KeyBoardMap> m_Caron;
    std::vector<KeyBoardMap> m_Breve;
    std::vector<KeyBoardMap> m_Degree;
    std::vector<KeyBoardMap> m_Ogonek;
    std::vector<KeyBoardMap> m_DotAbove;
    std::vector<KeyBoardMap> m_DoubleAcute;
    std::vector<KeyBoardMap> m_Cedilla;
    int m_nLayout = 0;

    // The dead key of the accent kind under the state code; 0 when the kind
    // has none under that state (and for entries above 11).
    uint32_t GetDeadKey(int kind, uint16_t state) const;
    // The composition table of an accent kind 0 to 11; null for others.
    std::vector<KeyBoardMap>* Composition(int kind);
    const std::vector<KeyBoardMap>* Composition(int kind) const;
};
