/*
 * Finds installed fonts through fontconfig and answers which font draws a code point for a role
 * and weight. A lookup goes through chain(), which builds the sorted list of candidates on first
 * use; the charsets then pick an entry, and refFor() loads its face only when it is needed. Loaded
 * faces are shared between all chains, and callers hold small FontRef handles which face() turns
 * into pointers owned by the library. Lookups change the caches without any locking, so calls from
 * several threads need a lock outside.
 */
#include "engine/text/FontLibrary.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine::text {

namespace {

// The role's own family leads; the script families after it are the same for every role so
// that a Hindi word inside an English text still finds the Devanagari face before the
// generic fallbacks fontconfig would sort in (which prefer fonts with poorer shaping).
const char* roleFamily(FontRole role) {
  switch (role) {
    case FontRole::General:
    case FontRole::DefaultBold:
      return "Noto Sans";
    case FontRole::Arabic:
      return "Noto Sans Arabic";
    case FontRole::BoldSans:
      return "DejaVu Sans";
  }
  return "sans-serif";
}

constexpr const char* kScriptFamilies[] = {
    "Noto Sans",         "Noto Sans Arabic",    "Noto Naskh Arabic", "Noto Sans Devanagari",
    "Noto Sans Bengali", "WenQuanYi Micro Hei", "DejaVu Sans",
};

}  // namespace

FontLibrary::FontLibrary() = default;

bool FontLibrary::ready() {
  if (_started) return _config != nullptr && _freetype != nullptr;
  // Set before the attempt, so a failed start is not tried again and later calls repeat the same
  // answer.
  _started = true;
  _config = FcInitLoadConfigAndFonts();
  if (_config == nullptr) log::error("FontLibrary: fontconfig could not load its configuration");
  if (FT_Error err = FT_Init_FreeType(&_freetype); err != 0) {
    _freetype = nullptr;
    log::error("FontLibrary: FreeType could not start (error {})", err);
  }
  return _config != nullptr && _freetype != nullptr;
}

FontLibrary::~FontLibrary() {
  // Faces go first: FT_Done_FreeType destroys the faces still open in its library, and a FontFace
  // destroyed after it would release its face a second time.
  _faces.clear();
  for (Chain& c : _chains) {
    if (c.set != nullptr) FcFontSetDestroy(c.set);
  }
  if (_freetype != nullptr) FT_Done_FreeType(_freetype);
  if (_config != nullptr) FcConfigDestroy(_config);
}

FontLibrary::Chain& FontLibrary::chain(FontRole role, bool bold) {
  // Each role owns two neighbouring slots, regular then bold: a role of value 2 uses slots 4 and
  // 5. Role values must stay below kFontRoleCount.
  Chain& c = _chains[static_cast<size_t>(role) * 2 + (bold ? 1 : 0)];
  if (!c.built) build(c, role, bold);
  return c;
}

