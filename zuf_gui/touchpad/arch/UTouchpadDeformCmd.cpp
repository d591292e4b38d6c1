#include "UTouchpadDeformCmd.h"

UTouchpadDeformCmd::~UTouchpadDeformCmd() = default;
