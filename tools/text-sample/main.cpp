// zorvik-text-sample: draws one sentence in each interface language into a PNG, with the
// fonts, sizes and right-to-left handling the game uses, so the shaping of every script
// can be checked by eye.
//   zorvik-text-sample [output.png] [width]
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/PngWriter.h"
#include "engine/text/RtlText.h"
#include "engine/text/TextRasterizer.h"
#include "engine/text/TextSystem.h"

namespace {

// Views into string literals, so nothing is owned. The language is printed as the label and also
// compared by sentenceBlock() and main, so "English" and "Arabic" must keep their spelling.
struct Sample {
  std::string_view language;
  std::string_view sentence;
};

// Order matters: the narrow block at the end of main takes entries 0 and 4, the Chinese and Arabic
// sentences, by index.
constexpr std::array<Sample, 15> kSamples{{
    {"Chinese", "把鸡蛋从一个碗送到另一个碗，小心别让它摔碎。"},
    {"Spanish", "Lleva el huevo de un cuenco a otro sin que se rompa. ¡Ánimo!"},
    {"English", "Carry the egg from bowl to bowl without breaking it."},
    {"Hindi", "अंडे को सुरक्षित रूप से अगले कटोरे तक पहुँचाइए और स्तर पूरा कीजिए।"},
    {"Arabic", "انقل البيضة من وعاء إلى آخر، ولا تدعها تنكسر."},
    {"Portuguese", "Leve o ovo de uma tigela para outra sem deixá-lo quebrar."},
    {"Bengali", "ডিমটি না ভেঙে এক বাটি থেকে অন্য বাটিতে পৌঁছে দিন।"},
    {"Russian", "Перенесите яйцо из одной чаши в другую, не разбив его."},
    {"Japanese", "卵を割らないように、ボウルからボウルへ運びましょう。"},
    {"German", "Bring das Ei von Schale zu Schale, ohne dass es zerbricht."},
    {"Vietnamese", "Hãy cẩn thận đưa quả trứng qua từng chiếc bát mà không để nó vỡ."},
    {"Korean", "달걀이 깨지지 않도록 그릇에서 그릇으로 옮기세요."},
    {"French", "Faites passer l’œuf d’un bol à l’autre sans le casser."},
    {"Turkish", "Yumurtayı kırmadan bir kâseden diğerine taşıyın."},
    {"Italian", "Porta l’uovo da una ciotola all’altra senza romperlo: non è così facile!"},
}};

using engine::text::FontRole;
using engine::text::HAlign;
using engine::text::LaidOutText;
using engine::text::Rgba8;
using engine::text::RtlText;
using engine::text::TextBlock;

// The game's font rules: English in the plain font, right-to-left texts shaped for display
// in the Arabic font (bold, five pixels larger), every other language in the bold default.
TextBlock sentenceBlock(const Sample& s, float x, float y, float width, int baseSize) {
  TextBlock block;
  block.text = std::string(s.sentence);
  // The y given here is provisional, as add() replaces it, and the height stays 0 because the
  // laid-out height is what moves the column down.
  block.rect = {x, y, width, 0};
  block.sizePx = baseSize;
  block.color = Rgba8{20, 20, 30, 255};
  if (s.language == "English") {
    block.role = FontRole::General;
  } else if (RtlText::isRightToLeft(block.text)) {
    block.role = FontRole::Arabic;
    block.bold = true;
    block.sizePx = baseSize + 5;
    // From here the block holds display order; code that needs the stored order has to go back to
    // s.sentence, as main does for its second Arabic line.
    block.text = RtlText::toDisplayForm(block.text);
  } else {
    block.role = FontRole::DefaultBold;
    block.bold = true;
  }
  return block;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string output = argc > 1 ? argv[1] : "text-sample.png";
  // A width that is not a number becomes 0 and fails the range test below. The default 900 passes
  // it, so argv[2] is present whenever the error message is built.
  const int width = argc > 2 ? std::atoi(argv[2]) : 900;
  if (width < 200 || width > 8000) {
    engine::log::error("zorvik-text-sample: width must be between 200 and 8000, got \"{}\"", argv[2]);
    return 2;
  }
  engine::text::TextSystem text;
  const float margin = 20.0f;
  const float column = static_cast<float>(width) - 2 * margin;
  const int baseSize = 30;

  // Blocks are gathered first and drawn later, because the image height is known only after the
  // last one has been laid out.
  std::vector<TextBlock> blocks;
  float y = margin;
  // Stacks a block under the previous one and moves y on by its laid-out height plus 6 pixels. The
  // block is taken by value, so the caller's copy stays usable afterwards.
  auto add = [&](TextBlock block) {
    block.rect.y = y;
    const LaidOutText laid = text.layout(block);
    y += laid.height + 6.0f;
    blocks.push_back(std::move(block));
  };
  int missing = 0;
  for (const Sample& s : kSamples) {
    TextBlock label;
    label.text = std::string(s.language);
    label.role = FontRole::General;
    label.sizePx = 16;
    label.color = Rgba8{110, 110, 130, 255};
    label.rect = {margin, 0, column, 0};
    add(label);
    TextBlock sentence = sentenceBlock(s, margin, 0, column, baseSize);
    // Only this first form of each sentence counts towards the missing glyphs; labels, the second
    // Arabic line and the narrow block do not.
    missing += text.layout(sentence).missingGlyphs;
    add(sentence);
    if (s.language == "Arabic") {
      // The same sentence from its stored (logical) order, shaped by HarfBuzz.
      TextBlock logical = sentence;
      // The copy keeps the Arabic font, bold and 30 + 5 = 35 pixel size, so the two lines differ
      // only in how their text was prepared.
      logical.text = std::string(s.sentence);
      add(logical);
    }
    y += 10.0f;
  }
  TextBlock narrow;
  // Mixes Latin, Chinese and Arabic in one paragraph. At the default width the column is 900 - 40
  // = 860 pixels and this box 430, which forces line breaks across scripts.
  narrow.text = "Wrapped, centred in a narrow box: " + std::string(kSamples[0].sentence) + " " +
                std::string(kSamples[4].sentence);
  narrow.role = FontRole::DefaultBold;
  narrow.bold = true;
  narrow.sizePx = 24;
  narrow.hAlign = HAlign::Center;
  narrow.color = Rgba8{30, 60, 140, 255};
  narrow.rect = {margin, 0, column * 0.5f, 0};
  add(narrow);

  const int height = static_cast<int>(y + margin);
  engine::text::RgbaImage image(width, height, Rgba8{250, 248, 240, 255});
  for (const TextBlock& block : blocks) {
    // Laid out again because only the blocks were kept; add() has already stored the final y in
    // each.
    engine::text::TextRasterizer::draw(text.layout(block), text.atlas(), image);
  }
  if (!engine::PngWriter::write(output, image.width(), image.height(), 4, image.data())) return 1;
  engine::log::info("zorvik-text-sample: wrote {} ({}x{}, {} glyphs in {} atlas pages, {} missing)", output,
                    width, height, text.atlas().glyphCount(), text.atlas().pageCount(), missing);
  // The PNG exists even when glyphs are missing. Status 1 covers both that case and a failed
  // write, while 2 is kept for a bad width.
  return missing == 0 ? 0 : 1;
}
