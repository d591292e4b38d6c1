// The Qt application of the measuring tests, on a private X server. The
// framework application a test starts and ends leaves process-wide state
// behind that other programs' tests do not expect: these tests have their
// program to themselves.

#include "VaveXvfbQtApp.h"

#include <QApplication>

namespace
{
const ::testing::Environment* const kMeasuringEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp<QApplication>("Vave_measuring_tests"));
} // namespace
