/*
 * Breaks text greedily to a width in pixels, measured by the caller's function. BreakLines splits
 * the text at its own line feeds, and BreakParagraph fills lines with the pieces cut by Pieces.
 * Both append to one output string.
 */
#include "platform/engine/backend/render/line_breaks.h"

#include <vector>

namespace Engine::Backend {
namespace {

bool EndsPiece(char c) { return c == ' ' || c == '/' || c == '\\'; }

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The paragraph cut after every break opportunity; blanks stay with the piece before them.
std::vector<std::string_view> Pieces(std::string_view paragraph) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < paragraph.size(); ++i) {
    // In a run of blanks only the last one ends the piece, so the whole run stays with the word
    // before it.
    const bool blankRunGoesOn = paragraph[i] == ' ' && i + 1 < paragraph.size() && paragraph[i + 1] == ' ';
    if (EndsPiece(paragraph[i]) && !blankRunGoesOn) {
      pieces.push_back(paragraph.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < paragraph.size()) pieces.push_back(paragraph.substr(start));
  return pieces;
}

void BreakParagraph(std::string_view paragraph, int width, const LineMeasure& measure, std::string& out) {
  std::string line;
  for (const std::string_view piece : Pieces(paragraph)) {
    const std::string candidate = line + std::string(piece);
    // An empty line takes its piece unmeasured, so a word that is too wide is still placed, with
    // no empty line before it.
    if (line.empty() || measure(WithoutTrailingBlanks(candidate)) <= width) {
      line = candidate;
      continue;
    }
    out += WithoutTrailingBlanks(line);
    out += '\n';
    line = std::string(piece);
  }
  out += WithoutTrailingBlanks(line);
}

}  // namespace

std::string BreakLines(std::string_view text, int width, const LineMeasure& measure) {
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    BreakParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                   measure, out);
    // Text ending in a line feed has one last, empty paragraph, which keeps that feed.
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace Engine::Backend
