#pragma once

#include "ZufBaseExport.h"

// The type words of parameter-tree leaves, the value texts of truth values,
// and the words the application XML file handler writes for a tree.
extern ZUF_BASE_EXPORT const char* const str_STRING;
extern ZUF_BASE_EXPORT const char* const str_SHORT;
extern ZUF_BASE_EXPORT const char* const str_INT;
extern ZUF_BASE_EXPORT const char* const str_FLOAT;
extern ZUF_BASE_EXPORT const char* const str_DOUBLE;
extern ZUF_BASE_EXPORT const char* const str_BOOL;
extern ZUF_BASE_EXPORT const char* const str_BYTE;
extern ZUF_BASE_EXPORT const char* const str_TRUE;
extern ZUF_BASE_EXPORT const char* const str_FALSE;
extern ZUF_BASE_EXPORT const char* const str_NAME;
extern ZUF_BASE_EXPORT const char* const str_TYPE;
extern ZUF_BASE_EXPORT const char* const str_VALUE;
extern ZUF_BASE_EXPORT const char* const str_NODE_FORMATE;
extern ZUF_BASE_EXPORT const char* const str_BIN_FORMATE;
extern ZUF_BASE_EXPORT const char* const str_OFFSET;
extern ZUF_BASE_EXPORT const char* const str_LENGTH;
