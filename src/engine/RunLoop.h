#pragma once
// The engine's run loop, used by the window, the browser page and the
// scripted driver alike.
// A frame polls the window's events once (they wait in the engine's input
// queue), runs fixed logic steps (each hands the waiting input to the game
// first) and draws, but only when something drawn changed (Redraw). Steps in
// which nothing would happen pass without running (StepSchedule), and the
// window's loop sleeps until input arrives or the next step that does
// something is due.
namespace kelbo {

class Engine;

class RunLoop {
 public:
  explicit RunLoop(Engine& engine) : engine_(engine) {}

  // One frame of exactly one logic step (the scripted driver's frame).
  // False once the player closed the window.
  bool Frame();
  // One frame in real time: as many steps as the time since the last call
  // owes. Of that time, sleptSeconds is what the loop chose to sleep; more
  // than a quarter second beyond it is a stall (a hidden page, a suspended
  // machine) and is not caught up. Steps that do nothing pass however many
  // are owed; of the steps that do something, at most a quarter second's
  // worth run. Input waiting is stepped at once: that step is taken early
  // and the next one waits the longer. The very first step is taken at once
  // too, so the first present shows the first scene. False once the window
  // closed. For hosts that call back once per display frame.
  bool Tick(double elapsedSeconds, double sleptSeconds = 0.0);
  // That very first step alone, drawing nothing, for a host that readies
  // the first scene's pictures before its first frame (the browser page);
  // the next Tick draws it and steps on as if it had taken the step itself.
  void FirstStep();
  // Ticks in real time until the window closes, waiting for input or the
  // next step that does something in between.
  void Run();
  // Seconds from now until the loop has work without input: the next owed
  // step, or the first one that does something when the steps until then
  // would do nothing (at most maxSeconds).
  double SecondsUntilWork(double maxSeconds);

 private:
  bool Step();
  Engine& engine_;
  double owed_ = 0.0;  // logic time not yet stepped (below zero after an early step)
};

}  // namespace kelbo
