#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The run-time state bits of a function; they combine freely in one byte.
enum FUNCTION_STATE : unsigned char
{
    FUNC_STATE_OFF = 1,      // the function is off (IsOn is true while this bit is clear)
    FUNC_STATE_DISABLED = 2, // disabled by the function's own state
    FUNC_STATE_CHECKED = 4,
};

// One row of a program's static function table. The program keeps the rows
// (and a separate array of one state byte per row) alive for the life of the
// process. Tables are searched only up to the first row whose id is 0 or
// negative.
struct UStaticFuncItem
{
    int32_t funcId;
    int32_t type;
    int32_t style;
    int32_t destId;
    int32_t msgIn;
    int32_t msgOut;
    int64_t msgLp;
    int32_t msgWp;
    UString caption;
    UString helpInfo;
    bool isFuncItem;
    UString textId;
};

// A function record as the function library hands it out, and the form in
// which dynamic functions are stored. The meaning of type, style, messages
// and destination belongs to the GUI that reads them; the record only keeps
// them.
class ZUF_BASE_EXPORT UFuncItem
{
public:
    UFuncItem();
    // A copy holds texts of its own, never the source's; a text id that is
    // the source's caption text stays one text with the copy's caption.
    UFuncItem(const UFuncItem& other);
    UFuncItem& operator=(const UFuncItem& other);
    // A move hands the source's texts over without copying them; the source
    // is left with the same values.
    UFuncItem(UFuncItem&& other) = default;
    UFuncItem& operator=(UFuncItem&& other) = default;
    virtual ~UFuncItem();

    // Sets every field; an empty text id takes the caption.
    void SetDynFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp, int msgWp,
                        const UString& caption, unsigned char state, const UString& helpInfo, bool isFuncItem,
                        const UString& textId);
    // Sets every field, the text id as given.
    void SetFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp, int msgWp,
                     const UString& caption, unsigned char state, const UString& helpInfo, bool isFuncItem,
                     const UString& textId);
    void InitFuncItem(int funcId, int type, int style, int destId, int msgIn, int msgOut, int64_t msgLp, int msgWp,
                      const UString& caption, unsigned char state, const UString& helpInfo, bool isFuncItem,
                      const UString& textId);
    // Copies a static row, with the given state byte.
    void SetStaticFuncItem(const UStaticFuncItem& row, unsigned char state);

    bool GetIsFuncItem() const { return m_bIsFuncItem; }
    unsigned char GetState() const { return m_State; }
    void SetState(unsigned char state) { m_State = state; }
    int GetDestId() const { return m_DestId; }
    void SetDestId(int id) { m_DestId = id; }
    int GetFuncId() const { return m_FuncId; }
    void SetFuncId(int id) { m_FuncId = id; }
    int GetMsgIn() const { return m_MsgIn; }
    void SetMsgIn(int msg) { m_MsgIn = msg; }
    int GetMsgOut() const { return m_MsgOut; }
    void SetMsgOut(int msg) { m_MsgOut = msg; }
    int GetStyle() const { return m_Style; }
    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    int GetMsgWp() const { return m_MsgWp; }
    void SetMsgWp(int wp) { m_MsgWp = wp; }
    int64_t GetMsgLp() const { return m_MsgLp; }
    void SetMsgLp(int64_t lp) { m_MsgLp = lp; }
    const UString& GetName() const { return m_Caption; }
    void SetCaption(const UString& caption) { m_Caption = caption; }
    const UString& GetHelpInfo() const { return m_HelpInfo; }
    void SetHelpInfo(const UString& help) { m_HelpInfo = help; }
    const UString& GetId() const { return m_TextId; }

    bool IsOn() const { return (m_State & FUNC_STATE_OFF) == 0; }
    bool IsDisabled() const { return (m_State & FUNC_STATE_DISABLED) != 0; }
    bool IsChecked() const { return (m_State & FUNC_STATE_CHECKED) != 0; }

private:
    bool m_bIsFuncItem;
    unsigned char m_State;
    int m_DestId;
    int m_FuncId;
    int m_MsgIn;
    int m_MsgOut;
    int m_Style;
    int m_Type;
    int m_MsgWp;
    int64_t m_MsgLp;
    UString m_Caption;
    UString m_HelpInfo;
    UString m_TextId;
};
