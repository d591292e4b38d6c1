/*
 * Anchors the virtual destructor through which derived commands are deleted by base pointer.
 */
#include "URulerCmd.h"

URulerCmd::~URulerCmd() = default;
