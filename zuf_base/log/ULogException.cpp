/*
 * Creating or destroying a component neither registers nor unregisters it here.
 */
#include "ULogException.h"

ULogException::ULogException() = default;

ULogException::~ULogException() = default;
