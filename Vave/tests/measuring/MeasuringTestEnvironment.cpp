// The Qt application of the measuring tests, on a private X server as large
// as a workstation's screen, so that the program's window can take the
// sizes users give it. The
// framework application a test starts and ends leaves process-wide state
// behind that other programs' tests do not expect: these tests have their
// program to themselves. The large buffer pools are the program's too, made
// once for all its tests as the platform makes them at a program's start:
// the framework keeps memory from them (its clip rectangles) from one
// program run to the next, so no test's exam may take them down.

#include "ScopedLargeBufPools.h"
#include "VaveXvfbQtApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ProgramLargeBufPools : public ::testing::Environment
{
public:
    void SetUp() override { m_pPools = std::make_unique<ScopedLargeBufPools>(32 * 1024 * 1024); }
    void TearDown() override { m_pPools.reset(); }

private:
    std::unique_ptr<ScopedLargeBufPools> m_pPools;
};

const ::testing::Environment* const kMeasuringEnvironment =
    ::testing::AddGlobalTestEnvironment(new VaveXvfbQtApp<QApplication>("Vave_measuring_tests", "1920x1080x24"));
const ::testing::Environment* const kPoolsEnvironment = ::testing::AddGlobalTestEnvironment(new ProgramLargeBufPools);
} // namespace
