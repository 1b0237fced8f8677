/*
 * Steps an index through a fixed list of points, wrapping or turning at the ends.
 */
#include "zorvik/level/PathEnumerator.h"

engine::SceneObject* PathEnumerator::current() const {
  if (_points.empty()) return nullptr;
  return _points[static_cast<std::size_t>(_index)].get();
}

void PathEnumerator::advance() {
  const int n = static_cast<int>(_points.size());
  // With one point, the ping-pong branch would step to -1.
  if (n <= 1) return;
  if (_order == Order::Circling) {
    _index = (_index + 1) % n;
    return;
  }
  if (_index <= 0) _direction = 1;
  if (_index >= n - 1) _direction = -1;
  _index += _direction;
}
