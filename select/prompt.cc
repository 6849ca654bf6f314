#include "select/prompt.h"

#include <memory>

#include "platform/console.h"
#include "platform/lookups.h"
#include "platform/text.h"

namespace zarn {
namespace {

// The re-prompt finds its way back right behind " Area Number : ".
constexpr int kAnswerColumn = 16;
constexpr int kRowEndColumn = 70;

// The console stopped (a failed write or read, the break key, the terminal
// gone): the run's caller finds out why from the console itself.
bool Stopped() { return ConsoleStatus().failed(); }

// A line typed at the prompt. The wait for it ends a step of the run: the
// board may have changed meanwhile, so nothing learnt of the disk before it
// is trusted after it.
std::string AskLine() {
  std::string line = GetLine();
  ForgetLookups();
  return line;
}

void WriteLine(std::string_view text) {
  PutText(text);
  NewLine();
}

// One entry of the list: label in width 2, " = ", the name right-aligned
// in width 8, three spaces.
std::string DestinationEntry(std::string_view label, std::string_view display_name) {
  return PadLeft(label, 2) + " = " + PadLeft(display_name, 8) + "   ";
}

// Writes every catalogue slot that holds a destination, five 16-column
// entries to a row.
void ListDestinations(const AreaCatalogue& catalogue, CatalogueStyle style) {
  bool by_number = style == CatalogueStyle::kByNumber;
  for (int slot = by_number ? 0 : 1; slot < kSlots; ++slot) {
    const CatalogueEntry& entry = catalogue.slots[slot];
    if (entry.display_name != kEmptyMark) {
      std::string label = by_number ? std::to_string(slot) : entry.label;
      PutText(DestinationEntry(label, entry.display_name));
    }
    if (CursorColumn() > kRowEndColumn) NewLine();
  }
}

}  // namespace

IoError PromptForArea(CatalogueStyle style, std::string_view system_path,
                      std::string* answer_out) {
  NewLine();
  WriteLine(" Enter the destination area number or nothing for a list");
  WriteLine("  of possible destinations.");
  NewLine();
  PutText(" Area Number : ");
  // Line input takes the line end with the line, so the second question
  // below always waits for a new line.
  std::string answer = AskLine();
  if (Stopped()) return {};
  if (!answer.empty()) {
    NewLine();
    *answer_out = answer;
    return {};
  }
  NewLine();
  PutText(" Now reading all SYSTEM*.BBS files in : ");
  PutText(system_path);
  PutText(". Please Wait.");
  NewLine();
  if (Stopped()) return {};
  // 256 slots of two strings each: too large for the stack of a small DOS
  // program, and only a list needs them, so they live on the heap and only
  // while the list is read and written.
  auto catalogue = std::make_unique<AreaCatalogue>();
  if (IoError e = ScanAreaFiles(*catalogue, style, system_path); e.failed()) return e;
  ClearScreen();
  ListDestinations(*catalogue, style);
  catalogue.reset();
  NewLine();
  NewLine();
  WriteLine(" Pick an area to Zarn! to ....");
  NewLine();
  PutText(" Area Number : ");
  answer = AskLine();
  while (answer.empty() && !Stopped()) {
    NewLine();
    WriteLine("\a Where to buddy?");
    MoveCursor(kAnswerColumn, CursorRow() - 3);
    answer = AskLine();
  }
  NewLine();
  *answer_out = answer;
  return {};
}

}  // namespace zarn
