/*
 * Opens one font file for both FreeType and HarfBuzz and reads its vertical metrics. load() maps
 * the file into a blob, builds the FreeType face and then the HarfBuzz font on those same bytes,
 * and returns the object only when both stand. The blob must therefore outlive both, and the
 * FT_Library passed in must outlive the object.
 */
#include "engine/text/FontFace.h"

#include "engine/log/Log.h"

namespace engine::text {

std::unique_ptr<FontFace> FontFace::load(FT_Library library, const std::string& path, int index) {
  // Each early return below destroys this half-built object, so members must be null or valid at
  // every step.
  std::unique_ptr<FontFace> face(new FontFace());
  face->_path = path;
  face->_index = index;
  // One mapping of the file serves both libraries: opened by each, a face's file would be
  // mapped twice and its pages counted twice in the process's resident memory.
  face->_blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (face->_blob == nullptr) {
    log::error("FontFace: cannot read \"{}\"", path);
    return nullptr;
  }
  unsigned length = 0;
  const char* data = hb_blob_get_data(face->_blob, &length);
  // FreeType does not copy the buffer; it goes on reading from the blob until FT_Done_Face.
  if (FT_Error err = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data),
                                        static_cast<FT_Long>(length), index, &face->_ft);
      err != 0) {
    face->_ft = nullptr;
    log::error("FontFace: cannot open \"{}\" (face {}): FreeType error {}", path, index, err);
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face->_ft)) {
    log::error("FontFace: \"{}\" is not a scalable font", path);
    return nullptr;
  }
  face->_family = face->_ft->family_name ? face->_ft->family_name : "";

  hb_face_t* hbFace = hb_face_create(face->_blob, static_cast<unsigned>(index));
  face->_hb = hb_font_create(hbFace);
  // Drops only the local reference, as the font holds its own.
  hb_face_destroy(hbFace);
  const unsigned upem = hb_face_get_upem(hb_font_get_face(face->_hb));
  face->_unitsPerEm = upem > 0 ? static_cast<float>(upem) : 1000.0f;
  // With the scale equal to the units per em, HarfBuzz reports plain font units, so the division
  // below gives em: an ascender of 900 at 1000 units becomes 0.9.
  hb_font_set_scale(face->_hb, static_cast<int>(face->_unitsPerEm), static_cast<int>(face->_unitsPerEm));

  hb_font_extents_t extents{};
  // Without usable horizontal extents the defaults from the class stay, 0.8 up and 0.2 down.
  if (hb_font_get_h_extents(face->_hb, &extents) && extents.ascender > 0) {
    face->_ascender = static_cast<float>(extents.ascender) / face->_unitsPerEm;
    face->_descender = static_cast<float>(extents.descender) / face->_unitsPerEm;
    face->_lineGap = static_cast<float>(extents.line_gap) / face->_unitsPerEm;
  }
  return face;
}

FontFace::~FontFace() {
  if (_hb != nullptr) hb_font_destroy(_hb);
  if (_ft != nullptr) FT_Done_Face(_ft);
  if (_blob != nullptr) hb_blob_destroy(_blob);  // after FreeType, which reads from it
}

bool FontFace::hasGlyph(char32_t codepoint) const {
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the "missing glyph" box, so it does not count as having the character.
  return hb_font_get_nominal_glyph(_hb, codepoint, &glyph) && glyph != 0;
}

bool FontFace::isBold() const { return _ft != nullptr && (_ft->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

}  // namespace engine::text
