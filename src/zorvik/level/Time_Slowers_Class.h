#pragma once
// The time slower's effect: the whole game world at half speed and the level's countdown
// held, until it is switched off.
class Time_Slowers_Class {
 public:
  static constexpr double kTimeScale = 0.5;
  void Activate();
  void De_Activate();
};
