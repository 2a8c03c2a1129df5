// The memory and string functions the programs and sides call (the
// compiler calls memcpy, memmove and memset itself too), in place of the
// C library's. Copies and fills are the string instructions; the rest are
// plain loops.
#include <stddef.h>
#include <string.h>

extern "C" {

void* memcpy(void* __restrict to, const void* __restrict from, size_t count) {
  void* start = to;
  __asm__ volatile("rep movsb" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
  return start;
}

void* memmove(void* to, const void* from, size_t count) {
  auto* out = static_cast<unsigned char*>(to);
  auto* in = static_cast<const unsigned char*>(from);
  if (out <= in || out >= in + count) return memcpy(to, from, count);
  // Overlapping with the target above: copy from the last byte down.
  out += count - 1;
  in += count - 1;
  __asm__ volatile("std\n\trep movsb\n\tcld" : "+D"(out), "+S"(in), "+c"(count) : : "memory");
  return to;
}

void* memset(void* to, int value, size_t count) {
  void* start = to;
  __asm__ volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
  return start;
}

int memcmp(const void* a, const void* b, size_t count) {
  auto* left = static_cast<const unsigned char*>(a);
  auto* right = static_cast<const unsigned char*>(b);
  for (size_t i = 0; i < count; ++i) {
    if (left[i] != right[i]) return left[i] - right[i];
  }
  return 0;
}

void* memchr(const void* bytes, int value, size_t count) {
  auto* at = static_cast<const unsigned char*>(bytes);
  const auto wanted = static_cast<unsigned char>(value);
  for (; count > 0; --count, ++at) {
    if (*at == wanted) return const_cast<unsigned char*>(at);
  }
  return nullptr;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

int strcmp(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}

char* strcpy(char* __restrict to, const char* __restrict from) {
  char* start = to;
  while ((*to++ = *from++) != '\0') {
  }
  return start;
}

char* strrchr(const char* text, int value) {
  const char* last = nullptr;
  const char wanted = static_cast<char>(value);
  for (;; ++text) {
    if (*text == wanted) last = text;
    if (*text == '\0') return const_cast<char*>(last);
  }
}

int strncasecmp(const char* a, const char* b, size_t count) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (; count > 0; --count, ++a, ++b) {
    const int left = lower(static_cast<unsigned char>(*a));
    const int right = lower(static_cast<unsigned char>(*b));
    if (left != right || left == 0) return left - right;
  }
  return 0;
}

}  // extern "C"
