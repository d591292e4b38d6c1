#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// One operator of the formula language.
struct COprandDesc
{
    int16_t nPrecedence;
    int16_t nNumOprands;
    char szSymbol[7];
};

enum PRECE_RELATION : int32_t
{
    PRECE_GT = 0,    // push the new operator
    PRECE_LT = 1,    // reduce the top first
    PRECE_EQ = 2,    // remove the top and stop: a parenthesis or end marker pair
    PRECE_ERROR = 3,
};

// The operator table and what the evaluation does with it.
class ZUF_BASE_EXPORT COprandHandler
{
public:
    enum : int16_t
    {
        OP_END = 0,
        OP_ADD = 1,
        OP_SUB = 2,
        OP_MUL = 3,
        OP_DIV = 4,
        OP_PERCENT = 5,
        OP_MOD = 6,
        OP_POW = 7,
        OP_PLUS = 8,
        OP_NEG = 9,
        OP_OPEN = 10,
        OP_CLOSE = 11,
        OP_COUNT = 12,
    };

    static const COprandDesc m_arrOprandSet[OP_COUNT];

    virtual ~COprandHandler() = default;

    static const COprandDesc& GetOprandDesc(int index);
    // The first record with exactly this symbol and, unless num_oprands is
    // -1, this number of operands; -1 when none.
    static int FindInSet(const char* symbol, int num_oprands);
    static PRECE_RELATION CompPrecedence(int new_index, int top_index);
    // operands[0] is the right (or only) operand, operands[1] the left one.
    static float CalcExp(const COprandDesc& desc, const float* operands);
    static bool IsSimpleOprand(char c);
};
