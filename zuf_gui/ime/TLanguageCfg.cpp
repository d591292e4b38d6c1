/*
 * Tells, by accent kind, which key is the dead key under a modifier state and which table holds
 * the accent's compositions.
 */
#include "TLanguageCfg.h"

#include <algorithm>

uint32_t TLanguageCfg::GetDeadKey(int kind, uint16_t state) const
{
    if (kind < 0 || kind >= AccentKindCount)
        return 0;
    const DeadKey& entry = m_DeadKeys[kind];
    // The state must equal a listed one exactly: with only 2 (Shift) listed, Shift plus Caps Lock,
    // 6, gives 0.
    return std::find(entry.states.begin(), entry.states.end(), state) != entry.states.end() ? entry.key : 0;
}

const std::vector<KeyBoardMap>* TLanguageCfg::Composition(int kind) const
{
    // The cast only reaches the switch below, which takes a member's address and writes nothing.
    return const_cast<TLanguageCfg*>(this)->Composition(kind);
}

std::vector<KeyBoardMap>* TLanguageCfg::Composition(int kind)
{
    switch (kind)
    {
    case GRAVE: return &m_Grave;
    case TILDE: return &m_Tilde;
    case DIAERESIS: return &m_Diaeresis;
    case CIRCUMFLEX: return &m_Circumflex;
    case ACUTE: return &m_Acute;
    case CARON: return &m_Caron;
    case BREVE: return &m_Breve;
    case DEGREE: return &m_Degree;
    case OGONEK: return &m_Ogonek;
    case DOTABOVE: return &m_DotAbove;
    case DOUBLEACUTE: return &m_DoubleAcute;
    case CEDILLA: return &m_Cedilla;
    default: return nullptr;
    }
}
