/*
 * Sets the camera's orthographic size from the screen's height-over-width ratio, so that the base
 * height, the base width or both stay in view. Awake runs this once; Update repeats it only when
 * _isAlwaysUpdate is set.
 */
#include "shell/CanvasScalerMy.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace kelbo {

KELBO_BEHAVIOUR(CanvasScalerMy);

void CanvasScalerMy::Configure(const LayoutValues& v) {
  int type = static_cast<int>(_baseType);
  v.Read("_baseType", type);
  _baseType = static_cast<BaseType>(type);
  v.Read("_baseWidth", _baseWidth);
  v.Read("_baseHeight", _baseHeight);
  v.Read("_pixelPerUnit", _pixelPerUnit);
  v.Read("_isAlwaysUpdate", _isAlwaysUpdate);
}

namespace {
// Equal within a relative tolerance, with a tiny absolute floor near zero.
bool Approximately(float a, float b) {
  float tol = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
  return std::fabs(b - a) < tol;
}
}  // namespace

void CanvasScalerMy::UpdateOrthographicSize() {
  Engine& e = Engine::Get();
  float aspect = static_cast<float>(e.backend().ScreenHeight()) / static_cast<float>(e.backend().ScreenWidth());
  // _currentAspect starts at 0, so the first call gets through; later ones stop here until the
  // screen's shape changes.
  if (Approximately(aspect, _currentAspect)) return;
  _currentAspect = aspect;
  if (!_camera) _camera = &e.camera;
  float size = _baseHeight / _pixelPerUnit * 0.5f;
  if (_baseType == BaseType::Height) {
    _camera->SetOrthographicSize(size);
    return;
  }
  float baseAspect = _baseHeight / _baseWidth;
  // With the default base values size is 9.6 and baseAspect 1.5: aspect 2 gives 12.8 to keep the
  // width, aspect 1.2 keeps 9.6.
  if (_baseType == BaseType::Width || aspect >= baseAspect)
    _camera->SetOrthographicSize(size * (aspect / baseAspect));
  else
    _camera->SetOrthographicSize(size);
}

}  // namespace kelbo
