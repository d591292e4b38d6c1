#include "UTouchpadCommitCmd.h"

UTouchpadCommitCmd::~UTouchpadCommitCmd() = default;
