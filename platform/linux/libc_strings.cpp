// The string functions the POSIX and terminal sides call, in place of the
// C library's (the memory functions are the freestanding builds' own,
// platform/shared/freestanding/memory.cpp).
#include <stddef.h>
#include <string.h>

extern "C" {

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
