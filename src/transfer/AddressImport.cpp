#include "transfer/AddressImport.h"

#include "engine/ClassState.h"
#include "engine/Registry.h"
#include "transfer/TransferMgr.h"
#include "transfer/WebTransfer.h"

namespace kelbo {

KELBO_BEHAVIOUR(AddressImport);

namespace {
struct AddressState {
  std::string code;
  bool addressRead = false;
};
AddressState state;
KELBO_CLASS_RESET(AddressImport, [] { state = {}; });
}  // namespace

void AddressImport::OfferAtTitle(const std::string& code) {
  state.code = code;
  state.addressRead = true;
}

void AddressImport::Start() {
  // The page's address is read once per run: a later visit to the title
  // (after OK, Cancel or a new game) must not ask again.
  if (!state.addressRead) OfferAtTitle(WebTransfer::AddressCode());
  if (state.code.empty()) return;
  const std::string code = state.code;
  state.code.clear();
  TransferMgr::OfferCode(code);
}

}  // namespace kelbo
