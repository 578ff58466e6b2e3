#pragma once
// The ways the LD_PRELOAD wrappers crash a run, each by a signal the kernel
// raises for the instruction (or abort()), named as VUEGEN_CRASH and its
// kin name them:
//   segv   a write through a null pointer        SIGSEGV
//   stack  a recursion that overflows the stack  SIGSEGV
//   fpe    an integer division by zero           SIGFPE
//   ill    an undefined instruction              SIGILL
//   trap   a breakpoint instruction              SIGTRAP
//   bus    a read of a mapping past its file's end  SIGBUS
//   sys    a system call a seccomp filter traps  SIGSYS
//   abort  abort(), as the C library on a broken heap  SIGABRT

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace crash_ways {

// No system call has this number: only the filter gives it a meaning.
inline constexpr unsigned kTrappedCall = 999;

// Volatile all through: no trap or nothing put in their place.
inline void WriteThroughNull() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

// Each call keeps a frame that the compiler cannot fold away; no stack
// holds this many.
inline volatile int deepest = 1 << 30;

inline int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth == deepest) return 0;
  return Recurse(depth + 1) + frame[0];
}

// Not 1 / x, which compilers work out without a division.
inline void DivideByZero() {
  volatile int dividend = 7, zero = 0;
  volatile int quotient = dividend / zero;
  (void)quotient;
}

inline void UndefinedInstruction() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("ud2");
#elif defined(__aarch64__)
  asm volatile("udf #0");
#else
#error "no undefined instruction known for this architecture"
#endif
}

inline void Breakpoint() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("int3");
#elif defined(__aarch64__)
  asm volatile("brk #0");
#else
#error "no breakpoint instruction known for this architecture"
#endif
}

inline void ReadPastTheFileEnd() {
  char path[] = "/tmp/vuegen-crash-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) std::abort();
  unlink(path);
  long page = sysconf(_SC_PAGESIZE);
  if (ftruncate(fd, page) != 0) std::abort();
  void* map = mmap(nullptr, page, PROT_READ, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED || ftruncate(fd, 0) != 0) std::abort();
  volatile char byte = *static_cast<volatile char*>(map);
  (void)byte;
}

inline void TrappedSystemCall() {
  sock_filter program[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kTrappedCall, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
    std::abort();
  syscall(kTrappedCall);
}

inline void Crash(const char* how) {
  if (std::strcmp(how, "segv") == 0) WriteThroughNull();
  if (std::strcmp(how, "stack") == 0) Recurse(0);
  if (std::strcmp(how, "fpe") == 0) DivideByZero();
  if (std::strcmp(how, "ill") == 0) UndefinedInstruction();
  if (std::strcmp(how, "trap") == 0) Breakpoint();
  if (std::strcmp(how, "bus") == 0) ReadPastTheFileEnd();
  if (std::strcmp(how, "sys") == 0) TrappedSystemCall();
  if (std::strcmp(how, "abort") == 0) std::abort();
}

}  // namespace crash_ways
