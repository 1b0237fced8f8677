#pragma once
#include <string>

// The two game clocks the rest of the game consults: the play clock gates the level
// countdown, the master clock gates every moving part (paths, rotators, films, power-up
// animations). Moving parts also stand still while a dialog is open.
class TimerManagerClass {
 public:
  std::string _timerText = "00:00";
  bool _isPlayTimerEnabled = false;
  bool _isMasterTimerEnabled = true;

  void Resume_PlayTimer() { _isPlayTimerEnabled = true; }
  void Pause_PlayTimer() { _isPlayTimerEnabled = false; }
  void Resume_MasterTimer() { _isMasterTimerEnabled = true; }
  void Pause_MasterTimer() { _isMasterTimerEnabled = false; }
};
