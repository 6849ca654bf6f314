#!/usr/bin/env bash
# Writes the seed inputs of every fuzz target into fuzz/corpus/<target>/.
# All seeds are made here from scratch: AreaFiles, AreaPaths, names, key
# strokes and screen operations typical of a board and its sysop. Run it
# again after changing it; it leaves files it did not write (regression
# cases kept from crashes) alone.
set -euo pipefail
cd "$(dirname "$0")"

seed() {  # seed TARGET NAME BYTES(printf format)
  mkdir -p "corpus/$1"
  printf -- "$3" > "corpus/$1/$2"
}

pad40() {  # an AreaPath field: the text, then FILL up to 40 bytes
  local text=$1 fill=$2 out
  out=$(printf '%s' "$text")
  local n=$((40 - ${#out}))
  printf '%s' "$text"
  if [ "$fill" = zero ]; then head -c "$n" /dev/zero; else printf "%${n}s" ''; fi
}

record() {  # record FILE PATHTEXT FILL SIZE: an AreaFile of SIZE bytes
  local file=$1
  mkdir -p "$(dirname "$file")"
  {
    printf 'Q:\\JUNK\\%.0s' $(seq 1 30) | head -c 164
    pad40 "$2" "$3"
    printf 'Q:\\JUNK\\%.0s' $(seq 1 10)
  } | head -c "$4" > "$file"
}

# AreaPathOf, AreaTextFromName: records and names.
record corpus/fuzz_area_file/record-files-up 'C:\FILES\UP\' space 212
record corpus/fuzz_area_file/record-zero-filler 'D:\UPLOADS\' zero 212
record corpus/fuzz_area_file/record-short 'C:\FILES\' space 211
record corpus/fuzz_area_file/record-long 'C:\' space 300
for n in SYSTEM.BBS SYSTEM0.BBS SYSTEM7.BBS SYSTEM12.BBS SYSTEM-1.BBS SYSTEMAB.BBS; do
  seed fuzz_area_file "name-$n" "$n"
done

# DisplayNameOf, AreaTextValue: AreaPaths and area texts.
mkdir -p corpus/fuzz_catalogue
pad40 'C:\FILES\UP\' space > corpus/fuzz_catalogue/path-up
pad40 'C:\' space > corpus/fuzz_catalogue/path-root
pad40 'C:\FILES\UP' space > corpus/fuzz_catalogue/path-no-final-backslash
pad40 '\FILES\' space > corpus/fuzz_catalogue/path-no-drive
pad40 'C:FILES' zero > corpus/fuzz_catalogue/path-no-backslash
head -c 40 /dev/zero > corpus/fuzz_catalogue/path-zeros
printf '\\%.0s' $(seq 1 40) > corpus/fuzz_catalogue/path-backslashes
for t in '$A' '$f' 07 ' 5' +5 -3 AB 1A '$' - '5 ' 255 99999999; do
  seed fuzz_catalogue "text-$(printf '%s' "$t" | od -An -tx1 | tr -d ' \n')" "$t"
done

# ResolveAreaDirectory: the same kind of AreaPaths.
mkdir -p corpus/fuzz_jump
cp corpus/fuzz_catalogue/path-* corpus/fuzz_jump/
{ printf 'C:\\FILES\\UP\\'; head -c 1 /dev/zero; printf 'stale\\bytes\\'; head -c 15 /dev/zero; } \
  > corpus/fuzz_jump/path-stale-after-zero

# FirstLineOf: a limit byte (0xFF = 255), then the file's bytes.
seed fuzz_files crlf '\377Files for the weary sysop\r\nsecond line\r\n'
seed fuzz_files lone-lf '\377one\ntwo\rthree'
seed fuzz_files ctrl-z '\377before\032after'
seed fuzz_files no-end '\377no line end at all'
seed fuzz_files short-limit '\005longer than five\r\n'
seed fuzz_files empty-line '\377\r\n'

# IsDosName, MatchesDosPattern: "pattern\0name".
seed fuzz_wildcard star 'SYSTEM*.BBS\000SYSTEM7.BBS'
seed fuzz_wildcard star-lower 'SYSTEM*.BBS\000system-1.bbs'
seed fuzz_wildcard question 'SYSTEM?.BBS\000SYSTEM.BBS'
seed fuzz_wildcard all '*.*\000DIR.BBS'
seed fuzz_wildcard exact 'dir.bbs\000DIR.BBS'
seed fuzz_wildcard two-dots 'A.B.C\000A.B'
seed fuzz_wildcard long '*.BBS\000LONGNAMEX.BBS'
seed fuzz_wildcard high-byte '*.*\000\202T\351.TXT'

# Resolve: a set-up byte (bits 0-1 leaf kind: file, directory, pattern;
# bits 2-4 current drive), then the name.
seed fuzz_drives file '\000C:\\BBS\\SYSTEM1.BBS'
seed fuzz_drives file-case '\000c:\\bbs\\SYSTEM2.BBS'
seed fuzz_drives dir-case '\001C:\\files\\UP'
seed fuzz_drives pattern '\002C:\\BBS\\SYSTEM*.BBS'
seed fuzz_drives pattern-all '\002C:\\*.*'
seed fuzz_drives pattern-case '\002C:\\f*'
seed fuzz_drives climb '\001..\\..\\..'
seed fuzz_drives other-drive '\000D:x\\DIR.BBS'
seed fuzz_drives gone-drive '\001E:\\'
seed fuzz_drives unmapped '\001A:\\'
seed fuzz_drives host '\014/srv'
seed fuzz_drives root '\001\\'
seed fuzz_drives loop '\000C:\\loop1\\x'
seed fuzz_drives fifo '\000C:\\pipe'
seed fuzz_drives file-as-dir '\001C:\\plain\\x'
seed fuzz_drives up-link '\001C:\\BBS\\up\\Files'
seed fuzz_drives stale '\001C:\\FILES\\\000D:\\x'
seed fuzz_drives separators '\000C://BBS\\\\/SYSTEM1.BBS'
seed fuzz_drives file-dotdot '\000C:\\BBS\\..'

# ReadKey: a set-up byte (bit 0 lines from a pipe, bit 1 0xFF in a timed
# wait is a timeout), then the bytes typed.
seed fuzz_keys line '\000123\r'
seed fuzz_keys pipe-line '\001123\r\n'
seed fuzz_keys lone-esc '\002ab\033\377cd\r'
seed fuzz_keys cursor-keys '\000\033[A\033[1;5C\033OP\033[15~x\r'
seed fuzz_keys cut-sequence '\002\033[1\377x'
seed fuzz_keys utf8 '\000\303\251\342\226\221\360\237\230\200\r'
seed fuzz_keys break '\000ab\003'
seed fuzz_keys erase '\000ab\177\010\023\001\032\034\r'
seed fuzz_keys alt-key '\000\033x\033\033'

# Screen: height byte, terminal flag byte, then operations
# (0 text: length, bytes; 1 line end; 2 move: col, row; 3 erase back; 4 clear).
seed fuzz_screen prompt '\031\001\000\017 Area Number : \000\003abc\003\003\001'
seed fuzz_screen wrap "\\031\\001\\000\\121$(printf 'x%.0s' $(seq 1 81))\\003\\003"
seed fuzz_screen bell '\031\000\000\022\007 Where to buddy?\001\002\020\005'
seed fuzz_screen bottom "\\002\\001$(printf '\\001%.0s' $(seq 1 5))\\002\\020\\377\\002\\020\\001"
seed fuzz_screen off-screen '\031\001\002\121\005\002\020\032\002\000\001\002\200\200'
seed fuzz_screen glyphs '\031\001\000\010\033[2J\000\177\200\377\004'

# Glyphs: every byte once, and a few code points (little-endian, 4 bytes).
mkdir -p corpus/fuzz_glyphs
for i in $(seq 0 255); do printf "\\$(printf '%03o' "$i")"; done > corpus/fuzz_glyphs/all-bytes
seed fuzz_glyphs code-points '\221\045\000\000\351\000\000\000\042\043\000\000\101\000\000\000'

# EscapeForLog: names and paths as a failure line shows them.
seed fuzz_failure plain 'C:\\BBS\\SYSTEM7.BBS'
seed fuzz_failure utf8 '/srv/bbs/caf\303\251/\342\226\221'
seed fuzz_failure controls 'C:\\F\033[2J\\U\007P\\\000OLD'
seed fuzz_failure overlong '\300\257\340\200\257'
seed fuzz_failure surrogate '\355\240\200'
seed fuzz_failure past-unicode '\364\220\200\200\370\210\200\200\200'
seed fuzz_failure c1-control '\302\233\062J'

# What --list and --check write: host path, description, AreaPath, then the
# names in the system directory, separated by zero bytes.
seed fuzz_options plain '/srv/bbs/c/FILES\000Files for all\000C:\\FILES\\\000SYSTEM.BBS\000SYSTEM7.BBS'
seed fuzz_options zero-beside '/srv/bbs/c/F\000\000C:\\F\\\000SYSTEM.BBS\000SYSTEM0.BBS\000system0.bbs'
seed fuzz_options escapes '/srv/\033]0;T\007\000D\033[2J\000C:\\\033[31m\\\000SYSTEM\033]0;PWNED\007.BBS\000SYSTEM\233\233\233.BBS'
seed fuzz_options overrides '/srv/R\342\200\256V\302\233\233\000\000C:\\R\342\200\256\\\000SYSTEM\342\200\256.BBS\000SYSTEM\233.BBS'
seed fuzz_options code-page '/srv/bbs\000\202t\351\000C:\\\202\\\000SYSTEM\202.BBS\000SYSTEM\303\251.BBS'
