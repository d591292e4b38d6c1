/*
 * Splits a formula into a table of typed items that point back into its text, and logs what is
 * wrong with it. BuildItems scans the text once and passes each item to AddItem, which checks it
 * against its predecessor and tracks brackets; CheckEnd then looks at the table as a whole.
 * CheckFunctions compares argument counts with the function registry and marks the expression of a
 * sum, and Parse also looks the variables up. Items hold positions, not characters, so the text
 * must outlive the use of the table.
 */
#include "UExpressionParser.h"

#include "COprandHandler.h"
#include "UBuiltinFunctions.h"
#include "UException.h"
#include "UFunctionManager.h"
#include "UStack.h"
#include "UVarTable.h"

#include <cstring>

namespace
{
constexpr int kMaxErrors = 50;

const char kOrderError[] = "Expression Error!";
const char kPlaceError[] = "Expression error!";
const char kNoOpen[] = "No matched (";
const char kNoClose[] = "No matched )";
const char kSeparatorError[] = "Separator Error";
const char kDotError[] = "more dot in a constant!";
const char kFunctionError[] = "Function Error!";
const char kParamError[] = "Parameters Error!";
const char kVariableError[] = "Variable Error!";
const char kNoValueError[] = "Variable hasn't Value !";
const char kTooLongError[] = "Expression too long!";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsOperatorChar(char c)
{
    return COprandHandler::IsSimpleOprand(c);
}

bool IsSingle(const char* expr, const UExpressItem& item, char c)
{
    return item.eType == ITEM_OPERATOR && item.nStart >= 0 && item.nStart == item.nEnd && expr[item.nStart] == c;
}
} // namespace

class UExpressionParserPrivate
{
public:
    explicit UExpressionParserPrivate(UExpressionParser* owner) : m_pOwner(owner) {}

    void Reset()
    {
        m_bCorrect = true;
        m_nItems = 0;
        m_nErrors = 0;
        m_Brackets.RemoveAll();
        m_bOverflow = false;
    }

    void FillErrLog(int position, const char* message)
    {
        // Cleared before the cap is tested, so an error beyond the log's 50 entries still refuses
        // the formula.
        m_bCorrect = false;
        if (m_nErrors >= kMaxErrors)
            return;
        ErrorEntry& e = m_Errors[m_nErrors++];
        e.nPosition = static_cast<int16_t>(position);
        std::strncpy(e.szMessage, message, sizeof(e.szMessage) - 1);
        e.szMessage[sizeof(e.szMessage) - 1] = '\0';
    }

    bool IsOp(const UExpressItem& item, char c) const { return IsSingle(m_pExpr, item, c); }

    void BuildItems(const char* expr);
    void AddItem(int start, int end, EXPRESS_ITEM_TYPE type);
    void CheckOrder(const UExpressItem& item);
    void CheckEnd();
    void CheckFunctions();
    int CheckCall(int index);
    void CheckVariables(const UVarTable& table);

    using ErrorEntry = UExpressionParser::ErrorEntry;

    UExpressionParser* m_pOwner;
    const char* m_pExpr = "";
    bool m_bCorrect = true;
    UExpressItem m_Items[UExpressionParser::kMaxItems] = {};
    int m_nItems = 0;
    ErrorEntry m_Errors[kMaxErrors] = {};
    int m_nErrors = 0;
    // Text positions of the "(" still open, so that an unclosed one can be reported where it
    // stands.
    UStack<int32_t> m_Brackets{50, 5};
    // The previous item, also when the table had no room for it.
    UExpressItem m_Prev{-1, -1, ITEM_NONE};
    bool m_bOverflow = false;
};

