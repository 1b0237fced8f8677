#pragma once
// The path shower's effect: while switched on, the ping-pong paths of the level show their
// segments.
class Path_Showers_Class {
 public:
  bool _isSwitched = false;
  void Activate() { _isSwitched = true; }
  void De_Activate() { _isSwitched = false; }
};
