/*
 * Passes text to and from the system clipboard, or a string in state while SDL video is not
 * initialised. Copy also remembers the text and hands it to WebTransfer; Offer changes just what
 * Paste reads.
 */
#include "transfer/Clipboard.h"

#include <SDL.h>

#include "engine/ClassState.h"
#include "transfer/WebTransfer.h"

namespace kelbo {
namespace {

struct ClipboardState {
  std::string lastCopied;
  std::string own;  // the clipboard when there is no window
};
ClipboardState state;
KELBO_CLASS_RESET(Clipboard, [] { state = {}; });

bool SystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void Clipboard::Copy(const std::string& text) {
  state.lastCopied = text;
  Offer(text);
  WebTransfer::Copy(text);
}

void Clipboard::Offer(const std::string& text) {
  if (SystemClipboard())
    SDL_SetClipboardText(text.c_str());
  else
    state.own = text;
}

std::string Clipboard::Paste() {
  if (!SystemClipboard()) return state.own;
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL allocated this text, so it is freed once out holds a copy.
  SDL_free(text);
  return out;
}

const std::string& Clipboard::LastCopied() { return state.lastCopied; }

}  // namespace kelbo
