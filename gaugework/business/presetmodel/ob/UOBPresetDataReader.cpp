/*
 * Gives the reader's destructor its one out-of-line definition, with default behaviour.
 */
#include "UOBPresetDataReader.h"

UOBPresetDataReader::~UOBPresetDataReader() = default;
