#pragma once
// The lazy sequence of points a path hands out: current() reads the point, advance() moves
// to the next one. Round and round (circling) or back and forth (ping-pong); an empty path
// has no current point, a path of one point always gives that point.
#include <cstddef>
#include <vector>

#include "engine/object/Handle.h"

class PathEnumerator {
 public:
  enum class Order { Circling, PingPong };

  PathEnumerator() = default;
  PathEnumerator(std::vector<engine::ObjectHandle> points, Order order)
      : _points(std::move(points)), _order(order) {}

  bool empty() const { return _points.empty(); }
  engine::SceneObject* current() const;
  int index() const { return _index; }
  void advance();

 private:
  std::vector<engine::ObjectHandle> _points;
  Order _order = Order::Circling;
  int _index = 0;
  int _direction = 1;
};
