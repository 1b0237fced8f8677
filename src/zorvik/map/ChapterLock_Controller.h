#pragma once
// The lock over a chapter not yet open. The first of them bounds the map camera; tapping a
// visible lock opens the chapter-unlock dialog. Open chapters hide their locks.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class ChapterLock_Controller : public engine::Component {
  ZK_COMPONENT(ChapterLock_Controller)

 public:
  int chapterNumber = 0;

  static void describe(engine::ComponentTypeBuilder<ChapterLock_Controller>& type);
  void start() override;
  void onPointerClick() override;
  void Click_Action();
};
