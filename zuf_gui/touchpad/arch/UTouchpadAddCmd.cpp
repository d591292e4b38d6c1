#include "UTouchpadAddCmd.h"

UTouchpadAddCmd::~UTouchpadAddCmd() = default;
