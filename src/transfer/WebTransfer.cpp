/*
 * Passes transfer requests from the game to browser JavaScript through EM_JS functions, and takes
 * the page's answers back through two exported C functions. ShowCode, AskForCode and PickFile rely
 * on an object the page sets up as Module.kelboTransfer, while copying, downloading and the
 * address use browser APIs directly. Asking for a code or file only starts the request: the answer
 * arrives later in kelbo_web_import_code or kelbo_web_import_file, which pass it to TransferMgr.
 * Builds without Emscripten get stubs, so callers need no conditionals.
 */
#include "transfer/WebTransfer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "transfer/TransferMgr.h"

// clang-format off
EM_JS(void, kelbo_transfer_show_code, (const char* code, double x, double y, double w, double h), {
  if (Module.kelboTransfer) Module.kelboTransfer.showCode(UTF8ToString(code), x, y, w, h);
});
EM_JS(void, kelbo_transfer_copy, (const char* text), {
  var t = UTF8ToString(text);
  // Inside the tap's user activation; a refusal leaves the selectable box.
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(t).catch(function(e) { console.info('clipboard refused', e); });
});
EM_JS(double, kelbo_transfer_css_ratio, (), { return window.devicePixelRatio || 1; });
// slice copies the bytes out of the WebAssembly heap, so the Blob stays valid after the caller
// frees or reuses its buffer. The object URL is kept for ten seconds because the browser may still
// be reading it when click() returns.
EM_JS(void, kelbo_transfer_download, (const unsigned char* data, int size, const char* name), {
  var bytes = HEAPU8.slice(data, data + size);
  var url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  var a = document.createElement('a');
  a.href = url;
  a.download = UTF8ToString(name);
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
});
EM_JS(int, kelbo_transfer_ask, (int file), {
  if (!Module.kelboTransfer) return 0;
  if (file) Module.kelboTransfer.pickFile(); else Module.kelboTransfer.askCode();
  return 1;
});
// Returns the length in UTF-8 bytes without the terminator, and writes only when into is not null.
// A malformed percent escape makes decodeURIComponent throw; the undecoded text is then used.
EM_JS(int, kelbo_transfer_address_code, (char* into, int size), {
  var m = /^#import=(.*)$/.exec(location.hash);
  var code = "";
  try { code = m ? decodeURIComponent(m[1]) : ""; } catch (e) { code = m[1]; }
  if (into) stringToUTF8(code, into, size);
  return lengthBytesUTF8(code);
});
// replaceState changes the address without reloading the page or adding a history entry, and keeps
// the path and query.
EM_JS(void, kelbo_transfer_forget_address, (), {
  if (location.hash.indexOf('#import=') === 0)
    history.replaceState(null, "", location.pathname + location.search);
});
// clang-format on

namespace kelbo {

void WebTransfer::ShowCode(const std::string& code, const GameObject* label) {
  if (code.empty() || !label || !label->label) {
    kelbo_transfer_show_code("", 0, 0, 0, 0);
    return;
  }
  // The label hangs down from its position, its wrap width centred on it.
  Engine::View v = Engine::Get().ComputeView();
  const double perCss = kelbo_transfer_css_ratio();
  const Vec2 p = label->Position();
  const float w = label->label->width, h = 190.f;
  // World y grows upwards and page y downwards, hence the minus. View units become device pixels
  // through v.scale, then CSS pixels through the ratio: with origin 0, scale 1.5, ratio 2, p.x 240
  // and w 400, the box starts at (240 - 200) * 1.5 / 2 = 30 and is 300 wide.
  kelbo_transfer_show_code(code.c_str(), (v.originX + (p.x - w / 2) * v.scale) / perCss,
                           (v.originY - p.y * v.scale) / perCss, w * v.scale / perCss, h * v.scale / perCss);
}
void WebTransfer::Copy(const std::string& text) { kelbo_transfer_copy(text.c_str()); }
bool WebTransfer::Download(const Bytes& bytes, const std::string& name) {
  kelbo_transfer_download(bytes.data(), static_cast<int>(bytes.size()), name.c_str());
  return true;
}
bool WebTransfer::AskForCode() { return kelbo_transfer_ask(0) != 0; }
bool WebTransfer::PickFile() { return kelbo_transfer_ask(1) != 0; }
std::string WebTransfer::AddressCode() {
  // The first call only measures. The buffer needs one byte more for the terminator stringToUTF8
  // writes, and the last resize drops it: "abc" gives n = 3, a buffer of 4 and a result of 3.
  const int n = kelbo_transfer_address_code(nullptr, 0);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  kelbo_transfer_address_code(out.data(), n + 1);
  out.resize(static_cast<size_t>(n));
  return out;
}
void WebTransfer::ForgetAddressImport() { kelbo_transfer_forget_address(); }

}  // namespace kelbo

// What the page's paste box and file picker (or a drop on the page) hand back.
extern "C" {
// KEEPALIVE keeps these callable from the page though no C++ code calls them. Null becomes ""
// because a std::string cannot be built from a null pointer.
EMSCRIPTEN_KEEPALIVE void kelbo_web_import_code(const char* text) { kelbo::TransferMgr::OfferCode(text ? text : ""); }
EMSCRIPTEN_KEEPALIVE void kelbo_web_import_file(const char* file) { kelbo::TransferMgr::OfferFile(file ? file : ""); }
}

#else

namespace kelbo {
void WebTransfer::ShowCode(const std::string&, const GameObject*) {}
void WebTransfer::Copy(const std::string&) {}
bool WebTransfer::Download(const Bytes&, const std::string&) { return false; }
bool WebTransfer::AskForCode() { return false; }
bool WebTransfer::PickFile() { return false; }
std::string WebTransfer::AddressCode() { return ""; }
void WebTransfer::ForgetAddressImport() {}
}  // namespace kelbo

#endif
