#include "ParaNodeWords.h"

const char* const str_STRING = "string";
const char* const str_SHORT = "short";
const char* const str_INT = "int";
const char* const str_FLOAT = "float";
const char* const str_DOUBLE = "double";
const char* const str_BOOL = "bool";
const char* const str_BYTE = "byte";
const char* const str_TRUE = "true";
const char* const str_FALSE = "false";
const char* const str_NAME = "name";
const char* const str_TYPE = "type";
const char* const str_VALUE = "value";
const char* const str_NODE_FORMATE = "format";
const char* const str_BIN_FORMATE = "bin";
const char* const str_OFFSET = "offset";
const char* const str_LENGTH = "length";
