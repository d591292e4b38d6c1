/*
 * Defines the virtual destructor out of line, apart from the header.
 */
#include "UAppImgChangeHandler.h"

UAppImgChangeHandler::~UAppImgChangeHandler() = default;
