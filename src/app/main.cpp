#include "app/GameStart.h"
#ifdef _WIN32
// SDL's WinMain hands the command line over as UTF-8, whatever the code page.
#include <SDL_main.h>

#include "backend/win/WinConsole.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  kelbo::win::AttachParentConsole();
#endif
  return kelbo::RunGame(argc, argv);
}
