#pragma once
// The data transfer overlay "TRANSFER": the current save as a code, a file and
// a QR code, and the way back in: a pasted code, a dropped or picked file, or
// the page address's #import= part. Whatever comes in is checked by the save
// bank's own loader and shown in ImportSummary; nothing is written until OK.
#include <optional>
#include <string>

#include "core/Cryptor.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace kelbo {

class TransferMgr : public Behaviour {
 public:
  static inline const std::string TEXT_NOT_A_CODE = "ケルボの コードでは ありません";
  static inline const std::string TEXT_CUT_CODE = "コードが とちゅうで きれているか まちがっています";
  static inline const std::string TEXT_DAMAGED = "データが こわれています";
  static inline const std::string TEXT_COPIED = "コードを コピーしました";
  static inline const std::string TEXT_NO_SAVE = "まだ セーブデータが ありません";
  static inline const std::string TEXT_DROP_FILE = "セーブファイルを この まどに ドロップしてね";
  static inline const std::string TEXT_IMPORT_FAILED = "よみこめませんでした。いまのデータは そのままです";
  static inline const std::string TEXT_SAVED_TO = "ほぞんしました：";
  static inline const std::string TEXT_SAVE_FAILED = "ほぞんできませんでした";

  void Configure(const LayoutValues&) override;
  void Start() override;
  void Update() override;

  // Opens the overlay with the panel (the settings screen's button).
  static void Open();
  // A save from elsewhere: opens the overlay if needed and shows the summary,
  // or says why the data cannot be used. Nothing is written here.
  static void OfferCode(const std::string& text);
  static void OfferBytes(const Bytes& bytes);
  static void OfferFile(const std::string& file);
  // The text a QR code of the current save holds: the code alone, or the
  // browser game's address with the code after "#import=".
  static std::string QrText(const std::string& code, const std::string& gameUrl);
  // The code in an address's "#import=" part, or none.
  static std::optional<std::string> CodeInAddress(const std::string& address);

  void OnClickCopyCode();
  void OnClickExportFile();
  void OnClickShowQr();
  void OnClickImportCode();
  void OnClickImportFile();
  void OnClickClose();
  void OnClickImportOk();
  void OnClickImportCancel();

 private:
  void ShowCurrentCode();
  void Say(const std::string& text);
  void Refresh();
  void DrawQr(const std::string& text);

  ObjectRef panel_, summary_, code_, note_, qr_;
  ObjectRef charPicture_, charName_, generation_, totalTaps_, book_;
  std::string qrText_;  // what the drawn modules hold
  float qrScale_ = 0.f;  // the view scale they were drawn for
};

}  // namespace kelbo
