/*
 * Checks names and search patterns against the 8.3 shape and compares them position by position.
 * IsDosName splits at the first dot and has IsField test both halves. MatchesDosPattern puts
 * pattern and name through that check, lays each out as 11 fixed slots with Fcb and compares the
 * slots, so a wildcard in the name can't reach into the extension.
 */
#include "platform/wildcard.h"

#include <algorithm>
#include <array>

#include "platform/letters.h"

namespace zarn {
namespace {

bool IsForbidden(unsigned char c, bool wildcards) {
  if (c < 0x20) return true;
  if (wildcards && (c == '*' || c == '?')) return false;
  constexpr std::string_view kRefused = " \"*+,/:;<=>?[\\]|";
  return kRefused.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsField(std::string_view field, std::size_t max, bool wildcards) {
  if (field.empty() || field.size() > max) return false;
  for (char c : field) {
    if (IsForbidden(static_cast<unsigned char>(c), wildcards)) return false;
  }
  return true;
}

// The 11 characters of a DOS directory entry: name and extension padded
// with spaces, "*" spread as "?" over the rest of its field.
std::array<char, 11> Fcb(std::string_view name) {
  std::array<char, 11> fcb;
  fcb.fill(' ');
  std::size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  auto fill = [&fcb](std::string_view field, std::size_t at, std::size_t len) {
    for (std::size_t i = 0; i < len && i < field.size(); ++i) {
      if (field[i] == '*') {
        for (std::size_t j = i; j < len; ++j) fcb[at + j] = '?';
        return;
      }
      fcb[at + i] = UpperAscii(field[i]);
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return fcb;
}

}  // namespace

bool IsDosName(std::string_view name, bool wildcards) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsField(name, 8, wildcards);
  std::string_view ext = name.substr(dot + 1);
  // IsForbidden lets a dot through, so without the last test "A.B.C" would pass with "B.C" as its
  // extension.
  return IsField(name.substr(0, dot), 8, wildcards) && IsField(ext, 3, wildcards) &&
         ext.find('.') == std::string_view::npos;
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (!IsDosName(pattern, /*wildcards=*/true) || !IsDosName(name)) return false;
  std::array<char, 11> want = Fcb(pattern);
  std::array<char, 11> have = Fcb(name);
  for (std::size_t i = 0; i < want.size(); ++i) {
    // A pattern without a dot leaves slots 8 to 10 blank, so "*" alone finds no name with an
    // extension.
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

}  // namespace zarn
