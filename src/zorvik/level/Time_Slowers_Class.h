#pragma once
// The time slower's effect: the whole game world at half speed and the level's countdown
// held, until it is switched off.
class Time_Slowers_Class {
 public:
  static constexpr double kTimeScale = 0.5;
  void Activate();
  void De_Activate();
  // Leaving the level while it runs: the world's speed is put back at once (an
  // interstitial shown on the way would otherwise hand the half speed to the next scene);
  // the clocks are the scene load's to restart.
  void Cancel();
  bool isActive() const { return _isActive; }

 private:
  bool _isActive = false;
};
