#pragma once
// One loaded font file: a FreeType face for rasterising and a HarfBuzz font for shaping.
// The HarfBuzz font works in font units (scale = units per em) so one shaping result
// serves every pixel size; FreeType is set to the wanted pixel size per glyph.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>

namespace engine::text {

class FontFace {
 public:
  // Nullptr (after logging) when the file cannot be opened or is not a scalable font.
  static std::unique_ptr<FontFace> load(FT_Library library, const std::string& path, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& path() const { return _path; }
  int index() const { return _index; }
  const std::string& family() const { return _family; }
  FT_Face ftFace() const { return _ft; }
  hb_font_t* hbFont() const { return _hb; }

  // Vertical metrics in em (ascender positive up, descender negative).
  float ascender() const { return _ascender; }
  float descender() const { return _descender; }
  float lineGap() const { return _lineGap; }
  float unitsPerEm() const { return _unitsPerEm; }

  bool hasGlyph(char32_t codepoint) const;
  bool isBold() const;

 private:
  FontFace() = default;

  std::string _path;
  int _index = 0;
  std::string _family;
  hb_blob_t* _blob = nullptr;  // the file's bytes, shared by FreeType and HarfBuzz
  FT_Face _ft = nullptr;
  hb_font_t* _hb = nullptr;
  float _ascender = 0.8f;
  float _descender = -0.2f;
  float _lineGap = 0.0f;
  float _unitsPerEm = 1000.0f;
};

}  // namespace engine::text
