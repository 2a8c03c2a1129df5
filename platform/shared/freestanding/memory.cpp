// The memory functions the compiler and the runtime call, for the
// freestanding builds (there is no C library). Everything lies in the one
// segment that DS and ES both name (the DOS build's 64 KB, or a flat
// address space), so the string instructions do the work. Built
// outside link-time optimisation: calls the compiler makes on its own
// must still find them.
#include <cstddef>
#include <cstring>

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
  void* d = to;
  asm volatile("cld; rep movsb" : "+D"(d), "+S"(from), "+c"(count) : : "memory");
  return to;
}

void* memmove(void* to, const void* from, size_t count) {
  if (to <= from || static_cast<const char*>(from) + count <= static_cast<char*>(to)) return memcpy(to, from, count);
  // Overlapping with the target above the source: copy from the end down.
  char* d = static_cast<char*>(to) + count - 1;
  const char* s = static_cast<const char*>(from) + count - 1;
  asm volatile("std; rep movsb; cld" : "+D"(d), "+S"(s), "+c"(count) : : "memory");
  return to;
}

void* memset(void* to, int byte, size_t count) {
  void* d = to;
  asm volatile("cld; rep stosb" : "+D"(d), "+c"(count) : "a"(byte) : "memory");
  return to;
}

int memcmp(const void* a, const void* b, size_t count) {
  const unsigned char* p = static_cast<const unsigned char*>(a);
  const unsigned char* q = static_cast<const unsigned char*>(b);
  for (; count != 0; --count, ++p, ++q) {
    if (*p != *q) return *p < *q ? -1 : 1;
  }
  return 0;
}

void* memchr(const void* bytes, int byte, size_t count) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (; count != 0; --count, ++p) {
    if (*p == static_cast<unsigned char>(byte)) return const_cast<unsigned char*>(p);
  }
  return nullptr;
}

size_t strlen(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

}  // extern "C"
