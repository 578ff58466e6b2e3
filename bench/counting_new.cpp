// Linked into a bench copy of vuegen only: counts every operator new of the
// run and writes the count to the file named by VUEGEN_BENCH_ALLOCATIONS
// when the process ends normally.

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Zero-initialized before any constructor runs, so allocations made before main count too.
unsigned long long allocations = 0;  // the run has one thread

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that ends in bad_alloc is included.
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // takes one byte.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++allocations;
  std::size_t align = static_cast<std::size_t>(alignment);
  // The size is rounded up to a multiple of the alignment, as C11 asks of aligned_alloc: 100 bytes
  // at alignment 64 become (100 + 63) / 64 * 64 = 128.
  if (void* block =
          std::aligned_alloc(align, (size + align - 1) / align * align))
    return block;
  throw std::bad_alloc();
}

// Runs on return from main or exit(), not after _exit or a fatal signal.
__attribute__((destructor)) void WriteCount() {
  const char* path = std::getenv("VUEGEN_BENCH_ALLOCATIONS");
  if (path == nullptr) return;
  if (std::FILE* out = std::fopen(path, "w")) {
    std::fprintf(out, "%llu\n", allocations);
    std::fclose(out);
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The exception must be caught here: leaving a noexcept function, it would terminate the process.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Forwards to the scalar form, which counts the request once.
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
// Blocks from malloc and aligned_alloc are both released by free, so every delete below ignores
// its size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}
