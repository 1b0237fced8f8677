// Text layout cost for one interface panel: 20 texts (title, messages, captions, counters)
// laid out per frame. "Cached" is the steady state (shaped paragraphs and glyphs reused);
// "Shaping" clears the shaping cache every time, as when every text changes at once.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/RtlText.h"
#include "engine/text/TextSystem.h"

using namespace engine::text;

namespace {

// The two lists are parallel: the loop runs over the English one and uses the same index in the
// Arabic one, so a text added to the first needs a partner in the second.
std::vector<TextBlock> panel(bool arabic) {
  const std::vector<std::string> english = {
      "Level Completed",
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
      "Playing the game confirms that you agree to the Terms of Service and the Privacy Policy",
      "Enter your name",
      "Accept",
      "Score : 12450",
      "Level 23",
      "Chapter will be available in 02:14:55",
      "Or unlock it now for 250 diamonds",
      "Loading ...",
      "Ad not ready yet",
  };
  const std::vector<std::string> arabicTexts = {
      "اكتمل المستوى",
      "لديك 12 بيضة متاحة",
      "ستستعاد البيضة المفقودة مرة كل 15 دقيقة",
      "حسناً",
      "نعم",
      "لا",
      "المتجر",
      "المعززات",
      "مبطئات الوقت",
      "مظهرات المسار",
      "15 ماسة مجاناً",
      "اللعب يؤكد موافقتك على شروط الخدمة وسياسة الخصوصية",
      "أدخل اسمك",
      "قبول",
      "النتيجة : 12450",
      "المستوى 23",
      "سيتوفر الفصل بعد 02:14:55",
      "أو افتحه الآن مقابل 250 ماسة",
      "جار التحميل ...",
      "الإعلان غير جاهز بعد",
  };
  std::vector<TextBlock> blocks;
  for (size_t i = 0; i < english.size(); ++i) {
    TextBlock b;
    // Rows are 40 apart but 120 high, so the boxes overlap; layoutPanel() lays the blocks out one
    // at a time, so they don't affect one another.
    b.rect = {20, 40.0f * static_cast<float>(i), 400, 120};
    // Seven texts (0, 3, ... 18) get 30 px and the other 13 get 23.
    b.sizePx = i % 3 == 0 ? 30 : 23;
    b.hAlign = HAlign::Center;
    b.vAlign = VAlign::Middle;
    // Best fit is on for texts 1, 5, 9, 13 and 17, with 14 and 30 as its bounds.
    b.bestFit = {i % 4 == 1, 14, 30};
    if (arabic) {
      b.role = FontRole::Arabic;
      b.bold = true;
      b.sizePx += 5;
      // Converted while the panel is built, so the cost of the display form is not in the measured
      // layout time.
      b.text = RtlText::toDisplayForm(arabicTexts[i]);
    } else {
      b.role = FontRole::General;
      b.text = english[i];
    }
    blocks.push_back(b);
  }
  return blocks;
}

// Both kinds of run start from the same warmed state; `clearShaping` decides whether it is kept
// between iterations.
void layoutPanel(benchmark::State& state, bool arabic, bool clearShaping) {
  TextSystem text;
  const std::vector<TextBlock> blocks = panel(arabic);
  for (const TextBlock& b : blocks) text.layout(b);  // warm the atlas
  size_t glyphs = 0;
  for (auto _ : state) {
    // Inside the timed loop, so emptying the cache counts too. It happens once per panel, before
    // the first of its 20 texts.
    if (clearShaping) text.textLayout().clearCache();
    for (const TextBlock& b : blocks) {
      const LaidOutText out = text.layout(b);
      glyphs += out.glyphs.size();
      // Makes the compiler treat the result as used, so the layout cannot be dropped as dead work.
      benchmark::DoNotOptimize(out.batches.data());
    }
  }
  // The library divides this total by the elapsed time: 100 panels in 0.01 s are 2000 texts, shown
  // as 200000 a second.
  state.counters["texts/s"] = benchmark::Counter(static_cast<double>(state.iterations() * blocks.size()),
                                                 benchmark::Counter::kIsRate);
  // The blocks stay the same during a run, so this average is a check on the input: a change here
  // means that texts or their layout changed, not the speed.
  state.counters["glyphs/panel"] = static_cast<double>(glyphs) / static_cast<double>(state.iterations());
}

// The flags are `arabic`, then `clearShaping`. Each call makes its own TextSystem, which is warmed
// afresh before timing.
void BM_PanelCachedEnglish(benchmark::State& state) { layoutPanel(state, false, false); }
void BM_PanelCachedArabic(benchmark::State& state) { layoutPanel(state, true, false); }
void BM_PanelShapingEnglish(benchmark::State& state) { layoutPanel(state, false, true); }
void BM_PanelShapingArabic(benchmark::State& state) { layoutPanel(state, true, true); }

}  // namespace

BENCHMARK(BM_PanelCachedEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelCachedArabic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelShapingEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelShapingArabic)->Unit(benchmark::kMicrosecond);
