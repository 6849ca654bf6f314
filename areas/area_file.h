// The AreaFiles of the system directory and the description file of an
// area's directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace zarn {

inline constexpr std::size_t kAreaRecordSize = 212;
inline constexpr std::size_t kAreaPathOffset = 164;
inline constexpr std::size_t kAreaPathSize = 40;
inline constexpr std::size_t kDescriptionMax = 255;

/// The full name of an area's AreaFile: `system_path` (ending in "\"),
/// "SYSTEM", the area text, ".BBS". Area "0" and the empty text both name
/// SYSTEM.BBS; nothing else is changed. Sets `*cut` when the name did not
/// fit a text.
std::string AreaFileNameFor(std::string_view system_path, std::string_view area_text,
                            bool* cut);

/// Whether `area_text` names one AreaFile in the system directory: a
/// wildcard would pick some other area's file, and a separator or drive
/// would lead out of the system directory.
bool NamesOneAreaFile(std::string_view area_text);

/// Looks for the chosen area's AreaFile in `system_path` (ending in "\"):
/// sets `*name` to its full name, and returns whether a search finds it.
/// `name_cut` says the caller's texts were already cut to fit. When it is
/// not found, `*why` (if given) says why.
bool FindAreaFile(std::string_view system_path, bool name_cut, std::string_view area_text,
                  std::string* name, IoError* why = nullptr);

/// The names of the AreaFiles `pattern` (SystemAreaPath + "SYSTEM*.BBS")
/// finds, in search order.
std::vector<std::string> AreaFilesFound(std::string_view pattern);

/// Their area texts, in the same order.
std::vector<std::string> AreaTextsFound(std::string_view pattern);

/// Reads the first record of the AreaFile `name` into the run's record
/// buffer.
IoError ReadAreaRecord(std::string_view name);

/// The AreaPath of the record buffer: exactly 40 bytes, zero bytes and the
/// filler behind the path included.
std::string AreaPathText();

/// The AreaPath field of a record, by the same rule.
std::string AreaPathOf(std::string_view record);

/// The area text a found AreaFile name stands for: the one or two
/// characters behind "SYSTEM" ("SYSTEM.BBS" and "SYSTEM0.BBS" give "0").
std::string AreaTextFromName(std::string_view name);

/// The first line of "dir.bbs" in the current directory.
IoError ReadAreaDescription(std::string* description);

}  // namespace zarn
