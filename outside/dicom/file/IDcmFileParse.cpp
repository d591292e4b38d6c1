/*
 * Defines the virtual destructor that lets owners delete parsers through this interface.
 */
#include "IDcmFileParse.h"

IDcmFileParse::~IDcmFileParse() = default;
