#pragma once
// The game is a GUI program (no console window of its own). Started from a
// console, it writes its --help, --version and error lines there; started
// with its output redirected (a pipe, a file), it keeps what it was given.
#ifdef _WIN32
namespace kelbo::win {
void AttachParentConsole();
}
#endif
