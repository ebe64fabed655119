/*
 * Carries a save out of the game as a code, a QR picture or a file, and brings one in from text or
 * a file. Offered bytes are checked, held in the file-wide state and summarised; the save is
 * replaced in OnClickImportOk. The Offer methods set the state first and then call Present, which
 * either reruns Start on the open overlay or loads the scene. Start fills in the code, and Refresh
 * decides from the state what is visible. Close resets that state and unloads the overlay.
 */
#include "transfer/TransferMgr.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "BuildConfig.h"
#include "core/App.h"
#include "core/DataBank.h"
#include "core/PlayerData.h"
#include "core/SaveFile.h"
#include "engine/ClassState.h"
#include "engine/Engine.h"
#include "engine/FileDrop.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "raising/Word.h"
#include "shell/SceneFlow.h"
#include "sound/Sound.h"
#include "transfer/Clipboard.h"
#include "transfer/QrCode.h"
#include "transfer/SaveExport.h"
#include "transfer/TransferCode.h"
#include "transfer/WebTransfer.h"

namespace kelbo {

KELBO_BEHAVIOUR(TransferMgr);
KELBO_HANDLER(TransferMgr, OnClickCopyCode);
KELBO_HANDLER(TransferMgr, OnClickExportFile);
KELBO_HANDLER(TransferMgr, OnClickShowQr);
KELBO_HANDLER(TransferMgr, OnClickImportCode);
KELBO_HANDLER(TransferMgr, OnClickImportFile);
KELBO_HANDLER(TransferMgr, OnClickClose);
KELBO_HANDLER(TransferMgr, OnClickImportOk);
KELBO_HANDLER(TransferMgr, OnClickImportCancel);

namespace {

constexpr const char* kScene = "TRANSFER";

// Kept outside the manager because an offer can arrive while the overlay is closed and no manager
// exists to hold it.
struct TransferState {
  std::optional<Bytes> pending;  // checked bytes waiting for OK
  std::string note;              // what the panel says
  bool summaryOnly = false;      // opened for an offer: Cancel closes it all
  bool qrShown = false;
};
TransferState state;
KELBO_CLASS_RESET(TransferMgr, [] { state = {}; });

// Dropped files go to the import, wherever the player is.
const bool kTakesDrops = (FileDrop::SetHandler(&TransferMgr::OfferFile), true);

// Returns the save file's bytes as they are on disk; a failed read is logged and gives nullopt,
// which callers show as having no save.
std::optional<Bytes> CurrentSave() {
  try {
    return SaveFile::Read(DataBank::Open().FilePath(App::PlayerKey()));
  } catch (const std::exception& e) {
    Log::Error(std::string("transfer: ") + e.what());
    return std::nullopt;
  }
}

// The manager of the open overlay; none while it is closed.
TransferMgr* Shown() {
  Scene* s = Engine::Get().scenes().Overlay(kScene);
  GameObject* o = s ? s->Find("TransferMgr") : nullptr;
  return o ? o->Get<TransferMgr>() : nullptr;
}

// Opens the overlay, or brings the open one up to date with the state.
void Present() {
  if (TransferMgr* m = Shown()) {
    m->Start();
    return;
  }
  Engine::Get().LoadSceneAdditive(kScene);
}

void Close() {
  // Drops pending too, so a caller that still needs those bytes has to use them before closing.
  state = TransferState{};
  WebTransfer::ForgetAddressImport();
  WebTransfer::ShowCode("", nullptr);
  Engine::Get().UnloadScene(kScene);
  Engine::Get().ReleaseUnusedResources();
}

void SetShown(const ObjectRef& o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}

void SetLabel(const ObjectRef& o, const std::string& text) {
  if (GameObject* g = o.get()) g->SetText(text);
}

}  // namespace

void TransferMgr::Configure(const LayoutValues&) {
  DeclareRef(panel_, "TransferPanel");
  DeclareRef(summary_, "ImportSummary");
  DeclareRef(code_, "TextTransferCode");
  DeclareRef(note_, "TextTransferNote");
  DeclareRef(qr_, "QrCode");
  DeclareRef(charPicture_, "ImportCharPicture");
  DeclareRef(charName_, "TextImportName");
  DeclareRef(generation_, "TextImportGeneration");
  DeclareRef(totalTaps_, "TextImportTaps");
  DeclareRef(book_, "TextImportBook");
}

// The order matters: ShowCurrentCode may set the note about a missing save, and Refresh then puts
// the note on screen.
void TransferMgr::Start() {
  ShowCurrentCode();
  Refresh();
}

void TransferMgr::Open() {
  state = TransferState{};
  Present();
}

void TransferMgr::OfferBytes(const Bytes& bytes) {
  try {
    // Check throws on bytes it cannot accept, so pending is assigned only after they have passed.
    DataBank::Open().Check<PlayerData>(App::PlayerKey(), bytes);
    state.pending = bytes;
    state.note.clear();
  } catch (const std::exception& e) {
    Log::Info(std::string("transfer: ") + e.what());
    state.pending.reset();
    state.note = TEXT_DAMAGED;
  }
  // Has to be decided before Present, which may open the overlay and make Shown() true. With the
  // panel already open the flag keeps its value, so Cancel returns to that panel.
  if (!Shown()) state.summaryOnly = true;
  Present();
}

void TransferMgr::OfferCode(const std::string& text) {
  TransferCode::Decoded d = TransferCode::Decode(text);
  if (d.problem == TransferCode::Problem::None) {
    OfferBytes(d.bytes);
    return;
  }
  // A failed offer also discards an earlier one still waiting for OK, so OK cannot import bytes
  // the player no longer sees.
  state.pending.reset();
  state.note = d.problem == TransferCode::Problem::NotACode ? TEXT_NOT_A_CODE : TEXT_CUT_CODE;
  if (!Shown()) state.summaryOnly = true;
  Present();
}

void TransferMgr::OfferFile(const std::string& file) {
  // A drop during a scene move, speech or animation scene is logged and ignored, leaving the state
  // as it was.
  if (App::isSceneMove || App::isSpeakActive || App::isAnimSceneActive) {
    Log::Info("transfer: a file dropped while the screen was busy: " + file);
    return;
  }
  std::optional<Bytes> bytes;
  try {
    bytes = SaveFile::Read(file);
  } catch (const std::exception& e) {
    Log::Info(std::string("transfer: ") + e.what());
  }
  if (bytes) {
    OfferBytes(*bytes);
    return;
  }
  state.pending.reset();
  state.note = TEXT_DAMAGED;
  if (!Shown()) state.summaryOnly = true;
  Present();
}

std::string TransferMgr::QrText(const std::string& code, const std::string& gameUrl) {
  if (gameUrl.empty()) return code;
  // Cuts the URL at its first # before adding the code: "page#top" with code C gives
  // "page#import=C". Without a # the whole URL is kept.
  return gameUrl.substr(0, gameUrl.find('#')) + "#import=" + code;
}

std::optional<std::string> TransferMgr::CodeInAddress(const std::string& address) {
  const std::string mark = "#import=";
  const size_t at = address.find(mark);
  if (at == std::string::npos) return std::nullopt;
  return address.substr(at + mark.size());
}

void TransferMgr::ShowCurrentCode() {
  std::optional<Bytes> bytes = CurrentSave();
  const std::string code = bytes ? TransferCode::Encode(*bytes) : "";
  SetLabel(code_, code);
  // The missing-save note yields to a message already waiting, and is left out when the overlay
  // was opened just for an offer.
  if (code.empty() && state.note.empty() && !state.summaryOnly) state.note = TEXT_NO_SAVE;
  if (state.qrShown && !code.empty())
    DrawQr(QrText(code, KELBO_WEB_GAME_URL_TEXT));
  else if (GameObject* q = qr_.get())
    q->SetActive(false);
}

// With pending bytes the summary replaces the panel; without them the panel shows, even for a
// failed offer. The summary's labels are filled in only when there is something pending.
void TransferMgr::Refresh() {
  const bool summary = state.pending.has_value();
  SetShown(panel_, !summary && !state.summaryOnly);
  SetShown(summary_, summary);
  // An offer that failed with no panel behind it still says why.
  if (!summary && state.summaryOnly) SetShown(panel_, true);
  SetShown(code_, !state.qrShown);
  SetLabel(note_, state.note);
  // The page's selectable copy of the code, while the code itself shows.
  const bool boxShown = !summary && !state.summaryOnly && !state.qrShown;
  WebTransfer::ShowCode(boxShown && code_ ? code_->Text() : "", code_.get());
  if (!summary) return;
  // The state holds bytes, not a record, so they are decoded again to fill the summary.
  PlayerData rec = DataBank::Open().Check<PlayerData>(App::PlayerKey(), *state.pending);
  if (GameObject* pic = charPicture_.get())
    if (pic->sprite) pic->sprite->SetImage("Images/kelbo/char" + std::to_string(rec.charId));
  SetLabel(charName_, Word::charNameList[rec.charId]);
  SetLabel(generation_, std::to_string(rec.generationNum) + "代目");
  SetLabel(totalTaps_, "タップ " + std::to_string(rec.total_tap_game));
  const auto found = std::count_if(rec.bookList.begin(), rec.bookList.end(), [](const BookClass& b) { return b.cnt > 0; });
  SetLabel(book_, "ずかん " + std::to_string(found) + "/" + std::to_string(Word::allCharNum));
}

void TransferMgr::Say(const std::string& text) {
  // Stored as well as shown, so that a later Refresh keeps the message.
  state.note = text;
  SetLabel(note_, text);
}

void TransferMgr::DrawQr(const std::string& text) {
  GameObject* area = qr_.get();
  if (!area || !area->sprite) return;
  area->SetActive(true);
  if (GameObject* old = area->FindInSubtree("QrModules")) {
    // Renamed first, so a later search for QrModules finds the new node even if the old one is
    // still in the tree.
    old->SetName("QrModulesOld");
    Engine::Get().Destroy(old);
  }
  // Text and scale are remembered before the early return below, so Update does not retry a text
  // that failed to fit on each frame.
  qrText_ = text;
  qrScale_ = Engine::Get().ComputeView().scale;
  QrCode q = QrCode::For(text);
  if (q.version == 0 || qrScale_ <= 0.f) return;
  GameObject* modules = area->AddChild(std::make_unique<GameObject>("QrModules"));
  // Each module a whole number of pixels, so no row or column comes out
  // thinner than the others; four modules of quiet zone round them.
  const float side = area->sprite->width;
  // For 21 modules, a side of 200 and a scale of 1.5, 300 / 29 is about 10.3, so px is 10, unit is
  // about 6.67 and first is -70. The 8 is four quiet modules on both sides; px never drops below
  // 1.
  const float px = std::max(1.f, std::floor(side * qrScale_ / static_cast<float>(q.size + 8)));
  const float unit = px / qrScale_;
  const float first = -unit * static_cast<float>(q.size) / 2;
  for (int y = 0; y < q.size; ++y) {
    // Neighbouring dark modules in a row share one sprite, which keeps the object count down:
    // seven dark modules from x = 0 become one run 7 units wide, and x jumps to 7.
    for (int x = 0; x < q.size;) {
      if (!q.Dark(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < q.size && q.Dark(end, y)) ++end;
      auto run = std::make_unique<GameObject>("QrRun");
      Sprite s;
      s.image = area->sprite->image;
      s.color = Color{0.17f, 0.1f, 0.08f, 1.f};
      s.width = unit * static_cast<float>(end - x);
      s.height = unit;
      s.pivotX = 0.f;
      s.pivotY = 1.f;
      run->sprite = s;
      // Positions are measured from the centre with y pointing up: row 0 has its top edge at
      // -first and later rows go down from there.
      run->localPosition = {first + unit * static_cast<float>(x), -first - unit * static_cast<float>(y)};
      modules->AddChild(std::move(run));
      x = end;
    }
  }
  Log::Info("transfer QR: version " + std::to_string(q.version) + ", " + std::to_string(q.size) + " modules of " +
            std::to_string(static_cast<int>(px)) + " px");
}

void TransferMgr::Update() {
  // A resized window redraws the modules at its own whole pixels.
  if (state.qrShown && !qrText_.empty() && Engine::Get().ComputeView().scale != qrScale_) DrawQr(qrText_);
}

void TransferMgr::OnClickCopyCode() {
  std::optional<Bytes> bytes = CurrentSave();
  if (!bytes) return Say(TEXT_NO_SAVE);
  Sound::PlaySe("key1", 0);
  Clipboard::Copy(TransferCode::Encode(*bytes));
  Say(TEXT_COPIED);
}

void TransferMgr::OnClickExportFile() {
  std::optional<Bytes> bytes = CurrentSave();
  if (!bytes) return Say(TEXT_NO_SAVE);
  Sound::PlaySe("key1", 0);
  const std::time_t now = std::time(nullptr);
  // A true result ends the export here with just the file name in the note; otherwise the file is
  // written to the download folder and the note gives its full path. Both names come from the same
  // now.
  if (WebTransfer::Download(*bytes, SaveExport::FileName(now))) return Say(TEXT_SAVED_TO + SaveExport::FileName(now));
  try {
    Say(TEXT_SAVED_TO + SaveExport::Write(*bytes, now));
  } catch (const std::exception& e) {
    Log::Error(std::string("transfer: ") + e.what());
    Say(TEXT_SAVE_FAILED);
  }
}

void TransferMgr::OnClickShowQr() {
  Sound::PlaySe("key1", 0);
  // Toggles between code text and QR picture. ShowCurrentCode draws or hides the picture, and
  // Refresh then hides or shows the text to match.
  state.qrShown = !state.qrShown;
  ShowCurrentCode();
  Refresh();
}

void TransferMgr::OnClickImportCode() {
  Sound::PlaySe("key1", 0);
  // The page asks in a text box of its own; elsewhere the clipboard is read.
  if (WebTransfer::AskForCode()) return;
  OfferCode(Clipboard::Paste());
}

void TransferMgr::OnClickImportFile() {
  Sound::PlaySe("key1", 0);
  if (WebTransfer::PickFile()) return;
  Say(TEXT_DROP_FILE);
}

void TransferMgr::OnClickClose() {
  Sound::PlaySe("key1", 0);
  Close();
}

void TransferMgr::OnClickImportCancel() {
  Sound::PlaySe("key1", 0);
  // An overlay opened for an offer closes completely; one opened from the panel just drops the
  // offer and shows the panel again.
  if (state.summaryOnly) return Close();
  state.pending.reset();
  state.note.clear();
  WebTransfer::ForgetAddressImport();
  Refresh();
}

void TransferMgr::OnClickImportOk() {
  if (!state.pending || SceneChangeRunning()) return;
  Sound::PlaySe("key1", 0);
  try {
    // Has to come before Close, which clears pending. If it throws, the overlay stays open and
    // summaryOnly is cleared, so the normal panel returns with the failure note.
    DataBank::Open().Replace<PlayerData>(App::PlayerKey(), *state.pending);
  } catch (const std::exception& e) {
    Log::Error(std::string("transfer: ") + e.what());
    state.pending.reset();
    state.summaryOnly = false;
    state.note = TEXT_IMPORT_FAILED;
    Refresh();
    return;
  }
  Log::Info("transfer: the imported save is now the save");
  Close();
  App::isMenuActive = false;
  // From here on OfferFile turns away dropped files while this flag stays set.
  App::isSceneMove = true;
  FadeTo("TOP");
  Sound::PlayBgm("bgmNone");  // the title has no music
}

}  // namespace kelbo
