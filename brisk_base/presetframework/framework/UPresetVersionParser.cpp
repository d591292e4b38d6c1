/*
 * Anchors the virtual destructor, so readers can be deleted through the interface.
 */
#include "UPresetVersionParser.h"

UPresetVersionParser::~UPresetVersionParser() = default;
