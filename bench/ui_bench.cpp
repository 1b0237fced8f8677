// Interface cost per frame: laying out a panel of 40 widgets (20 images, buttons and
// frames, 20 texts) and filling the draw list. "Steady" is the usual frame (glyphs and
// text layouts cached); "CounterTicks" changes one text every frame, as a countdown does;
// "Animating" scales the panel's frame every frame, as the open animation does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Entries 0 to 18 label the items and entry 19 is the counter's first text, so the Panel
// constructor needs all 20.
const char* kTexts[20] = {"Level Completed",
                          "You have 12 eggs available",
                          "A lost egg will be recovered once every 15 minutes",
                          "OK",
                          "Yes",
                          "No",
                          "Store",
                          "Power-ups",
                          "Time Slowers",
                          "Path Showers",
                          "Free 15 Diamonds",
                          "Playing the game confirms that you agree to the Terms of Service",
                          "Enter your name",
                          "Accept",
                          "Score : 12450",
                          "Level 23",
                          "Chapter will be available in 02:14:55",
                          "Or unlock it now for 250 diamonds",
                          "Loading ...",
                          "Ad not ready yet"};

// Member order matters: the UI system inside `engine` is given a bare pointer to `texts`, and
// members are destroyed in reverse, so the engine goes before the text system it points to. `ui`,
// `frame` and `counter` point into the engine and own nothing.
struct Panel {
  std::unique_ptr<text::TextSystem> texts = std::make_unique<text::TextSystem>();
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  SceneObject* frame = nullptr;
  Text* counter = nullptr;
  // The same list goes to each fill, including the one that ends the constructor, so the timed
  // fills don't start with a new list.
  DrawList2D list;

  Panel() {
    Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    // The benchmarks here call fill() directly and run no engine frame, so the clock's step has no
    // part in the figures.
    engine = std::make_unique<Engine>(options, std::make_unique<VirtualClock>(1.0 / 60));
    ui = &engine->addSystem(std::make_unique<UiSystem>(engine->world(), texts.get()));
    ui->setScreenSize({720, 1280});
    World& w = engine->world();
    SceneObject& canvas = w.createObject("GameCanvas");
    canvas.addComponent<Canvas>();
    SceneObject& content = w.createObject("Content", &canvas);
    content.addComponent<RectTransform>().stretchToParent();
    frame = &w.createObject("Frame", &content);
    auto& fr = frame->addComponent<RectTransform>();
    fr.sizeDelta = {900, 1400};
    auto& background = frame->addComponent<Image>();
    background.cornerRadius = 40;
    // 19 more images: 10 buttons (rounded), 9 plain strips; 20 texts inside them and the frame.
    for (int i = 0; i < 19; ++i) {
      SceneObject& o = w.createObject("item" + std::to_string(i), frame);
      auto& rt = o.addComponent<RectTransform>();
      // Both anchors sit at the middle of the frame's top edge and the offsets run downwards: item
      // 18 is at -60 - 70 * 18 = -1320, within the frame's height of 1400.
      rt.anchorMin = rt.anchorMax = {0.5f, 1};
      rt.anchoredPosition = {0, -60.0f - 70.0f * static_cast<float>(i)};
      rt.sizeDelta = {800, 60};
      auto& img = o.addComponent<Image>();
      img.color = {0.2f, 0.5f, 0.9f, 1};
      // Items 0 to 9 are the buttons; 10 to 18 keep square corners and take no Button.
      if (i < 10) {
        img.cornerRadius = 20;
        o.addComponent<Button>();
      }
      // A child of its item, stretched over it, so the label takes its box from the item and needs
      // no position of its own.
      SceneObject& label = w.createObject("txt" + std::to_string(i), &o);
      label.addComponent<RectTransform>().stretchToParent();
      auto& t = label.addComponent<Text>();
      t.text = kTexts[i];
      t.fontRole = text::FontRole::General;
      t.fontSize = i % 3 == 0 ? 30 : 23;
      t.alignment = Text::Alignment::MiddleCenter;
      // On for items 1, 5, 9, 13 and 17, so the panel mixes fitted texts with texts of a fixed
      // size.
      t.bestFit = i % 4 == 1;
      t.bestFitMaxSize = 30;
    }
    // Hung from the frame's bottom edge, unlike the items. As a child of the frame it takes part
    // in the scaling of BM_PanelAnimating, and `counter` keeps it in reach for
    // BM_PanelCounterTicks.
    SceneObject& last = w.createObject("counterTxt", frame);
    auto& lr = last.addComponent<RectTransform>();
    lr.anchorMin = lr.anchorMax = {0.5f, 0};
    lr.anchoredPosition = {0, 80};
    lr.sizeDelta = {600, 60};
    counter = &last.addComponent<Text>();
    counter->text = kTexts[19];
    counter->fontRole = text::FontRole::General;
    counter->alignment = Text::Alignment::MiddleCenter;
    ui->fill(list);  // first frame: shaping and glyph rasterising
  }
};

// Nothing changes between fills, which makes this the baseline for the two cases below.
void BM_PanelSteady(benchmark::State& state) {
  Panel p;
  for (auto _ : state) {
    p.ui->fill(p.list);
    benchmark::DoNotOptimize(p.list.vertices.data());
  }
  state.counters["widgets"] = static_cast<double>(p.ui->widgetCount());
  // Six indices, two triangles, count as one quad, so 600 indices read as 100. The list still
  // holds the last fill at this point.
  state.counters["quads"] = static_cast<double>(p.list.indices.size() / 6);
  state.counters["batches"] = static_cast<double>(p.list.batches.size());
}
BENCHMARK(BM_PanelSteady)->Unit(benchmark::kMicrosecond);

void BM_PanelCounterTicks(benchmark::State& state) {
  Panel p;
  int seconds = 0;
  for (auto _ : state) {
    // Wraps after an hour's worth of seconds, so from iteration 3600 on the texts repeat earlier
    // ones.
    const int s = seconds++ % 3600;
    // Without padding, 65 seconds give "00:1:5", so the length varies a little from tick to tick.
    // The other 19 texts stay as they were.
    p.counter->text = "00:" + std::to_string(s / 60) + ":" + std::to_string(s % 60);
    p.ui->fill(p.list);
    benchmark::DoNotOptimize(p.list.vertices.data());
  }
}
BENCHMARK(BM_PanelCounterTicks)->Unit(benchmark::kMicrosecond);

// The scale is set on the frame, the parent of the items and the counter, so one change per
// iteration reaches the whole panel.
void BM_PanelAnimating(benchmark::State& state) {
  Panel p;
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    // The cast drops the whole part of t, leaving a sawtooth: t = 1.5 gives 0.8 + 0.4 * 0.5 = 1.0.
    // The scale climbs from 0.8 towards 1.2 in about 62 iterations, then jumps back.
    const float s = 0.8f + 0.4f * (t - static_cast<float>(static_cast<int>(t)));
    p.frame->transform().setLocalScale({s, s, 1});
    p.ui->fill(p.list);
    benchmark::DoNotOptimize(p.list.vertices.data());
  }
}
BENCHMARK(BM_PanelAnimating)->Unit(benchmark::kMicrosecond);

}  // namespace
