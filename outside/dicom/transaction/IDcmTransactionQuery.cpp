/*
 * Defines the query interface's destructor out of line, anchoring its vtable here.
 */
#include "IDcmTransactionQuery.h"

IDcmTransactionQuery::~IDcmTransactionQuery() = default;
