/*
 * Gives the abstract file class its out-of-line destructor.
 */
#include "IDcmFile.h"

#include "IDcmPALFactory.h"

// Releases m_spFactory, which may destroy a replaced factory.
IDcmFile::~IDcmFile() = default;