void UExpressionParserPrivate::AddItem(int start, int end, EXPRESS_ITEM_TYPE type)
{
    const UExpressItem item{static_cast<int16_t>(start), static_cast<int16_t>(end), type};
    // The order check reads m_Prev, so it must run before m_Prev moves on to this item. Brackets
    // and m_Prev are kept up to date even when the table is full.
    CheckOrder(item);
    if (type == ITEM_OPERATOR && start == end)
    {
        if (m_pExpr[start] == '(')
            m_Brackets.Push(start);
        else if (m_pExpr[start] == ')' && !m_Brackets.Pop())
            FillErrLog(start, kNoOpen);
    }
    m_Prev = item;
    // One slot stays free for the terminator. A formula with more items is
    // refused rather than cut short.
    if (m_nItems >= UExpressionParser::kMaxItems - 1)
    {
        if (!m_bOverflow)
            FillErrLog(start, kTooLongError);
        m_bOverflow = true;
        return;
    }
    m_Items[m_nItems++] = item;
}

// Refuses neighbours that cannot stand side by side, looking only at m_Prev and the new item. What
// needs a wider view, such as a separator outside a call, is left to CheckEnd.
void UExpressionParserPrivate::CheckOrder(const UExpressItem& item)
{
    const bool isOp = item.eType == ITEM_OPERATOR;
    const bool isOperand = item.eType == ITEM_VARIABLE || item.eType == ITEM_CONSTANT || item.eType == ITEM_FUNCTION;
    const bool isOpen = IsOp(item, '(');
    const bool isSign = IsOp(item, '+') || IsOp(item, '-');
    const char* message = nullptr;
    switch (m_Prev.eType)
    {
    case ITEM_NONE:
        // A separator passes here as the first item; CheckEnd refuses it because no call encloses
        // it.
        if (isOp && !isOpen && !isSign)
            message = kPlaceError;
        break;
    case ITEM_VARIABLE:
    case ITEM_CONSTANT:
        // There is no implied multiplication: 2x is split into the constant 2 and the name x and
        // refused here.
        if (isOpen || isOperand)
            message = kOrderError;
        break;
    case ITEM_FUNCTION:
        if (isOp && !isOpen)
            message = kPlaceError;
        else if (!isOp)
            message = kOrderError;
        break;
    case ITEM_OPERATOR:
        // After an operator other than ")" an operand or "(" must follow, and a sign only after
        // "(": 2*-3 is refused, 2*(-3) accepted. This also refuses "()", so a call has at least
        // one argument.
        if (IsOp(m_Prev, ')'))
        {
            if (isOpen || isOperand)
                message = kOrderError;
        }
        else if (!(isOperand || isOpen || (isSign && IsOp(m_Prev, '('))))
            message = kOrderError;
        break;
    case ITEM_SEPARATOR:
        // A sign may open an argument, as in MAX(1,-2), but MAX(1,) is refused because ")" counts
        // as an operator.
        if (item.eType == ITEM_SEPARATOR)
            message = kOrderError;
        else if (isOp && !isOpen && !isSign)
            message = kPlaceError;
        break;
    default:
        break;
    }
    if (message != nullptr)
        FillErrLog(item.nStart, message);
}

