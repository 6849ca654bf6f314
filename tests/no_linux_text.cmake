# cmake -DPROGRAMS="A.EXE;B.EXE" -P no_linux_text.cmake: fails when a DOS
# program holds text that only the Linux face has (the options, the shell
# setup, the directory record), which DOS can never show.
foreach(program IN LISTS PROGRAMS)
  file(STRINGS "${program}" found REGEX "zshrc|config\\.fish|ZARN_CWD|--path|--init")
  if(found)
    list(JOIN found "\n  " found)
    message(FATAL_ERROR "${program} holds Linux-only text:\n  ${found}")
  endif()
endforeach()
