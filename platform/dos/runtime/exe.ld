/* A small-model MZ .EXE for DOS from clang -m16 objects, written whole by
 * the linker: no relocations, so the 32-byte header is made here.
 *
 *   file offset 0      header (2 paragraphs)
 *   file offset 0x20   code segment: .text, offsets from 0, CS = load segment
 *   after the code     data segment: constants, .init_array, .data; then
 *                      .bss, the heap and the stack, which take no room in
 *                      the file. DS = ES = SS, offsets from 0x10: the segment
 *                      starts one paragraph before the data, so no object
 *                      sits at offset 0 and a null pointer points at none.
 *
 * Up to 64 KB of code and 64 KB of data and stack. The data segment holds
 * the static data, then the heap (__dos_heap_size), then the stack
 * (__dos_stack_size), and ends at __stack_top; --defsym=__dos_heap_size=N,
 * __dos_stack_size=N or __dos_data_end=N (the heap is then what is left
 * below the stack) change them.
 * Link with --no-check-sections: code and data offsets overlap on purpose.
 */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

SECTIONS
{
  .mzheader 0 : AT(0)
  {
    SHORT(0x5A4D)                       /* "MZ" */
    SHORT(__file_size % 512)            /* bytes in the last page */
    SHORT((__file_size + 511) / 512)    /* pages */
    SHORT(0)                            /* relocations */
    SHORT(2)                            /* header paragraphs */
    SHORT(__min_alloc)                  /* paragraphs needed beyond the file */
    SHORT(__min_alloc)                  /* and wanted: leave the rest to DOS */
    SHORT(__data_paragraph)             /* SS, from the load segment */
    SHORT(__stack_top)                  /* SP */
    SHORT(0)                            /* checksum */
    SHORT(_start)                       /* IP */
    SHORT(0)                            /* CS, from the load segment */
    SHORT(0x1C)                         /* relocation table */
    SHORT(0)                            /* overlay */
    LONG(0)
  }

  .text 0 : AT(0x20)
  {
    KEEP(*(.text.start))
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_size = SIZEOF(.text);

  .data 0x10 : AT(0x20 + __code_size)
  {
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    *(.data .data.*)
    . = ALIGN(16);
  }

  .bss (NOLOAD) :
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }

  /* Sized from the peaks a measuring build reports (ZARN_DOS_MEMORY_REPORT)
   * on the longest list (255 areas) and the longest paths: heap 13,800
   * bytes, nearly all of it the list's catalogue, whose size is fixed, and
   * the 1 KB set aside for running out of memory; stack 3,916 bytes. The
   * heap gets a fifth more (2.5 KB), the stack twice as much, since the
   * BIOS and hardware interrupts push onto it too. The
   * data segment is what the program asks DOS for: the smaller, the more
   * machines it loads on. */
  __stack_size = DEFINED(__dos_stack_size) ? __dos_stack_size : 0x2000;
  __heap_size = DEFINED(__dos_heap_size) ? __dos_heap_size : 0x4000;
  __heap_start = __bss_end;
  __stack_top = DEFINED(__dos_data_end) ? __dos_data_end : __bss_end + __heap_size + __stack_size;
  __heap_end = __stack_top - __stack_size;
  __data_paragraph = __code_size / 16 - 1;
  __file_size = 0x20 + __code_size + SIZEOF(.data);
  __min_alloc = (__stack_top - 0x10 - SIZEOF(.data) + 15) / 16;

  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) }
}

ASSERT(__code_size <= 0x10000, "the code does not fit its 64 KB segment")
ASSERT(__stack_top <= 0xFFF0, "the data segment ends above 0xFFF0")
ASSERT(__heap_end >= __heap_start, "data and stack leave no room for the heap")
