#pragma once
// The shipped text sources' common form: lines of words, "#" starting a comment.
#include <string>
#include <string_view>
#include <vector>

namespace pn {

struct SourceLine {
  int number = 0;                  // 1-based line number, for messages
  std::vector<std::string> words;  // never empty
  // The words from the i-th (0-based) on, joined by single blanks: a name that holds blanks.
  std::string rest(size_t i) const;
};

// Splits a source into its non-blank lines. Blanks separate words; "..." quotes a word, which may
// then hold blanks and "#" or be empty; "#" outside quotes starts a comment. False with a message
// naming the source and line when a quote is left open.
bool splitSource(std::string_view source, std::string_view text, std::vector<SourceLine>& lines,
                 std::string& error);

// "catalogue.txt:12: " + what.
std::string sourceError(std::string_view source, const SourceLine& line, const std::string& what);

// A whole decimal number; false for anything else (a sign is allowed).
bool parseInt(const std::string& text, int& value);

}  // namespace pn
