// Real-mode DOS and PC BIOS calls for programs built with clang -m16 in the
// small model of exe.ld: code in one segment, data and stack in another,
// with DS = ES = SS throughout. Pointers are offsets in the data segment;
// memory elsewhere (the PSP, the environment, video memory, the BIOS data
// area) is reached through FS, which nothing else uses.
#pragma once

#include <stddef.h>
#include <stdint.h>
// exit() runs the hooks given to atexit(), last first, then ends the
// program with int 21h AH=4Ch.
#include <stdlib.h>

namespace dos {

struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
  bool carry = false;  // DOS: the call failed, AX holds the error code
  bool zero = false;   // int 16h AH=01h: no key waiting
};

extern "C" {
void __dos_int10(Regs* r);
void __dos_int16(Regs* r);
void __dos_int21(Regs* r);
/// The extended error of the last critical error (set by the handler).
extern volatile uint16_t __dos_critical_error;
}

/// int 10h (video BIOS), int 16h (keyboard BIOS), int 21h (DOS).
inline void Video(Regs& r) { __dos_int10(&r); }
inline void Keyboard(Regs& r) { __dos_int16(&r); }
/// A call that failed on a critical error the program's handler answered
/// with Fail comes back with the error that caused it (21: drive not
/// ready), not with DOS's 83, which says only that a handler failed it (or,
/// in some DOSes, with a code of the call's own such as 3).
void Dos(Regs& r);

/// A near pointer as DOS wants it in DX, SI or DI.
inline uint16_t Near(const void* p) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

// Far memory through FS.
using FarByte = volatile uint8_t __attribute__((address_space(257)))*;

inline uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  asm volatile("movw %0, %%fs" : : "r"(segment) : "memory");
  return *reinterpret_cast<FarByte>(static_cast<uintptr_t>(offset));
}

inline uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  return static_cast<uint16_t>(PeekByte(segment, offset) |
                               PeekByte(segment, static_cast<uint16_t>(offset + 1)) << 8);
}

inline void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %0, %%fs" : : "r"(segment) : "memory");
  *reinterpret_cast<FarByte>(static_cast<uintptr_t>(offset)) = value;
}

/// An interrupt vector, as int 21h AH=35h gives it.
struct Vector {
  uint16_t segment = 0, offset = 0;
};

inline Vector GetVector(uint8_t number) {
  uint32_t a = 0x3500u | number, b = 0, seg = 0;
  asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w2\n\tpopw %%es"
               : "+a"(a), "=b"(b), "=r"(seg)
               :
               : "memory", "cc");
  return {static_cast<uint16_t>(seg), static_cast<uint16_t>(b)};
}

inline void SetVector(uint8_t number, Vector v) {
  uint32_t a = 0x2500u | number, d = v.offset, seg = v.segment;
  asm volatile("pushw %%ds\n\tmovw %w2, %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(a), "+d"(d)
               : "r"(seg)
               : "memory", "cc");
}

/// The code segment, for vectors that point at handlers of ours.
inline uint16_t CodeSegment() {
  uint16_t cs;
  asm("movw %%cs, %0" : "=r"(cs));
  return cs;
}

/// The code offset of a function, for a vector.
inline uint16_t CodeOffset(void (*f)()) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(f));
}

/// The paragraphs from the PSP to the end of the data segment: what int 21h
/// AH=31h keeps for a program that stays resident.
uint16_t ProgramParagraphs();

/// Writes `size` bytes to DOS handle `handle` (1: standard output).
/// Returns the number written, or -1 on failure.
int WriteHandle(int handle, const void* data, size_t size);

}  // namespace dos

extern "C" {
/// The segment of the program's PSP, set by the start-up code.
extern uint16_t __dos_psp_segment;
/// The data segment, also held in the code segment for interrupt handlers.
extern uint16_t __dos_data_segment_copy;
}
