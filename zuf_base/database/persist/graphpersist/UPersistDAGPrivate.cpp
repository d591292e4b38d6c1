/*
 * Starts a graph's state empty and deletes its accessor, but no nodes.
 */
#include "UPersistDAGPrivate.h"

#include "UDAGDataAccessor.h"

UPersistDAGPrivate::UPersistDAGPrivate()
    : m_bRootLoaded(false), m_bRootChanged(false), m_pInsertStmtID(nullptr), m_pAccessor(nullptr)
{
}

UPersistDAGPrivate::~UPersistDAGPrivate() { delete m_pAccessor; }
