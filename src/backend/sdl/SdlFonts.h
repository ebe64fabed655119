#pragma once
// The window's Japanese font: the file (fontconfig's match for a Japanese
// gothic, unless KELBO_FONT or the build setting names one), looked up on a
// thread of its own while the window opens, and two faces, each set to a
// pixel size asked for.
#include <cstdint>
#include <future>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace kelbo {

class SdlFonts {
 public:
  ~SdlFonts() { Close(); }
  static std::string FindFontFile(int* index);
  // Fontconfig takes longer to start than the window: the lookup runs
  // meanwhile, and the first face asked for waits for it.
  void StartLookup();
  // The file and face index found (waiting for the lookup the first time).
  const std::pair<std::string, int>& Found();
  // The font at this size (6 to 200 px); none without a usable file. The
  // faces are shared by all sizes: what it returns is at this size until
  // the next call.
  TTF_Font* At(int pixelSize);
  void Close();  // before TTF_Quit

 private:
  std::future<std::pair<std::string, int>> lookup_;  // file and face index, until first asked
  std::pair<std::string, int> found_;
  std::string file_;
  int index_ = 0;
  struct SizedFont {
    TTF_Font* font = nullptr;
    int size = 0;
    int64_t lastUse = 0;
  };
  SizedFont faces_[2];
  int64_t uses_ = 0;
  bool failed_ = false;
};

}  // namespace kelbo
