/*
 * Looks up the world's report service and logs the skipped report if there is none; callers must
 * check for nullptr.
 */
#include "zorvik/guide/GameServiceReports.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"

GameServiceReports* GameServiceReports::of(engine::World& world, const std::string& what) {
  auto* reports = world.service<GameServiceReports>();
  if (!reports) engine::log::info("GameServiceReports : \nno game services here; {} skipped", what);
  return reports;
}
