# cmake -DOBJDUMP=objdump -DPROGRAMS="A.elf;B.elf" -P cpu_check.cmake: fails
# when the code a DOS program runs before it knows it has a 386 (from
# _start to __dos_cpu_line) holds an instruction an 8086 does not have.
# Disassembled as 8086 code, an instruction is refused by its first byte
# after any segment prefix: 0F (the 286's and 386's two-byte opcodes, a
# 386's near conditional jump among them), 60-6F (PUSHA, POPA, BOUND, ARPL,
# the FS and GS prefixes, the 66h/67h operand and address size prefixes,
# PUSH and IMUL with an immediate, INS, OUTS), C0/C1 (shifts by an
# immediate), C8/C9 (ENTER, LEAVE). On an 8088 each runs as something else
# or not at all; on a 286 a 66h prefix is an invalid opcode and a hang.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${OBJDUMP} -t "${program}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -t ${program} failed")
  endif()
  foreach(name _start __dos_cpu_line)
    if(NOT symbols MATCHES "([0-9a-f]+) [^\n]* ${name}\n")
      message(FATAL_ERROR "${program} has no symbol ${name}")
    endif()
    set(${name} "0x${CMAKE_MATCH_1}")
  endforeach()
  math(EXPR length "${__dos_cpu_line} - ${_start}")
  if(length LESS 16)
    message(FATAL_ERROR "${program}: only ${length} bytes before ${__dos_cpu_line}: no CPU check there")
  endif()
  execute_process(COMMAND ${OBJDUMP} -d -m i8086 --start-address=${_start}
                          --stop-address=${__dos_cpu_line} "${program}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -d ${program} failed")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(count 0)
  foreach(line IN LISTS lines)
    # "  1b:\t75 3e                \tjne ..."
    if(NOT line MATCHES "^ *[0-9a-f]+:\t(([0-9a-f][0-9a-f] )+) *\t?(.*)$")
      continue()
    endif()
    set(bytes "${CMAKE_MATCH_1}")
    math(EXPR count "${count} + 1")
    string(REGEX REPLACE "^((26|2e|36|3e) )+" "" opcode "${bytes}")
    if(opcode MATCHES "^(0f|6[0-9a-f]|c0|c1|c8|c9) ")
      message(FATAL_ERROR "${program}: no 8086 instruction before the CPU check:\n${line}")
    endif()
  endforeach()
  if(count LESS 8)
    message(FATAL_ERROR "${program}: ${count} instructions read before the CPU check:\n${listing}")
  endif()
  message(STATUS "${program}: ${count} instructions of 8086 code up to the CPU check")
endforeach()
