// Calls into DOS and the BIOS, and reaching memory outside the program's
// segment, for the DOS side of the platform layer (internal to it).
#pragma once
#include <cstdint>

extern "C" {
// The program segment prefix, kept by the start-up code.
extern uint16_t lstDosPsp;
// Set by the disk error handler: the device's error code (low byte of DI)
// of the last disk error, and that one happened.
extern uint16_t lstDosCriticalCode;
extern uint8_t lstDosCriticalSeen;
// Interrupt handlers in support/start.S.
void lstDosIgnoreBreak();
void lstDosCriticalError();
}

namespace platform {
namespace dos {

// When set, called before each call of the file side: the converter ends
// there a run that Ctrl-C or Ctrl-Break asked for while it copies without
// looking at the keys (platform/dos/hosted/). Defined in files.cpp.
using BeforeFileCall = void (*)();
extern BeforeFileCall gBeforeFileCall;

struct Registers {
  uint16_t ax, bx, cx, dx, si, di;
};

// int 21h. Answers true when DOS reports a failure (carry set); AX then
// holds the DOS error code.
inline bool call(Registers& r) {
  bool failed;
  asm volatile("int $0x21"
               : "=@ccc"(failed), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di)
               :
               : "memory");
  return failed;
}

// int 10h (video BIOS) with AX, BX, CX and DX.
inline void video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  asm volatile("pushw %%bp; int $0x10; popw %%bp" : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx) : : "si", "di", "memory");
}

inline uint16_t codeSegment() {
  uint16_t segment;
  asm("mov %%cs, %w0" : "=r"(segment));
  return segment;
}

// The offset of a near object in the program's segment.
inline uint16_t near(const void* p) { return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p)); }

// An object of the program as segment:offset. The converter's data runs
// past the first 64 KB of its segment (its segment limits are lifted at
// start-up), so what DOS is to read or fill is named by a segment of its
// own; for an object in the first 64 KB this names the same bytes.
struct FarAddress {
  uint16_t segment, offset;
};
inline FarAddress farAddress(const void* p) {
  const uint32_t at = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
  return FarAddress{static_cast<uint16_t>(codeSegment() + (at >> 4)), static_cast<uint16_t>(at & 15)};
}

// int 21h with DS:DX naming `data` (a name or a buffer); DX is taken from
// it. Answers as call.
inline bool callWithData(Registers& r, const void* data) {
  const FarAddress at = farAddress(data);
  r.dx = at.offset;
  bool failed;
  // The segment is read before the stack moves; ES = DS is put back after.
  asm volatile("mov %w[segment], %%fs; pushw %%ds; pushw %%fs; popw %%ds; int $0x21; popw %%ds"
               : "=@ccc"(failed), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di)
               : [segment] "m"(at.segment)
               : "memory");
  return failed;
}

// int 21h with DS:DX naming `data` and ES:DI naming `extra` (a rename's
// two names).
inline bool callWithTwo(Registers& r, const void* data, const void* extra) {
  const FarAddress at = farAddress(data);
  const FarAddress second = farAddress(extra);
  r.dx = at.offset;
  r.di = second.offset;
  bool failed;
  asm volatile("mov %w[segment], %%fs; mov %w[second], %%es; pushw %%ds; pushw %%fs; popw %%ds; int $0x21;"
               "popw %%ds; pushw %%ds; popw %%es"
               : "=@ccc"(failed), "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di)
               : [segment] "m"(at.segment), [second] "m"(second.segment)
               : "memory");
  return failed;
}

// Copies between the program's segment and segment:offset elsewhere.
inline void copyToFar(uint16_t segment, uint16_t offset, const void* from, uint16_t count) {
  uint32_t to = offset;
  asm volatile("pushw %%es; mov %w3, %%es; cld; rep movsb; popw %%es"
               : "+D"(to), "+S"(from), "+c"(count)
               : "r"(segment)
               : "memory");
}

inline void copyFromFar(void* to, uint16_t segment, uint16_t offset, uint16_t count) {
  uint32_t from = offset;
  asm volatile("pushw %%ds; mov %w3, %%ds; cld; rep movsb; popw %%ds"
               : "+D"(to), "+S"(from), "+c"(count)
               : "r"(segment)
               : "memory");
}

inline uint32_t readFar32(uint16_t segment, uint16_t offset) {
  uint32_t value;
  asm volatile("pushw %%es; mov %w1, %%es; movl %%es:(%w2), %0; popw %%es"
               : "=r"(value)
               : "r"(segment), "b"(offset)
               : "memory");
  return value;
}

// The address of an interrupt's handler, and replacing it.
struct Vector {
  uint16_t offset, segment;
};
inline Vector getVector(uint8_t number) {
  Vector v;
  uint16_t ax = static_cast<uint16_t>(0x3500 | number);
  asm volatile("pushw %%es; int $0x21; mov %%es, %w1; popw %%es" : "+a"(ax), "=d"(v.segment), "=b"(v.offset));
  return v;
}
inline void setVector(uint8_t number, Vector v) {
  uint16_t ax = static_cast<uint16_t>(0x2500 | number);
  asm volatile("pushw %%ds; mov %w1, %%ds; int $0x21; popw %%ds" : "+a"(ax) : "r"(v.segment), "d"(v.offset) : "memory");
}

}  // namespace dos
}  // namespace platform
