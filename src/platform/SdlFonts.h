#pragma once
// The window's Japanese font: the file (fontconfig's match for a Japanese
// gothic, unless KELBO_FONT or the build setting names one) opened once per
// pixel size.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace kelbo {

class SdlFonts {
 public:
  ~SdlFonts() { Close(); }
  static std::string FindFontFile(int* index);
  // Finds the file; false when there is none (labels then show nothing).
  bool Open();
  // The font at this size (6 to 200 px), opened on first use; none without a file.
  TTF_Font* At(int pixelSize);
  void Close();  // before TTF_Quit

 private:
  std::string file_;
  int index_ = 0;
  std::map<int, TTF_Font*> sizes_;
};

}  // namespace kelbo
