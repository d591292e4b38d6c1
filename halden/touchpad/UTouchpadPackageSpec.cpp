/*
 * Holds the package description's destructor; the rest is in the header.
 */
#include "UTouchpadPackageSpec.h"

UTouchpadPackageSpec::~UTouchpadPackageSpec() = default;
