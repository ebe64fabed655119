#include "transfer/QrCode.h"

#ifndef KELBO_NO_QRENCODE
#include <qrencode.h>
#endif

namespace kelbo {

QrCode QrCode::For(const std::string& text) {
  QrCode out;
#ifdef KELBO_NO_QRENCODE
  // A build without the library (the cross builds: its source package is not
  // to be had) shows the transfer code as text alone.
  (void)text;
  return out;
#else
  QRcode* q = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                                QR_ECLEVEL_L);
  if (!q) return out;
  out.version = q->version;
  out.size = q->width;
  out.dark.resize(static_cast<size_t>(q->width) * q->width);
  for (size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = (q->data[i] & 1) != 0;
  QRcode_free(q);
  return out;
#endif
}

}  // namespace kelbo
