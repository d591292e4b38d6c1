/*
 * Ties the archive's read scope to an object's lifetime, early returns included.
 */
#include "UArchiveReadScope.h"

#include "UPatientArchives.h"

UArchiveReadScope::UArchiveReadScope(UPatientArchives& archive) : m_Archive(archive)
{
    m_Archive.BeginReadScope();
}

UArchiveReadScope::~UArchiveReadScope()
{
    m_Archive.EndReadScope();
}
