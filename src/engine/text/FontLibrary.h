#pragma once
// Font discovery through fontconfig. Each (role, bold) pair gets a fallback chain: the
// role's family first, then one family per script the game shows, then whatever else
// fontconfig sorts in (trimmed to fonts that add coverage). A code point is drawn with
// the first font in the chain whose charset holds it. Faces load on first use.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/FontRef.h"
#include "engine/text/FontRole.h"

namespace engine::text {

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Starts fontconfig and FreeType on the first call (a scene that shows no text never
  // loads the font configuration and caches); false when either could not start, and every
  // lookup then gives empty refs.
  bool ready();

  // The role's own font (first loadable entry of its chain).
  FontRef primary(FontRole role, bool bold);
  // The font that draws `codepoint` for this role; the primary when none has it.
  FontRef fontFor(FontRole role, bool bold, char32_t codepoint);
  // True when some font of the role's chain holds the code point.
  bool covers(FontRole role, bool bold, char32_t codepoint);

  // The face behind a handle, or nullptr for an empty or stale handle.
  FontFace* face(FontRef ref) const;
  // "Family (file)" for logs and tools.
  std::string describe(FontRef ref) const;
  size_t loadedFaceCount() const { return _faces.size(); }

 private:
  struct Entry {
    std::string file;
    int index = 0;
    const FcCharSet* charset = nullptr;  // owned by the chain's font set
    bool embolden = false;
    uint32_t face = FontRef::kNoFace;
    bool failed = false;
  };
  struct Chain {
    bool built = false;
    FcFontSet* set = nullptr;
    std::vector<Entry> entries;
    std::unordered_map<char32_t, FontRef> cache;
  };

  Chain& chain(FontRole role, bool bold);
  void build(Chain& chain, FontRole role, bool bold);
  FontRef refFor(Entry& entry);
  uint32_t loadFace(const std::string& file, int index);

  bool _started = false;
  FcConfig* _config = nullptr;
  FT_Library _freetype = nullptr;
  std::array<Chain, kFontRoleCount * 2> _chains;
  std::vector<std::unique_ptr<FontFace>> _faces;
  std::map<std::pair<std::string, int>, uint32_t> _faceByFile;
  std::unordered_set<char32_t> _reportedMissing;
};

}  // namespace engine::text
