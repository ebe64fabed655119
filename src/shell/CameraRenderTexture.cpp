/*
 * Adds one full-screen rectangle in the layout's colour on each update.
 */
#include "shell/CameraRenderTexture.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CameraRenderTexture);

void CameraRenderTexture::Configure(const LayoutValues& v) {
  std::string mat;
  v.Read("Mat", mat);
  // Without a Mat value the default colour stays, and its zero alpha makes Update draw nothing.
  if (!mat.empty()) Mat = ParseColor(mat);
}

void CameraRenderTexture::Update() {
  if (Mat.a <= 0.f) return;
  GuiRect r;
  r.fullScreen = true;
  r.color = Mat;
  r.layer = 10;
  Engine::Get().guiRects.push_back(r);
}

}  // namespace kelbo
