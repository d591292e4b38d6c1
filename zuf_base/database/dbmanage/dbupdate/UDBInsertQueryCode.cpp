/*
 * Reports each construction and returns false from Execute without touching the session.
 */
#include "UDBInsertQueryCode.h"

#include "UException.h"

UDBInsertQueryCode::UDBInsertQueryCode() { ZUF_ASSERT(false); }

UDBInsertQueryCode::~UDBInsertQueryCode() = default;

bool UDBInsertQueryCode::Execute(UDBSession*) { return false; }
