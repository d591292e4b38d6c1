#include "UTouchpadDelCmd.h"

UTouchpadDelCmd::~UTouchpadDelCmd() = default;
