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

}  // namespace zarn
