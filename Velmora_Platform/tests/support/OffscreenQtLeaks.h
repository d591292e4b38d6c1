#pragma once

// The offscreen platform keeps its screen objects past the application's
// end; they are not leaks of the code under test. Included once by each Qt
// test program that runs on that platform.

extern "C" __attribute__((visibility("default"), used)) inline const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\nleak:QScreen::QScreen\nleak:QPlatformScreen::QPlatformScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n";
}
