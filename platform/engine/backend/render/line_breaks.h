#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Backend {

// The width in pixels of one line of text.
using LineMeasure = std::function<int(std::string_view line)>;

// The text with line feeds where it has to break to fit `width`: after a blank (which is dropped at
// the line's end) or after a path separator ('/' or '\'), so that a long file path breaks between
// its folders and never inside a word. Line feeds already in the text stay. A word wider than the
// whole width stays on a line of its own, for the renderer to cut.
std::string BreakLines(std::string_view text, int width, const LineMeasure& measure);

}  // namespace Engine::Backend
