#include "platform/text.h"

namespace zarn {

bool AppendText(std::string& text, std::string_view part) {
  std::size_t room = text.size() < kTextMax ? kTextMax - text.size() : 0;
  text.append(part.substr(0, room));
  return part.size() <= room;
}

std::string_view Keep(std::string_view text, std::size_t n) {
  return text.substr(0, n);
}

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out.append(text);
  return out;
}

std::vector<std::string> PathParts(std::string_view path, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t start = path.find_first_not_of(separators, i);
    if (start == std::string_view::npos) break;
    std::size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    parts.emplace_back(path.substr(start, end - start));
    i = end;
  }
  return parts;
}

}  // namespace zarn
