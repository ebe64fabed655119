#pragma once
// Counts heap allocations of the whole test program while a counter is open.
// Replaces the global operator new: include from ONE file per test program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace kelbo::test {
inline std::atomic<long> g_allocations{0};
inline std::atomic<bool> g_counting{false};

// Allocations made between construction and count().
class AllocationCounter {
 public:
  AllocationCounter() {
    g_allocations = 0;
    g_counting = true;
  }
  ~AllocationCounter() { g_counting = false; }
  long count() const { return g_allocations.load(); }
};
}  // namespace kelbo::test

void* operator new(std::size_t n) {
  if (kelbo::test::g_counting) ++kelbo::test::g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (kelbo::test::g_counting) ++kelbo::test::g_allocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
