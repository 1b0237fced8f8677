/*
 * Turns a paragraph's code points into glyph runs that do not depend on a pixel size. The itemizer
 * splits the text, HarfBuzz shapes each piece in one reused buffer, and advances are summed per
 * cluster so that lines can be measured without walking the glyphs. Break opportunities come last.
 * Since the buffer is a member, one Shaper can shape only one paragraph at a time.
 */
#include "engine/text/Shaper.h"

#include "engine/text/Itemizer.h"
#include "engine/text/LineBreaker.h"

namespace engine::text {

Shaper::Shaper() : _buffer(hb_buffer_create()) {}

Shaper::~Shaper() { hb_buffer_destroy(_buffer); }

ShapedParagraph Shaper::shape(FontLibrary& fonts, std::u32string text, std::vector<uint32_t> byteOffsets,
                              TextDirection direction, FontRole role, bool bold) {
  ShapedParagraph out;
  out.text = std::move(text);
  out.byteOffsets = std::move(byteOffsets);
  out.visual = direction == TextDirection::Visual;
  const size_t n = out.text.size();
  out.clusterAdvance.assign(n, 0.0f);
  out.clusterStart.assign(n, 0);
  // An empty paragraph stays without runs and line breaks.
  if (n == 0) return out;

  const Itemizer::Result items = Itemizer::itemize(fonts, out.text, direction, role, bold);
  out.rightToLeft = items.rightToLeft;
  std::vector<hb_codepoint_t> context(out.text.begin(), out.text.end());

  for (const Itemizer::Run& item : items.runs) {
    ShapedRun run;
    run.start = item.start;
    run.end = item.end;
    run.level = item.level;
    run.font = item.font;
    // Set before the face is looked up, so a run without a face still starts a cluster, with no
    // glyphs and zero advance.
    out.clusterStart[item.start] = 1;
    const FontFace* face = fonts.face(item.font);
    if (face == nullptr) {
      out.runs.push_back(std::move(run));
      continue;
    }
    hb_buffer_clear_contents(_buffer);
    // Adding a slice of the whole text makes HarfBuzz number clusters from the paragraph's start:
    // a run [5, 8) yields clusters from 5 to 7, which index the per-code-point arrays directly.
    hb_buffer_add_utf32(_buffer, context.data(), static_cast<int>(n), item.start,
                        static_cast<int>(item.end - item.start));
    hb_buffer_set_direction(_buffer, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(_buffer, item.script);
    unsigned flags = HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES;
    if (item.start == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (item.end == n) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(_buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(face->hbFont(), _buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(_buffer, &count);
    const float perUnit = 1.0f / face->unitsPerEm();
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph glyph;
      glyph.glyphId = infos[g].codepoint;
      glyph.cluster = infos[g].cluster;
      glyph.advance = static_cast<float>(positions[g].x_advance) * perUnit;
      glyph.xOffset = static_cast<float>(positions[g].x_offset) * perUnit;
      glyph.yOffset = static_cast<float>(positions[g].y_offset) * perUnit;
      if (glyph.cluster < n) {
        out.clusterStart[glyph.cluster] = 1;
        // Several glyphs can share a cluster, so their advances add up. When code points 3 and 4
        // form a ligature, the whole advance lands on 3, and 4 keeps advance 0 and no start mark.
        out.clusterAdvance[glyph.cluster] += glyph.advance;
      }
      run.glyphs.push_back(glyph);
    }
    out.runs.push_back(std::move(run));
  }
  out.lineBreaks = LineBreaker::opportunities(out.text, out.visual && out.rightToLeft);
  return out;
}

}  // namespace engine::text
