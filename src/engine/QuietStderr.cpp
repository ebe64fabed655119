#include "engine/QuietStderr.h"

// Neither the page nor a Windows program has a terminal to keep clean.
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#define KELBO_QUIET_STDERR 1
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"
#endif

namespace kelbo {

QuietStderr::QuietStderr() {
#ifdef KELBO_QUIET_STDERR
  if (Log::Echoing()) return;
  int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  std::fflush(stderr);
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(null);
#endif
}

QuietStderr::~QuietStderr() {
#ifdef KELBO_QUIET_STDERR
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
#endif
}

}  // namespace kelbo