void UExpressionParserPrivate::BuildItems(const char* expr)
{
    m_pExpr = expr;
    m_Prev = UExpressItem{-1, -1, ITEM_NONE};
    const size_t len = std::strlen(expr);
    // Positions are stored as int16_t, so the length is limited before the first item is made.
    if (len > static_cast<size_t>(UExpressionParser::kMaxTextLength))
    {
        FillErrLog(0, kTooLongError);
        return;
    }
    int pos = 0;
    while (expr[pos] != '\0')
    {
        const char c = expr[pos];
        if (c == ' ')
        {
            ++pos;
            continue;
        }
        if (c == '.' || IsDigit(c))
        {
            const int start = pos;
            bool dot = false, exponent = false;
            // An exponent needs a digit before the e and a sign or digit after it. 1.5e-3 is one
            // item; in 1.e5 the e follows the dot, so the constant ends as "1." and e5 becomes a
            // name.
            for (;;)
            {
                const char ch = expr[pos];
                if (IsDigit(ch))
                    ++pos;
                else if (ch == '.')
                {
                    // A surplus dot is logged but still consumed, so 1.2.3 stays one item, with
                    // its error at the constant's start.
                    if (dot || exponent)
                        FillErrLog(start, kDotError);
                    dot = true;
                    ++pos;
                }
                else if ((ch == 'e' || ch == 'E') && !exponent && pos > start && IsDigit(expr[pos - 1]) &&
                         (expr[pos + 1] == '+' || expr[pos + 1] == '-' || IsDigit(expr[pos + 1])))
                {
                    exponent = true;
                    pos += 2;
                }
                else
                    break;
            }
            AddItem(start, pos - 1, ITEM_CONSTANT);
            continue;
        }
        const int start = pos;
        // A name cannot start with a digit but may contain digits, so x1 is one item. It also ends
        // at a dot, which then opens a constant in the next round.
        while (expr[pos] != '\0' && expr[pos] != ' ' && expr[pos] != ',' && expr[pos] != '.' &&
               !IsOperatorChar(expr[pos]))
            ++pos;
        if (pos > start)
        {
            char text[33];
            UExpressionParser::ItemText(expr, UExpressItem{static_cast<int16_t>(start), static_cast<int16_t>(pos - 1), ITEM_VARIABLE},
                                        text);
            EXPRESS_ITEM_TYPE type = ITEM_VARIABLE;
            // The function registry is asked first, so a word known to both sets is a function. A
            // word known to neither is taken as a variable, and CheckVariables later finds out
            // whether it exists.
            if (UFunctionManager::GetFuncMng()->IsRegisteredFunction(text))
                type = ITEM_FUNCTION;
            else if (COprandHandler::FindInSet(text, -1) >= 0)
                type = ITEM_OPERATOR;
            AddItem(start, pos - 1, type);
        }
        const char end = expr[pos];
        if (end != '\0' && IsOperatorChar(end))
        {
            AddItem(pos, pos, ITEM_OPERATOR);
            ++pos;
        }
        else if (end == ',')
        {
            AddItem(pos, pos, ITEM_SEPARATOR);
            ++pos;
        }
        else if (end == ' ')
            ++pos;
    }
    CheckEnd();
}

void UExpressionParserPrivate::CheckEnd()
{
    int32_t open = 0;
    while (m_Brackets.Pop(open))
        FillErrLog(open, kNoClose);
    if (m_nItems == 0)
        return;
    const UExpressItem& last = m_Items[m_nItems - 1];
    if (!(last.eType == ITEM_VARIABLE || last.eType == ITEM_CONSTANT || IsOp(last, ')')))
        FillErrLog(last.nStart, kPlaceError);
    for (int i = 0; i < m_nItems; ++i)
    {
        if (m_Items[i].eType != ITEM_SEPARATOR)
            continue;
        // Walks left to the "(" that encloses the separator, with depth skipping bracket pairs
        // closed on the way. In MAX((1+2),3) the walk passes (1+2) and stops at item 1, right
        // after the function name.
        int depth = 0, k = i - 1;
        for (; k >= 0; --k)
        {
            if (IsOp(m_Items[k], ')'))
                ++depth;
            else if (IsOp(m_Items[k], '('))
            {
                if (depth == 0)
                    break;
                --depth;
            }
        }
        // k is -1 when no bracket encloses the separator and 0 when nothing precedes that bracket,
        // as in (1,2). The first such error ends the search.
        if (k <= 0 || m_Items[k - 1].eType != ITEM_FUNCTION)
        {
            FillErrLog(m_Items[i].nStart, kSeparatorError);
            break;
        }
    }
}

