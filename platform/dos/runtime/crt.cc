// Start and end of a DOS program: the critical-error handler and the PSP's
// terminate address, static constructors, the command line as argc/argv,
// exit hooks, and int 21h AH=4Ch.
#include "platform/dos/runtime/dos.h"

#ifdef ZARN_DOS_MEMORY_REPORT
#include <stdio.h>

#include "platform/dos/runtime/heap.h"
#endif

extern "C" {
extern char __stack_top[];
extern void (*__init_array_start[])();
extern void (*__init_array_end[])();
void __dos_fill_stack();
void __dos_critical_handler();
void __dos_terminate();
extern uint32_t __dos_parent_terminate;  // in the code segment

uint16_t __dos_psp_segment;
uint16_t __dos_data_segment_copy;
volatile uint16_t __dos_critical_error;
}

// With -ffreestanding main is an ordinary C++ function, name mangling and all.
int main(int argc, char** argv);

namespace {

constexpr int kMaxHooks = 8;
void (*g_hooks[kMaxHooks])();
int g_hook_count = 0;

// The command tail holds at most 127 bytes, so at most 64 parameters.
char g_tail[128];
char* g_argv[66];
// A DOS path: drive, 64-byte directory, 8.3 name; room to spare.
char g_own_path[128];

// The program's full path follows the environment block from DOS 3 on:
// the strings, an empty one, a word count, then the path.
void FindOwnPath() {
  dos::Regs r;
  r.ax = 0x3000;
  dos::Dos(r);
  if ((r.ax & 0xFF) < 3) return;
  uint16_t env = dos::PeekWord(__dos_psp_segment, 0x2C);
  if (env == 0) return;
  uint16_t i = 0;
  // Each string ends in a zero; two zeros in a row end the block.
  while (i < 0x7FF0 && !(dos::PeekByte(env, i) == 0 && dos::PeekByte(env, i + 1) == 0)) ++i;
  if (i >= 0x7FF0) return;
  i += 2;
  if (dos::PeekWord(env, i) < 1) return;
  i += 2;
  for (size_t n = 0; n + 1 < sizeof g_own_path; ++n) {
    char c = static_cast<char>(dos::PeekByte(env, static_cast<uint16_t>(i + n)));
    if (c == '\0') break;
    g_own_path[n] = c;
  }
}

// Parameters are runs of bytes above the space code; there is no quoting.
int SplitTail() {
  uint8_t length = dos::PeekByte(__dos_psp_segment, 0x80);
  if (length > 127) length = 127;
  for (uint8_t n = 0; n < length; ++n) {
    char c = static_cast<char>(dos::PeekByte(__dos_psp_segment, static_cast<uint16_t>(0x81 + n)));
    if (c == '\r') break;
    g_tail[n] = c;
  }
  int argc = 0;
  g_argv[argc++] = g_own_path;
  for (char* p = g_tail; *p != '\0';) {
    if (static_cast<unsigned char>(*p) <= ' ') {
      *p++ = '\0';
      continue;
    }
    g_argv[argc++] = p;
    while (static_cast<unsigned char>(*p) > ' ') ++p;
  }
  g_argv[argc] = nullptr;
  return argc;
}

constexpr uint8_t kCriticalErrorInterrupt = 0x24;
constexpr uint16_t kPspTerminate = 0x0A;
dos::Vector g_old_critical;

void RestoreCritical() { dos::SetVector(kCriticalErrorInterrupt, g_old_critical); }

// However the program ends, DOS goes to the PSP's terminate address: made
// ours (__dos_terminate), so that an end DOS forces (an Abort of a
// critical error by a handler not ours) runs the hooks too and puts back
// what the run changed. The critical errors are the program's own: the
// failed call comes back to the run, which reports it with its code.
void TakeTheEnds() {
  uint16_t code = dos::CodeSegment();
  uint32_t parent = dos::PeekWord(__dos_psp_segment, kPspTerminate) |
                    static_cast<uint32_t>(dos::PeekWord(__dos_psp_segment, kPspTerminate + 2)) << 16;
  uint16_t at = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(&__dos_parent_terminate));
  for (int i = 0; i < 4; ++i)
    dos::PokeByte(code, static_cast<uint16_t>(at + i), static_cast<uint8_t>(parent >> (8 * i)));
  uint16_t ours = dos::CodeOffset(__dos_terminate);
  dos::PokeByte(__dos_psp_segment, kPspTerminate, static_cast<uint8_t>(ours));
  dos::PokeByte(__dos_psp_segment, kPspTerminate + 1, static_cast<uint8_t>(ours >> 8));
  dos::PokeByte(__dos_psp_segment, kPspTerminate + 2, static_cast<uint8_t>(code));
  dos::PokeByte(__dos_psp_segment, kPspTerminate + 3, static_cast<uint8_t>(code >> 8));
  g_old_critical = dos::GetVector(kCriticalErrorInterrupt);
  atexit(RestoreCritical);
  dos::SetVector(kCriticalErrorInterrupt, {code, dos::CodeOffset(__dos_critical_handler)});
}

