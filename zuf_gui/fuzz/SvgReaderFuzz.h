#pragma once

// One fuzz input for the SVG reader: the bytes are an SVG file. Whatever
// they hold, reading ends, every path has its style record, and the scene
// renders into a small buffer without touching memory outside it. Shared by
// the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderContext.h"
#include "U2DVectorScene.h"
#include "U2DVectorSvgParser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace svg_fuzz
{
inline void Require(bool ok, const char* what)
{
    gui_fuzz::Require(ok, "svg reader", what);
}

// The file is written to `path` first: the reader reads files.
inline void CheckOneInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (!gui_fuzz::WriteInputFile(path, data, size))
        return;

    U2DVectorScene scene;
    U2DVectorSvgParser parser(&scene);
    parser.ParseFile(path.c_str());
    Require(scene.PathCount() == scene.AttributesCount(), "one style record per path");
    std::vector<uint32_t> pixels(24 * 24 + 1, 0);
    const uint32_t guard = 0x5A5A5A5A;
    pixels.back() = guard;
    U2DVectorRenderBuffer buffer(pixels.data(), 24, 24);
    U2DVectorRenderBase pen(&buffer);
    U2DVectorRenderContext context(&pen);
    for (size_t i = 0; i < scene.PathCount(); ++i)
    {
        Require(scene.PathAt(i) != nullptr, "path present");
        context.RenderPath(*scene.PathAt(i), *scene.AttributesAt(i));
    }
    Require(pixels.back() == guard, "writes stay inside the buffer");
}
} // namespace svg_fuzz
