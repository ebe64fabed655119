#pragma once
// Help buttons: the open button on a screen (carrying that screen's help key)
// and the close button inside the overlay.
#include <string>

#include "engine/Behaviour.h"

namespace kelbo {

class BtnHelpClose : public Behaviour {
 public:
  std::string helpScene;

  void Configure(const LayoutValues& v) override { v.Read("helpScene", helpScene); }

  void OnClickOpen();
  void OnClick();
};

}  // namespace kelbo