// Checks the call whose name is item index and the calls nested in it;
// returns the index of the item after the call.
int UExpressionParserPrivate::CheckCall(int index)
{
    // A function name at the very end has already been refused by CheckEnd.
    if (index + 1 >= m_nItems)
        return index + 1;
    if (!IsOp(m_Items[index + 1], '('))
    {
        FillErrLog(m_Items[index + 1].nStart, kFunctionError);
        return index + 1;
    }
    int depth = 0, separators = 0, thirdStart = -1;
    int j = index + 2;
    while (j < m_nItems)
    {
        const UExpressItem& item = m_Items[j];
        if (item.eType == ITEM_FUNCTION)
        {
            // The nested call is checked and stepped over as a whole, so its separators do not
            // count for this one. This must precede the marking below, which can overwrite the
            // nested name's item type.
            j = CheckCall(j);
            continue;
        }
        if (IsOp(item, '('))
            ++depth;
        else if (IsOp(item, ')'))
        {
            if (depth == 0)
                break;
            --depth;
        }
        else if (item.eType == ITEM_SEPARATOR && depth == 0 && ++separators == 2)
            thirdStart = j + 1;
        ++j;
    }
    if (j >= m_nItems)
        return m_nItems; // an unclosed call was refused with its "("

    char name[33];
    UExpressionParser::ItemText(m_pExpr, m_Items[index], name);
    UFunctionManager* mng = UFunctionManager::GetFuncMng();
    // One more than the separators: MAX(1, 2, 3) has 2 of them and gives n = 3.
    const int16_t n = static_cast<int16_t>(separators + 1);
    // Set before it is read back, so that a variadic function takes on n and the comparison
    // catches a fixed count that differs. MAX(1) is refused by its minimum of 2, while AVG(1) is
    // accepted.
    mng->UpdateNumOfFuncParam(name, n);
    if (mng->GetNumOfFuncParams(name) != n || n < mng->GetMinimalNumOfParam(name))
        FillErrLog(m_Items[j].nStart, kParamError);

    const int16_t fn = mng->GetFunctionIndex(name);
    // The first item of a sum's third argument is stretched over the whole argument. In
    // XIGMA(1,3,a*2) item 6 comes to cover a*2 while items 7 and 8 stay in the table, so later
    // walks must step over them. If thirdStart equals j the argument is empty and nothing is
    // marked.
    if (thirdStart >= 0 && thirdStart < j && dynamic_cast<Fxigma*>(mng->GetFunctionDef(fn)) != nullptr)
    {
        m_Items[thirdStart].eType = ITEM_EXPRESSION;
        m_Items[thirdStart].nEnd = m_Items[j - 1].nEnd;
    }
    return j + 1;
}

void UExpressionParserPrivate::CheckFunctions()
{
    int i = 0;
    // CheckCall returns the index after the whole call, nested ones included, so a call is not
    // checked twice.
    while (i < m_nItems)
        i = m_Items[i].eType == ITEM_FUNCTION ? CheckCall(i) : i + 1;
}

void UExpressionParserPrivate::CheckVariables(const UVarTable& table)
{
    char text[33];
    for (int i = 0; i < m_nItems; ++i)
    {
        if (m_Items[i].eType != ITEM_VARIABLE)
            continue;
        UExpressionParser::ItemText(m_pExpr, m_Items[i], text);
        // An unknown name and a known one without a value get different messages, and the continue
        // keeps it to one per item.
        if (!table.CheckVar(text))
        {
            FillErrLog(m_Items[i].nStart, kVariableError);
            continue;
        }
        ValueItem value;
        const bool b_checked = table.GetVarValue(text, value);
        ZUF_ASSERT(b_checked);
        if (value.type == VALUE_UNSET)
            FillErrLog(m_Items[i].nStart, kNoValueError);
    }
}

UExpressionParser::UExpressionParser() : m_pPrivate(new UExpressionParserPrivate(this)) {}

UExpressionParser::~UExpressionParser()
{
    delete m_pPrivate;
}

bool UExpressionParser::CheckSyntax(const char* strExpr)
{
    m_pPrivate->Reset();
    ZUF_ASSERT(strExpr);
    if (strExpr == nullptr)
        return m_pPrivate->m_bCorrect;
    m_pPrivate->BuildItems(strExpr);
    // Calls are examined only when the items are in good order, whereas Parse goes on after an
    // error.
    if (m_pPrivate->m_bCorrect)
        m_pPrivate->CheckFunctions();
    return m_pPrivate->m_bCorrect;
}

void UExpressionParser::Parse(const char* strExpr, const UVarTable& table)
{
    ZUF_ASSERT(strExpr);
    if (strExpr == nullptr)
        return;
    // The later checks run even if an earlier one failed, so the log can hold errors of each kind.
    // They must therefore cope with a badly ordered or unclosed item list.
    m_pPrivate->BuildItems(strExpr);
    m_pPrivate->CheckFunctions();
    m_pPrivate->CheckVariables(table);
}

