#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <climits>
#include <string>
#include <vector>

class UVarTable;
class UExpressionParserPrivate;

enum EXPRESS_ITEM_TYPE : int32_t
{
    ITEM_VARIABLE = 0,
    ITEM_CONSTANT = 1,
    ITEM_FUNCTION = 2,
    ITEM_OPERATOR = 3, // the operator symbols and both parentheses
    ITEM_SEPARATOR = 4,
    ITEM_EXPRESSION = 5, // the third argument of XIGMA, as one item
    ITEM_NONE = 6,       // before the first item; never stored
};

// One item of a formula: inclusive character offsets into the text. The
// terminator item has both offsets -1 and the operator type.
struct UExpressItem
{
    int16_t nStart;
    int16_t nEnd;
    EXPRESS_ITEM_TYPE eType;
};
static_assert(sizeof(UExpressItem) == 8);

// Cuts a formula into items and checks their order, the parentheses, the
// separators, the functions' parameter counts and, given a variable table,
// the variables. The verdict is one flag; the reasons go to an error list.
class ZUF_BASE_EXPORT UExpressionParser
{
public:
    // The item table holds this many items, the terminator included.
    static constexpr int kMaxItems = 100;
    // Longer texts are refused: item offsets are 16 bits.
    static constexpr int kMaxTextLength = INT16_MAX;

    struct ErrorEntry
    {
        int16_t nPosition;
        char szMessage[51];
    };

    UExpressionParser();
    UExpressionParser(const UExpressionParser&) = delete;
    UExpressionParser& operator=(const UExpressionParser&) = delete;
    virtual ~UExpressionParser();

    // The items and the functions, from a reset state; variables are not checked.
    bool CheckSyntax(const char* strExpr);
    // Items, functions and variables; expects a parser in its constructed state.
    void Parse(const char* strExpr, const UVarTable& table);
    bool IsCorrect() const;
    // The items closed by the terminator; valid while the parser lives.
    const UExpressItem* GetItemTable();
    // The variables of a correct formula (constants left out), in order of
    // first appearance; empty for an incorrect one.
    void GetVarTable(const char* strExpr, std::vector<std::string>& vars);
    // The number of parameters of the call whose name is the item at the
    // index; -1 when the formula is incorrect or the item is no call.
    int16_t GetNumOfFuncParam(int nIndex, const char* strExpr);

    // The recorded failures, at most 50, in the order found.
    int GetErrorCount() const;
    const ErrorEntry& GetError(int i) const;

    // The parameter count of the call named by items[nIndex] (separators of
    // its own level plus one), or -1 when no "(" follows the name.
    static int16_t CountCallParams(const UExpressItem* items, int nCount, const char* strExpr, int nIndex);
    // The item's text cut to 32 characters ("@" for the terminator), in out.
    static const char* ItemText(const char* strExpr, const UExpressItem& item, char (&out)[33]);

private:
    UExpressionParserPrivate* m_pPrivate;
};
