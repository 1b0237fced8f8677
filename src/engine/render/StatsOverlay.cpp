/*
 * Measures frames over a window of real time and draws the figures with the latest log lines as a
 * panel. endFrame counts frames and, when the window is long enough, has refresh rebuild the text;
 * fill runs as one of the renderer's interface sources and only places glyphs that are already
 * laid out. shown_ caches each line with its layout, while lines_ carries the bare text for
 * callers. Without a text system the lines are still built, but only the backdrop is drawn.
 */
#include "engine/render/StatsOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ProcessStats.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextSystem.h"

namespace engine {

namespace {
constexpr int kLogLines = 6;
// Counted in bytes, the three dots included, so text outside ASCII is cut after fewer characters.
constexpr std::size_t kMaxLineChars = 72;
constexpr float kMargin = 8, kPadding = 6, kFontPx = 14, kLineHeight = 18;

// Turns "Window : \nno context" at error level into "[E] Window : no context": the newline becomes
// a space only where none stands before it.
std::string oneLine(const log::Entry& e) {
  static constexpr const char* kTags[] = {"D", "I", "W", "E"};
  // The level's number picks the tag, so the table must keep the order of the enum.
  std::string text = fmt::format("[{}] ", kTags[static_cast<int>(e.level)]);
  // Messages are "Source : \nwhat happened"; on screen one line reads better.
  for (char c : e.message) {
    if (c == '\n') {
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  if (text.size() > kMaxLineChars) {
    // The cut starts at byte 69 to leave room for the dots, then moves back while it would land
    // inside a multi-byte character.
    std::size_t cut = kMaxLineChars - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8
    text = text.substr(0, cut) + "...";
  }
  return text;
}

text::Rgba8 colourOf(log::Level level) {
  switch (level) {
    case log::Level::Error:
      return {255, 120, 110, 255};
    case log::Level::Warn:
      return {255, 214, 120, 255};
    default:
      return {210, 215, 225, 255};
  }
}

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
}  // namespace

StatsOverlay::StatsOverlay(Engine& engine, Renderer& renderer, text::TextSystem* texts)
    : engine_(engine), renderer_(renderer), texts_(texts), self_(std::make_shared<StatsOverlay*>(this)) {
  // The engine may destroy the renderer first, so the overlay never reaches back to it
  // when it goes; its interface source just stops drawing.
  std::weak_ptr<StatsOverlay*> self = self_;
  // The source holds a weak pointer, so self_ going away with the overlay is what makes lock fail.
  // The pointer inside is this object's address, which is why the class cannot be copied.
  renderer_.addInterfaceSource([self](DrawList2D& list, Vec2 screen) {
    if (auto overlay = self.lock()) (*overlay)->fill(list, screen);
  });
  engine_.world().provide<StatsOverlay>(this);
  windowStart_ = std::chrono::steady_clock::now();
  windowCpu_ = ProcessStats::cpuSeconds();
}

StatsOverlay::~StatsOverlay() = default;

void StatsOverlay::setVisible(bool visible) {
  // Setting the same state again must not restart the window or throw away the layouts.
  if (visible == visible_) return;
  visible_ = visible;
  // A fresh measuring window: the figures never mix frames from before the switch.
  windowStart_ = std::chrono::steady_clock::now();
  windowCpu_ = ProcessStats::cpuSeconds();
  windowFrames_ = 0;
  // An empty shown_ also tells fill and endFrame that the lines have to be built.
  shown_.clear();
  lines_.clear();
}

void StatsOverlay::endFrame(Engine& /*engine*/) {
  if (!visible_) return;
  // Copied because the draw call line shows this last frame alone, while the times are averages
  // over the window.
  lastFrame_ = renderer_.stats();
  ++windowFrames_;
  const auto now = std::chrono::steady_clock::now();
  const double wall = std::chrono::duration<double>(now - windowStart_).count();
  // With no lines yet they are built at once, so lines() fills even if fill never runs. After that
  // the window has to reach refreshSeconds_.
  if (!shown_.empty() && wall < refreshSeconds_) return;
  const double cpu = ProcessStats::cpuSeconds();
  refresh(wall, cpu - windowCpu_, windowFrames_);
  // The new window starts at the time measured above, so the cost of refresh counts towards it and
  // no time is lost between windows.
  windowStart_ = now;
  windowCpu_ = cpu;
  windowFrames_ = 0;
}

void StatsOverlay::refresh(double wallSeconds, double cpuSeconds, int frames) {
  // 30 frames in 0.5 s give 16.7 ms and 60 fps; 0.15 s of CPU time over them gives 5.0 ms a frame.
  // Zero frames show as 0 instead of dividing by zero.
  const double perFrame = frames > 0 ? 1000.0 * wallSeconds / frames : 0;
  const text::Rgba8 white{255, 255, 255, 255};
  std::vector<std::pair<std::string, text::Rgba8>> want;
  want.emplace_back(
      fmt::format("frame {:.1f} ms ({:.0f} fps)   CPU {:.1f} ms a frame", perFrame,
                  perFrame > 0 ? 1000.0 / perFrame : 0.0, frames > 0 ? 1000.0 * cpuSeconds / frames : 0.0),
      white);
  want.emplace_back(
      fmt::format("draw calls {}   meshes {}   triangles {}   particles {}", lastFrame_.drawCalls,
                  lastFrame_.meshes, lastFrame_.triangles, lastFrame_.particles),
      white);
  const std::string aa = renderer_.samples() > 1 ? fmt::format("{}x AA", renderer_.samples()) : "no AA";
  want.emplace_back(
      fmt::format("memory {:.0f} MB (peak {:.0f} MB)   {}", megabytes(ProcessStats::residentBytes()),
                  megabytes(ProcessStats::peakResidentBytes()), aa),
      white);
  for (const log::Entry& e : log::recent(kLogLines)) want.emplace_back(oneLine(e), colourOf(e.level));

  // A cleared atlas drops the glyphs every laid-out line points at.
  const std::size_t glyphs = texts_ ? texts_->atlas().glyphCount() : 0;
  // A glyph count lower than after the last refresh is the sign of a clear, and every line is then
  // laid out again.
  const bool atlasCleared = glyphs < atlasGlyphs_;
  shown_.resize(want.size());
  lines_.clear();
  for (std::size_t i = 0; i < want.size(); ++i) {
    Line& line = shown_[i];
    lines_.push_back(want[i].first);
    // Lines are compared slot by slot, so a new log entry that shifts the others costs a layout
    // for each shifted line, while unchanged figures cost none.
    if (!atlasCleared && line.text == want[i].first && line.color == want[i].second) continue;
    line.text = want[i].first;
    line.color = want[i].second;
    line.laid = {};
    if (!texts_) continue;
    text::TextBlock block;
    block.text = line.text;
    // Laid out from the origin; fill adds the line's place on screen, so a layout does not depend
    // on its row.
    block.rect = {0, 0, 4096, kLineHeight * 2};
    block.role = text::FontRole::General;
    block.sizePx = static_cast<int>(kFontPx);
    block.color = line.color;
    block.hAlign = text::HAlign::Left;
    block.wrap = false;
    line.laid = texts_->layout(block);
  }
  // Counted after the layouts, which may have added glyphs of their own.
  atlasGlyphs_ = texts_ ? texts_->atlas().glyphCount() : 0;
}

void StatsOverlay::fill(DrawList2D& list, Vec2 screen) {
  if (!visible_) return;
  if (shown_.empty()) refresh(0, 0, 0);  // shown this frame: the figures follow at its end
  const float width = screen.x - 2 * kMargin;
  // Three figure lines and six log lines give 2 * 6 + 9 * 18 = 174 pixels.
  const float height = 2 * kPadding + kLineHeight * static_cast<float>(shown_.size());
  const ClipRect clip{kMargin, kMargin, width, height};
  auto corner = [](float x, float y, float u, float v, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a) { return Vertex2D{x, y, u, v, r, g, b, a}; };
  const Vertex2D back[4] = {corner(kMargin, kMargin, 0, 0, 0, 0, 0, 170),
                            corner(kMargin + width, kMargin, 0, 0, 0, 0, 0, 170),
                            corner(kMargin + width, kMargin + height, 0, 0, 0, 0, 0, 170),
                            corner(kMargin, kMargin + height, 0, 0, 0, 0, 0, 170)};
  // Added before the text so that it lies beneath it; alpha 170 of 255 lets about a third of the
  // scene through.
  list.addQuad(back, {});
  float top = kMargin + kPadding;
  for (const Line& line : shown_) {
    const float left = kMargin + kPadding;
    for (const text::QuadBatch& batch : line.laid.batches) {
      // Glyphs come grouped by atlas page, and each page is a texture of its own.
      const TextureKey key{TextureKey::Kind::GlyphAtlas, batch.page};
      for (const text::GlyphQuad& q : batch.quads) {
        const Vertex2D v[4] = {
            corner(left + q.x0, top + q.y0, q.u0, q.v0, q.color.r, q.color.g, q.color.b, q.color.a),
            corner(left + q.x1, top + q.y0, q.u1, q.v0, q.color.r, q.color.g, q.color.b, q.color.a),
            corner(left + q.x1, top + q.y1, q.u1, q.v1, q.color.r, q.color.g, q.color.b, q.color.a),
            corner(left + q.x0, top + q.y1, q.u0, q.v1, q.color.r, q.color.g, q.color.b, q.color.a)};
        // Lines are not wrapped, so the clip cuts a long one at the panel's edge.
        list.addQuad(v, key, clip);
      }
    }
    top += kLineHeight;
  }
}

}  // namespace engine
