/*
 * Holds an ordered list of points and serves it in two ways. Followers ask for an enumerator and
 * walk the points on their own, while start() and update() build and maintain the visible legs
 * between them. The legs are created once as children of this object; each frame update() switches
 * them with the path-shower flag and refits them to the points, which may move.
 */
#include "zorvik/level/Ping_Bong_Path_Definition.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/level/Level_Controller.h"

void Ping_Bong_Path_Definition::describe(engine::ComponentTypeBuilder<Ping_Bong_Path_Definition>& type) {
  using P = Ping_Bong_Path_Definition;
  type.field("PathmeshPrefab", &P::PathmeshPrefab)
      .field("EnablePathmesh", &P::EnablePathmesh)
      .field("CircularMotion", &P::CircularMotion)
      .field("Points", &P::Points)
      .field("Next_Point", &P::Next_Point);
}

// The enumerator gets a copy of the handle list: points added or removed later do not reach it,
// but the positions of the objects stay live.
PathEnumerator Ping_Bong_Path_Definition::Get_Path_Enumerator() const {
  return PathEnumerator(Points,
                        CircularMotion ? PathEnumerator::Order::Circling : PathEnumerator::Order::PingPong);
}

// The sum is open-ended: no closing distance from last to first is added, even with
// CircularMotion.
float Ping_Bong_Path_Definition::CalculateTotalDistance() const {
  float total = 0;
  for (std::size_t i = 1; i < Points.size(); ++i)
    if (Points[i - 1] && Points[i])
      total += glm::length(Points[i]->transform().position() - Points[i - 1]->transform().position());
  return total;
}

void Ping_Bong_Path_Definition::start() {
  if (!PathmeshPrefab) engine::log::error("Ping_Bong_Path_Definition : \nplease assign PathmeshPrefab");
  if (Points.size() < 2 || !PathmeshPrefab) return;
  // n points make at most n - 1 legs, so a circular path shows no leg from the last point back to
  // the first.
  for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
    if (!Points[i]) continue;
    const engine::Vec3 at = Points[i]->transform().position();
    const engine::Quat turn = Points[i]->transform().rotation();
    engine::SceneObject* leg = world().instantiate(PathmeshPrefab, &at, &turn, &object());
    if (!leg) continue;
    leg->setName("Pathmesh_Clone_" + std::to_string(i + 1));
    leg->setActive(EnablePathmesh);
    PathmeshClones.push_back(leg->handle());
    engine::SceneObject* part = leg->findDescendant("Leg");
    // An empty handle is stored when there is no "Leg" part, which keeps this list in step with
    // PathmeshClones.
    LegCloneTransform.push_back(part ? part->handle() : engine::ObjectHandle());
  }
  _NumOfClones = static_cast<int>(PathmeshClones.size());
}

void Ping_Bong_Path_Definition::update() {
  // With EnablePathmesh off, the legs stay inactive as start() left them.
  if (Points.size() < 2 || !EnablePathmesh) return;
  for (std::size_t i = 0; i < PathmeshClones.size() && i + 1 < Points.size(); ++i) {
    engine::SceneObject* leg = PathmeshClones[i].get();
    if (!leg || !Points[i] || !Points[i + 1]) continue;
    leg->setActive(Level_Controller::Extras_Manager.Path_Showers._isSwitched);
    const engine::Vec3 a = Points[i]->transform().position();
    const engine::Vec3 b = Points[i + 1]->transform().position();
    // Points in the same place give no direction to look in, so the old rotation is kept.
    if (glm::length(b - a) > 1e-6f) leg->transform().lookAt(b);
    if (engine::SceneObject* part = LegCloneTransform[i].get()) {
      engine::Vec3 s = part->transform().localScale();
      // Half the distance goes into the z scale: points 6 apart give 3. The x and y scales are
      // kept.
      s.z = glm::length(b - a) / 2;
      part->transform().setLocalScale(s);
    }
  }
}
