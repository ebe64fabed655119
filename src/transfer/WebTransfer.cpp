#include "transfer/WebTransfer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, kelbo_transfer_show_code, (const char* code), {
  if (Module.kelboTransfer) Module.kelboTransfer.showCode(UTF8ToString(code));
});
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
EM_JS(void, kelbo_transfer_forget_address, (), {
  if (location.hash.indexOf('#import=') === 0)
    history.replaceState(null, '', location.pathname + location.search);
});
// clang-format on

namespace kelbo {
void WebTransfer::ShowCode(const std::string& code) { kelbo_transfer_show_code(code.c_str()); }
bool WebTransfer::Download(const Bytes& bytes, const std::string& name) {
  kelbo_transfer_download(bytes.data(), static_cast<int>(bytes.size()), name.c_str());
  return true;
}
bool WebTransfer::AskForCode() { return kelbo_transfer_ask(0) != 0; }
bool WebTransfer::PickFile() { return kelbo_transfer_ask(1) != 0; }
void WebTransfer::ForgetAddressImport() { kelbo_transfer_forget_address(); }
}  // namespace kelbo

#else

namespace kelbo {
void WebTransfer::ShowCode(const std::string&) {}
bool WebTransfer::Download(const Bytes&, const std::string&) { return false; }
bool WebTransfer::AskForCode() { return false; }
bool WebTransfer::PickFile() { return false; }
void WebTransfer::ForgetAddressImport() {}
}  // namespace kelbo

#endif
