#pragma once
// The engine's run loop, used by the window, the browser page and the
// scripted driver alike.
// A drawn frame polls the window's events once (they wait in the engine's
// input queue), runs fixed logic steps (each hands the waiting input to the
// game first) and draws.
namespace kelbo {

class Engine;

class RunLoop {
 public:
  explicit RunLoop(Engine& engine) : engine_(engine) {}

  // One drawn frame of exactly one logic step (the scripted driver's frame).
  // False once the player closed the window.
  bool Frame();
  // One drawn frame in real time: as many steps as the time since the last
  // call owes (at most a quarter second's worth after a stall). False once the
  // window closed. For hosts that call back once per display frame.
  bool Tick(double elapsedSeconds);
  // Ticks in real time until the window closes.
  void Run();

  // Whether a tick that ran no step draws anyway (the window does; the
  // browser's canvas keeps its last picture).
  bool drawIdleFrames = true;

 private:
  Engine& engine_;
  double owed_ = 0.0;  // logic time not yet stepped
};

}  // namespace kelbo
