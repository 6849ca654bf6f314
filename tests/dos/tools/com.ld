/* A DOS .COM: one segment, loaded at offset 100h behind the PSP; code,
   constants, data and bss in that order, the stack at the segment's top. */
SECTIONS {
  . = 0x100;
  .text : { *(.text.start) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  __bss_start = .;
  .bss : { *(.bss .bss.* COMMON) }
  __bss_end = .;
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.llvm_addrsig) }
}
