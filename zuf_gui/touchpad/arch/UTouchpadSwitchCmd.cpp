#include "UTouchpadSwitchCmd.h"

UTouchpadSwitchCmd::~UTouchpadSwitchCmd() = default;
