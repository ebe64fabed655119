#include "transfer/QrCode.h"

#include <qrencode.h>

namespace kelbo {

QrCode QrCode::For(const std::string& text) {
  QrCode out;
  QRcode* q = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                                QR_ECLEVEL_M);
  if (!q) return out;
  out.version = q->version;
  out.size = q->width;
  out.dark.resize(static_cast<size_t>(q->width) * q->width);
  for (size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (q->data[i] & 1) != 0;
  QRcode_free(q);
  return out;
}

}  // namespace kelbo