bool UExpressionParser::IsCorrect() const
{
    return m_pPrivate->m_bCorrect;
}

const UExpressItem* UExpressionParser::GetItemTable()
{
    // AddItem keeps one slot free for this terminator. Its start of -1 ends a walk over the table,
    // ItemText turns it into "@", and its type sends it through the evaluator's operator handling.
    m_pPrivate->m_Items[m_pPrivate->m_nItems] = UExpressItem{-1, -1, ITEM_OPERATOR};
    return m_pPrivate->m_Items;
}

void UExpressionParser::GetVarTable(const char* strExpr, std::vector<std::string>& vars)
{
    // Emptied first, so a refused formula yields no names.
    vars.clear();
    if (!CheckSyntax(strExpr))
        return;
    const UExpressItem* p_item_table = GetItemTable();
    ZUF_ASSERT(p_item_table);
    char text[33];
    for (int i = 0; i < m_pPrivate->m_nItems; ++i)
    {
        if (p_item_table[i].eType != ITEM_VARIABLE)
            continue;
        ItemText(strExpr, p_item_table[i], text);
        if (UVarTable::IsRegisteredConst(text))
            continue;
        bool seen = false;
        for (const std::string& v : vars)
            seen = seen || v == text;
        if (!seen)
            vars.emplace_back(text);
    }
}

int16_t UExpressionParser::GetNumOfFuncParam(int nIndex, const char* strExpr)
{
    // nIndex counts items, not characters, and is tested only after CheckSyntax has rebuilt the
    // table it refers to.
    if (!CheckSyntax(strExpr) || nIndex < 0 || nIndex >= m_pPrivate->m_nItems)
        return -1;
    return CountCallParams(m_pPrivate->m_Items, m_pPrivate->m_nItems, strExpr, nIndex);
}

int UExpressionParser::GetErrorCount() const
{
    return m_pPrivate->m_nErrors;
}

const UExpressionParser::ErrorEntry& UExpressionParser::GetError(int i) const
{
    // Static, because a reference to it is returned for an index outside the log.
    static const ErrorEntry s_none{-1, ""};
    return i >= 0 && i < m_pPrivate->m_nErrors ? m_pPrivate->m_Errors[i] : s_none;
}

// Counts separators at the call's own bracket level: in MAX(1, MIN(2, 3)) the inner one lies at
// depth 1, which leaves 1 and gives 2. A marked argument is skipped as a whole because its first
// item has lost its type: were that a "(", its ")" would lower depth with nothing to match.
int16_t UExpressionParser::CountCallParams(const UExpressItem* items, int nCount, const char* strExpr, int nIndex)
{
    if (nIndex < 0 || nIndex + 1 >= nCount || !IsSingle(strExpr, items[nIndex + 1], '('))
        return -1;
    int depth = 0, separators = 0;
    for (int j = nIndex + 2; j < nCount; ++j)
    {
        const UExpressItem& item = items[j];
        if (IsSingle(strExpr, item, '('))
            ++depth;
        else if (IsSingle(strExpr, item, ')'))
        {
            if (depth == 0)
                break;
            --depth;
        }
        else if (item.eType == ITEM_SEPARATOR && depth == 0)
            ++separators;
        else if (item.eType == ITEM_EXPRESSION)
        {
            // The items of a marked argument stay in the table: step over them.
            while (j + 1 < nCount && items[j + 1].nStart >= 0 && items[j + 1].nStart <= item.nEnd)
                ++j;
        }
    }
    return static_cast<int16_t>(separators + 1);
}

// Copies at most 32 characters and a terminating zero, so longer names that differ only after the
// 32nd character look the same to the callers.
const char* UExpressionParser::ItemText(const char* strExpr, const UExpressItem& item, char (&out)[33])
{
    if (item.nStart < 0 || strExpr == nullptr)
    {
        std::strcpy(out, "@");
        return out;
    }
    // nEnd is the index of the last character, hence the + 1: start 4 and end 6 give 3.
    int n = item.nEnd - item.nStart + 1;
    if (n > 32)
        n = 32;
    if (n < 0)
        n = 0;
    std::memcpy(out, strExpr + item.nStart, static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}
