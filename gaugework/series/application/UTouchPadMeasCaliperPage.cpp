/*
 * Builds the caliper page, with a narrower box when the method panel is wanted.
 */
#include "UTouchPadMeasCaliperPage.h"

UTouchPadMeasCaliperPage::UTouchPadMeasCaliperPage() = default;

UTouchPadMeasCaliperPage::~UTouchPadMeasCaliperPage() = default;

void UTouchPadMeasCaliperPage::Construct() { Build(100, IsMethodPanelWanted() ? 1330 : 1600, 790, false, true, 1235); }
