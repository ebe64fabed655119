#pragma once
// The player's "fewer motions" choice as the animations use it. A reduced
// motion keeps its time: a pop, hop or shake becomes a held pose that lasts as
// long as the motion did, so the gates and callbacks after it come on the same
// frames and the random draws stay the same (a still shake still draws its
// direction). Read when an animation starts, so a change shows from the next one.
namespace kelbo {

class Motion {
 public:
  static bool Reduced();
  // A shake's strength: none while reduced.
  static float Shake(float strength);
  // A swell or shrink as a factor of the resting size: 1 while reduced.
  static float Swell(float factor);
  // A hop or drop: its resting place while reduced.
  static float Travel(float to, float rest);
};

}  // namespace kelbo
