#include "platform/wildcard.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace zarn {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool IsForbidden(unsigned char c, bool wildcards) {
  if (c < 0x20) return true;
  if (wildcards && (c == '*' || c == '?')) return false;
  return std::strchr(" \"*+,/:;<=>?[\\]|", c) != nullptr && c != 0;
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
      fcb[at + i] = Upper(field[i]);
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
  return IsField(name.substr(0, dot), 8, wildcards) && IsField(ext, 3, wildcards) &&
         ext.find('.') == std::string_view::npos;
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (!IsDosName(pattern, true) || !IsDosName(name)) return false;
  std::array<char, 11> want = Fcb(pattern);
  std::array<char, 11> have = Fcb(name);
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  // A list sorts hundreds of names that share their first bytes: equal
  // bytes go by without being upper-cased.
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    unsigned char x = static_cast<unsigned char>(Upper(a[i]));
    unsigned char y = static_cast<unsigned char>(Upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace zarn