void FontLibrary::build(Chain& c, FontRole role, bool bold) {
  // Marked first, so a chain that cannot be built stays empty instead of being searched for at
  // each lookup.
  c.built = true;
  if (!ready()) return;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(roleFamily(role)));
  // Order is preference: families added earlier weigh more in the sort, so the role's own family
  // must be added before these. It may occur again in the list.
  for (const char* family : kScriptFamilies) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // fontconfig expects both substitutions, in this order, before a sort: the user's rules first,
  // then defaults for whatever is still unset.
  FcConfigSubstitute(_config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The set must live as long as the chain, because the entries keep pointers to its charsets; the
  // file name is copied.
  c.set = FcFontSort(_config, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (c.set == nullptr || c.set->nfont == 0) {
    log::error("FontLibrary: fontconfig found no font for role {}", fontRoleName(role));
    return;
  }
  for (int i = 0; i < c.set->nfont; ++i) {
    FcPattern* font = c.set->fonts[i];
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    // An entry needs a file to load and a charset to search, so a font lacking either is left out.
    // A missing index or weight just keeps the value set above.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    Entry entry;
    entry.file = reinterpret_cast<const char*>(file);
    entry.index = index;
    entry.charset = charset;
    // Faces without a bold cut (the CJK face) are thickened when bold is asked for.
    entry.embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    c.entries.push_back(std::move(entry));
  }
  if (!c.entries.empty()) {
    log::debug("FontLibrary: role {}{} uses {} with {} fallbacks", fontRoleName(role), bold ? " bold" : "",
               c.entries.front().file, c.entries.size() - 1);
  }
}

uint32_t FontLibrary::loadFace(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  // One file and index may stand in several chains; they all share a single loaded face.
  if (auto it = _faceByFile.find(key); it != _faceByFile.end()) return it->second;
  std::unique_ptr<FontFace> face = FontFace::load(_freetype, file, index);
  if (!face) return FontRef::kNoFace;
  // The id is the position in _faces, which only grows until the library is destroyed, so ids
  // already handed out keep their meaning.
  const auto id = static_cast<uint32_t>(_faces.size());
  _faces.push_back(std::move(face));
  _faceByFile.emplace(key, id);
  return id;
}

FontRef FontLibrary::refFor(Entry& entry) {
  if (entry.failed) return {};
  if (entry.face == FontRef::kNoFace) {
    entry.face = loadFace(entry.file, entry.index);
    if (entry.face == FontRef::kNoFace) {
      // Remembers the failure, so a broken file is opened and logged once for this entry, not for
      // each character.
      entry.failed = true;
      return {};
    }
  }
  // Thickening belongs to the handle, not the face, so the same face can serve a regular chain
  // plainly and a bold chain emboldened.
  return FontRef{entry.face, entry.embolden};
}

FontRef FontLibrary::primary(FontRole role, bool bold) {
  for (Entry& entry : chain(role, bold).entries) {
    if (FontRef ref = refFor(entry); ref.valid()) return ref;
  }
  return {};
}

FontRef FontLibrary::fontFor(FontRole role, bool bold, char32_t codepoint) {
  Chain& c = chain(role, bold);
  // Fallback and empty results are cached too, so a code point walks the chain once per role and
  // weight.
  if (auto it = c.cache.find(codepoint); it != c.cache.end()) return it->second;
  FontRef found;
  for (Entry& entry : c.entries) {
    if (!FcCharSetHasChar(entry.charset, codepoint)) continue;
    // A font whose charset matches but whose file does not load gives an empty ref, and the search
    // goes on to the next.
    found = refFor(entry);
    if (found.valid()) break;
  }
  if (!found.valid()) {
    // The set is shared by all chains, so a code point is reported once, whichever roles ask for
    // it.
    if (_reportedMissing.insert(codepoint).second) {
      log::warn("FontLibrary: no installed font has U+{:04X}", static_cast<uint32_t>(codepoint));
    }
    found = primary(role, bold);
  }
  c.cache.emplace(codepoint, found);
  return found;
}

bool FontLibrary::covers(FontRole role, bool bold, char32_t codepoint) {
  for (const Entry& entry : chain(role, bold).entries) {
    // Answers from the charsets alone and loads nothing; entries that have already failed to load
    // are passed over.
    if (!entry.failed && FcCharSetHasChar(entry.charset, codepoint)) return true;
  }
  return false;
}

FontFace* FontLibrary::face(FontRef ref) const {
  // The bounds check turns a handle beyond the loaded faces into nullptr.
  if (!ref.valid() || ref.face >= _faces.size()) return nullptr;
  return _faces[ref.face].get();
}

std::string FontLibrary::describe(FontRef ref) const {
  const FontFace* f = face(ref);
  if (f == nullptr) return "(no font)";
  return fmt::format("{}{} ({})", f->family(), ref.embolden ? " emboldened" : "", f->path());
}

}  // namespace engine::text
