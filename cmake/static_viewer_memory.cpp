// Heap memory for the static viewer programs only.
//
// Nothing in the viewer asks for heap memory except the C library itself,
// whose directory streams (opendir, used by the file layer to find a name
// ignoring letter case) take one block each and give it back on closedir.
// musl's general allocator would add about 8 KB to programs that must fit in
// 39999 bytes, so these programs link this one instead: a few fixed blocks,
// handed out whole. A request that does not fit fails as an exhausted heap
// does (a null pointer, ENOMEM), so the caller's own error path runs.
//
// The host build (tests, sanitizers) keeps the C library's allocator.
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

constexpr size_t kBlockBytes = 4096;  // a musl directory stream needs about 2 KB
constexpr int kBlocks = 4;

struct Heap {
  alignas(16) unsigned char blocks[kBlocks][kBlockBytes];
  bool used[kBlocks];
};

Heap heap;

void* takeBlock(size_t size) {
  if (size <= kBlockBytes) {
    for (int i = 0; i < kBlocks; ++i) {
      if (!heap.used[i]) {
        heap.used[i] = true;
        return heap.blocks[i];
      }
    }
  }
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return takeBlock(size); }

void* calloc(size_t count, size_t size) {
  if (size != 0 && count > kBlockBytes / size) {
    errno = ENOMEM;
    return nullptr;
  }
  void* block = takeBlock(count * size);
  if (block != nullptr) std::memset(block, 0, kBlockBytes);
  return block;
}

void free(void* pointer) {
  for (int i = 0; i < kBlocks; ++i) {
    if (pointer == heap.blocks[i]) heap.used[i] = false;
  }
}

void* realloc(void* pointer, size_t size) {
  if (pointer == nullptr) return takeBlock(size);
  if (size <= kBlockBytes) return pointer;  // every block is already whole
  errno = ENOMEM;
  return nullptr;
}

}  // extern "C"
