#include "UFuncItem.h"

#include <cstring>

namespace
{
// A copy of a text in a body of its own, so that a record handed out never
// shares its texts with the library's stored record.
UString OwnCopy(const UString& text)
{
    return text.IsEmpty() ? UString() : UString(text.CStr());
}

// Whether two texts are one body (a record whose text id was given as its
// caption): a copy then makes one text of its own for both.
bool SameText(const UString& a, const UString& b)
{
    return a.CStr() == b.CStr();
}

// Assignment's form of OwnCopy: a destination that already holds the same
// text in a body other than the source's keeps it, so that re-storing an
// unchanged record (a menu registering its entries anew) allocates nothing.
void AssignOwnCopy(UString& target, const UString& text)
{
    // Bodies apart and lengths alike: equal when their bytes are.
    if (target.CStr() != text.CStr() && target.Length() == text.Length() &&
        std::memcmp(target.CStr(), text.CStr(), static_cast<size_t>(text.Length())) == 0)
        return;
    target = OwnCopy(text);
}
} // namespace

UFuncItem::UFuncItem()
    : m_bIsFuncItem(false), m_State(0), m_DestId(0), m_FuncId(0), m_MsgIn(0), m_MsgOut(0), m_Style(0), m_Type(0),
      m_MsgWp(0), m_MsgLp(0)
{
}

UFuncItem::UFuncItem(const UFuncItem& other)
    : m_bIsFuncItem(other.m_bIsFuncItem), m_State(other.m_State), m_DestId(other.m_DestId), m_FuncId(other.m_FuncId),
      m_MsgIn(other.m_MsgIn), m_MsgOut(other.m_MsgOut), m_Style(other.m_Style), m_Type(other.m_Type),
      m_MsgWp(other.m_MsgWp), m_MsgLp(other.m_MsgLp), m_Caption(OwnCopy(other.m_Caption)),
      m_HelpInfo(OwnCopy(other.m_HelpInfo)),
      m_TextId(SameText(other.m_TextId, other.m_Caption) ? m_Caption : OwnCopy(other.m_TextId))
{
}

UFuncItem& UFuncItem::operator=(const UFuncItem& other)
{
    if (this == &other)
        return *this;
    m_bIsFuncItem = other.m_bIsFuncItem;
    m_State = other.m_State;
    m_DestId = other.m_DestId;
    m_FuncId = other.m_FuncId;
    m_MsgIn = other.m_MsgIn;
    m_MsgOut = other.m_MsgOut;
    m_Style = other.m_Style;
    m_Type = other.m_Type;
    m_MsgWp = other.m_MsgWp;
    m_MsgLp = other.m_MsgLp;
    AssignOwnCopy(m_Caption, other.m_Caption);
    AssignOwnCopy(m_HelpInfo, other.m_HelpInfo);
    if (SameText(other.m_TextId, other.m_Caption))
        m_TextId = m_Caption;
    else
        AssignOwnCopy(m_TextId, other.m_TextId);
    return *this;
}

UFuncItem::~UFuncItem() = default;

void UFuncItem::SetDynFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp,
                               int msgWp, const UString& caption, unsigned char state, const UString& helpInfo,
                               bool isFuncItem, const UString& textId)
{
    SetFuncItem(funcId, type, style, destId, msgIn, msgOut, msgLp, msgWp, caption, state, helpInfo, isFuncItem,
                textId.IsEmpty() ? caption : textId);
}

void UFuncItem::SetFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp,
                            int msgWp, const UString& caption, unsigned char state, const UString& helpInfo,
                            bool isFuncItem, const UString& textId)
{
    m_FuncId = funcId;
    m_Type = type;
    m_Style = style;
    m_DestId = destId;
    m_MsgIn = msgIn;
    m_MsgOut = msgOut;
    m_MsgLp = msgLp;
    m_MsgWp = msgWp;
    // The texts are taken as the caller's strings are (copy on write): the
    // record sees none of the caller's later changes, and every copy of the
    // record still makes texts of its own.
    m_Caption = caption;
    m_State = state;
    m_HelpInfo = helpInfo;
    m_bIsFuncItem = isFuncItem;
    m_TextId = textId;
}

void UFuncItem::InitFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp,
                             int msgWp, const UString& caption, unsigned char state, const UString& helpInfo,
                             bool isFuncItem, const UString& textId)
{
    SetFuncItem(funcId, type, style, destId, msgIn, msgOut, msgLp, msgWp, caption, state, helpInfo, isFuncItem,
                textId);
}

void UFuncItem::SetStaticFuncItem(const UStaticFuncItem& row, unsigned char state)
{
    SetFuncItem(row.funcId, row.type, row.style, row.destId, row.msgIn, row.msgOut, row.msgLp, row.msgWp,
                row.caption, state, row.helpInfo, row.isFuncItem, row.textId);
}
