// The crash screen capture: "Peekshot <image path>".
#include "ScreenPng.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: Peekshot <image file>\n");
        return 2;
    }
    return WriteScreenPng(argv[1]) ? 0 : 1;
}