void RunHooks() {
  // Last registered runs first; each runs once even if it exits again.
  while (g_hook_count > 0) g_hooks[--g_hook_count]();
}

}  // namespace

// DOS ended the program without exit (an Abort): the hooks not yet run.
extern "C" void __dos_terminated() { RunHooks(); }

extern "C" [[noreturn]] void __dos_start() {
#ifdef ZARN_DOS_MEMORY_REPORT
  // Byte by byte through the whole stack: a visible delay on an XT, so only
  // the build that reports the stack's peak pays it.
  __dos_fill_stack();
#endif
  TakeTheEnds();
  for (auto* init = __init_array_start; init != __init_array_end; ++init) (*init)();
  FindOwnPath();
  int argc = SplitTail();
  exit(main(argc, g_argv));
}

extern "C" int atexit(void (*hook)()) noexcept {
  if (g_hook_count == kMaxHooks) return -1;
  g_hooks[g_hook_count++] = hook;
  return 0;
}

extern "C" void exit(int status) noexcept {
  RunHooks();
#ifdef ZARN_DOS_MEMORY_REPORT
  // A measuring build tells how much of the heap and stack the run used.
  dos::HeapFigures heap = dos::HeapUse();
  char line[80];
  int n = snprintf(line, sizeof line, "heap %u of %u, stack %u\r\n",
                   static_cast<unsigned>(heap.peak), static_cast<unsigned>(heap.size),
                   static_cast<unsigned>(dos::StackPeak()));
  dos::WriteHandle(1, line, static_cast<size_t>(n));
#endif
  uint32_t a = 0x4C00u | (static_cast<uint32_t>(status) & 0xFF);
  asm volatile("int $0x21" : : "a"(a));
  __builtin_unreachable();
}

extern "C" void _Exit(int status) noexcept {
  g_hook_count = 0;
  exit(status);
}

namespace dos {

uint16_t ProgramParagraphs() {
  uint16_t data_end = static_cast<uint16_t>((reinterpret_cast<uintptr_t>(__stack_top) + 15) / 16);
  return static_cast<uint16_t>(__dos_data_segment_copy - __dos_psp_segment + data_end);
}

void Dos(Regs& r) {
  __dos_critical_error = 0;
  __dos_int21(&r);
  if (r.carry && __dos_critical_error != 0) r.ax = __dos_critical_error;
}

int WriteHandle(int handle, const void* data, size_t size) {
  Regs r;
  r.ax = 0x4000;
  r.bx = static_cast<uint16_t>(handle);
  r.cx = static_cast<uint16_t>(size);
  r.dx = Near(data);
  Dos(r);
  return r.carry ? -1 : r.ax;
}

}  // namespace dos
