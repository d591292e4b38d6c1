/*
 * Defines the control interface's destructor out of line, anchoring its vtable here.
 */
#include "IDcmTransactionCtrl.h"

IDcmTransactionCtrl::~IDcmTransactionCtrl() = default;
