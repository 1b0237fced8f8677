/*
 * Keeps handles to the five texts of a row; they are empty until awake() fills them, so values set
 * before that would not show.
 */
#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

// One row of a ranking list.
class RankingPanelPrefabController : public engine::Component {
  ZK_COMPONENT(RankingPanelPrefabController)

 public:
  engine::ComponentHandle<engine::ui::Text> rankTxt, nameTxt, countryTxt, scoreTxt, starsTxt;

  void awake() override;
  void SetValues(const std::string& _rank, const std::string& _name, const std::string& _country,
                 const std::string& _score, const std::string& _stars);
};
