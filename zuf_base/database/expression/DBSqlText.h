#pragma once

#include "ZufBaseExport.h"

#include <string>

// Rules for the two kinds of text that condition and clause builders write
// into SQL.
//
// Names (tables, columns, collations, sort keys and the expressions that
// stand in their place) come from code. A name that holds a quote character,
// a statement separator or a comment marker cannot be a legal name, and could
// only change what the statement does; builders refuse it. Every other name,
// an expression such as "CAST(a AS INT)" included, passes unchanged.
//
// Values are written as literals: text between single quotes, every single
// quote inside doubled.

// True for null and for a text without ', ", `, ;, "--" or "/*".
ZUF_BASE_EXPORT bool IsSafeSQLName(const char* name);

// IsSafeSQLName, reporting a refused name through UException::Assert with the
// condition text "IsSafeSQLName(name)" and the name as the comment.
bool CheckSQLName(const char* name, const char* file, int line);

// True for a name that may stand in SQL text unquoted and means only itself:
// an ASCII letter or underscore, then letters, digits or underscores. Names
// that reach a statement from outside code (an upgrade script, a caller's
// list) must pass it.
ZUF_BASE_EXPORT bool IsPlainSQLName(const char* name);

// The name as a quoted SQL identifier: between double quotes, every double
// quote inside doubled. Null gives "\"\"".
std::string SQLQuotedName(const char* name);

// Appends `text` with every single quote doubled (no enclosing quotes).
void AppendSQLEscaped(std::string& out, const char* text);

// `text` as a quoted SQL text literal; when `utf8` is set the escaped text is
// converted from the current code page to UTF-8 first.
std::string SQLTextLiteral(const char* text, bool utf8);

// The number in the fixed-point form of "%f" (six digits after the point),
// independent of the process locale, so that a decimal comma can never split
// a value in two.
std::string SQLFloatText(float value);

// The body of a LIKE pattern made from a typed search text: "!" to "!!", "_"
// to "!_", "%" to "!%", "*" to "%", "?" to "_", "'" to "''", each step
// over the whole text and never over its own output.
std::string TranslateLikePattern(const char* pattern);

// The SQL form of an IN list given as one text (without the parentheses).
// A list of numbers and well-formed quoted texts, separated by commas with
// optional blanks, is returned as it stands. Otherwise it is split at every
// comma and each item (blanks around it kept) becomes a number as it stands
// or a quoted literal: an item enclosed in quotes keeps its body when every
// quote in it is doubled already, else every quote of the body is doubled;
// any other item is taken as the value and has every quote doubled. Null
// gives "".
std::string SafeSQLListText(const char* list);
