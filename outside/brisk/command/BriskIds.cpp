/*
 * Defines the handler's GUID; the included extern declaration gives the const external linkage.
 */
#include "BriskIds.h"

const UGUID Id_BackEndSystem("6B1E0D52-3C47-4F0A-9E21-7D5B2A4C8F13");
