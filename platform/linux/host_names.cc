#include "platform/linux/host_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/letters.h"
#include "platform/linux/dir_read.h"
#include "platform/linux/drive_table.h"
#include "platform/linux/retry.h"
#include "platform/wildcard.h"

namespace zarn {
namespace {

struct Entry {
  std::string name;
  unsigned char type;  // as the directory told it
};

// A directory read whole: every entry, upper-cased names in byte order,
// then names. A list of 255 areas looks up the same few directories 255
// times; where a name on disk differs in case from the AreaPath, each
// lookup would otherwise read the whole directory again.
struct Read {
  std::string dir;
  std::vector<Entry> entries;
};

struct Answer {
  bool exists = false;
  std::string found;
  bool is_directory = false;
  IoError failure;  // the directory could not be read: nothing is known
};

// What the run has learnt of the disk in the present step, until
// ForgetLookups: the one instance behind the name lookups, as the run has
// one disk.
struct NameCache {
  std::vector<Read> reads;
  // Each name looked up, by directory and name.
  std::map<std::pair<std::string, std::string>, Answer> answers;
};
NameCache g_names;

// Which of `candidates`, the entries equal to `name` without regard to
// case in byte order, the lookup's rule picks; `candidates` is not empty.
std::size_t PickCaseVariant(const std::vector<std::string_view>& candidates,
                            std::string_view name) {
  const std::string upper = UpperAscii(name), lower = LowerAscii(name);
  for (std::string_view wanted : {name, std::string_view(upper), std::string_view(lower)}) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (candidates[i] == wanted) return i;
    }
  }
  std::size_t first = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    if (candidates[i] < candidates[first]) first = i;
  }
  return first;
}

bool EntryIsDirectory(const std::string& dir, const Entry& e) {
  if (e.type == DT_DIR) return true;
  if (e.type != DT_LNK && e.type != DT_UNKNOWN) return false;
  return IsHostDirectory(Child(dir, e.name));
}

void SortEntries(std::vector<Entry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    int c = CompareIgnoringCase(a.name, b.name);
    return c != 0 ? c < 0 : a.name < b.name;
  });
}

// The whole read of `dir` in this step, if there is one.
const Read* WholeRead(const std::string& dir) {
  for (const Read& read : g_names.reads) {
    if (read.dir == dir) return &read;
  }
  return nullptr;
}

// Reads every entry of `dir`, once: what it holds answers every lookup of
// a name there until the step ends.
IoError ReadWhole(const std::string& dir) {
  Read read{dir, {}};
  IoError e = ReadEntries(dir, kReadALot, [&](std::string_view entry, unsigned char type) {
    read.entries.push_back({std::string(entry), type});
    return true;
  });
  if (e.failed()) return e;
  SortEntries(read.entries);
  g_names.reads.push_back(std::move(read));
  return {};
}

// Answers a lookup from a read of `dir` (nullopt when there is none).
std::optional<Answer> FromRead(const std::string& dir, std::string_view name) {
  if (const Read* read = WholeRead(dir)) {
    const std::vector<Entry>& entries = read->entries;
    auto first = std::lower_bound(entries.begin(), entries.end(), name,
                                  [](const Entry& e, std::string_view n) {
                                    return CompareIgnoringCase(e.name, n) < 0;
                                  });
    std::vector<std::string_view> candidates;
    for (auto it = first; it != entries.end() && CompareIgnoringCase(it->name, name) == 0; ++it) {
      candidates.push_back(it->name);
    }
    Answer a;
    if (candidates.empty()) return a;
    const Entry& pick = *(first + static_cast<std::ptrdiff_t>(PickCaseVariant(candidates, name)));
    a.exists = true;
    a.found = pick.name;
    a.is_directory = EntryIsDirectory(dir, pick);
    return a;
  }
  return std::nullopt;
}

// Whether `dir`/`name` exists, as a directory or not: one lstat, and a
// stat only for a link, which exists even when it leads nowhere.
bool Exists(const std::string& dir, std::string_view name, bool* is_directory) {
  struct stat st;
  std::string path = Child(dir, name);
  if (RetryInterrupted([&] { return lstat(path.c_str(), &st); }) != 0) return false;
  *is_directory = S_ISDIR(st.st_mode);
  if (S_ISLNK(st.st_mode)) *is_directory = IsHostDirectory(path);
  return true;
}

Answer LookUp(const std::string& dir, std::string_view name) {
  if (std::optional<Answer> read = FromRead(dir, name)) return *read;
  Answer a;
  // The spellings a board copied from DOS usually has, each a single lookup
  // however large the directory.
  const std::string upper = UpperAscii(name), lower = LowerAscii(name);
  const std::string_view spellings[] = {name, upper, lower};
  for (std::size_t i = 0; i < 3; ++i) {
    // A name already in one case needs no second look under that spelling.
    if (std::find(spellings, spellings + i, spellings[i]) != spellings + i) continue;
    if (Exists(dir, spellings[i], &a.is_directory)) {
      a.exists = true;
      a.found = spellings[i];
      return a;
    }
  }
  if (IoError e = ReadWhole(dir); e.failed()) {
    // A directory that is not there holds nothing; one that could not be
    // read may hold the name all the same.
    if (e.code != 2 && e.code != 3) a.failure = std::move(e);
    return a;
  }
  return FromRead(dir, name).value_or(a);
}

}  // namespace

void ForgetLookups() {
  g_names = NameCache{};
}

bool FindHostName(const std::string& dir, std::string_view name, std::string* found,
                  bool* is_directory, IoError* failure) {
  if (name.empty()) return false;
  auto key = std::make_pair(dir, std::string(name));
  auto& answers = g_names.answers;
  auto it = answers.find(key);
  if (it == answers.end()) it = answers.emplace(std::move(key), LookUp(dir, name)).first;
  const Answer& a = it->second;
  if (a.failure.failed() && failure != nullptr) *failure = a.failure;
  if (!a.exists) return false;
  *found = a.found;
  *is_directory = a.is_directory;
  return true;
}

bool KnownHostName(const std::string& dir, std::string_view name, std::string* found) {
  auto it = g_names.answers.find(std::make_pair(dir, std::string(name)));
  std::optional<Answer> a;
  if (it != g_names.answers.end()) {
    a = it->second;
  } else {
    a = FromRead(dir, name);
  }
  if (!a || !a->exists) return false;
  *found = a->found;
  return true;
}

IoError ListMatching(const std::string& dir, std::string_view pattern,
                     std::vector<std::string>* names) {
  names->clear();
  const Read* read = WholeRead(dir);
  if (read == nullptr) {
    if (IoError e = ReadWhole(dir); e.failed()) return e;
    read = WholeRead(dir);
  }
  for (const Entry& entry : read->entries) {
    if (!MatchesDosPattern(pattern, entry.name)) continue;
    if (names->empty() || CompareIgnoringCase(names->back(), entry.name) != 0) {
      names->push_back(UpperAscii(entry.name));
    }
  }
  return {};
}

IoError AnyMatching(const std::string& dir, std::string_view pattern, bool* any) {
  *any = false;
  return ReadEntries(dir, kReadALittle, [&](std::string_view entry, unsigned char) {
    *any = MatchesDosPattern(pattern, entry);
    return !*any;
  });
}

}  // namespace zarn
