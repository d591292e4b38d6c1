/*
 * The destructor, defined out of line, gives the interface's vtable one home.
 */
#include "ULogDBSaveHelperBace.h"

ULogDBSaveHelperBace::~ULogDBSaveHelperBace() = default;
