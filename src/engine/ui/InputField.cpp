/*
 * Turns typed characters, editing keys and presses into changes of a UTF-8 string, and draws the
 * caret or selection over the laid-out text. Edits decode the string to code points, change that
 * copy and hand it to store(), which applies the limit, clamps the indices, encodes and tells the
 * listeners. caret_ and anchor_ count code points, whereas glyphs carry byte offsets, so drawing
 * and hit testing convert between the two. Focus gates the input: activate() must have run before
 * processInput() or drawOverlay() does anything. The overlay reads the text component's last
 * layout, so it has to be drawn after beforeLayout() and the layout that follows.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/text/RtlText.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

namespace {

// Newline is tested first because it also lies below 0x20 and would otherwise be refused as a
// control character. Tab and carriage return are refused, so "a\r\nb" keeps just the "\n" where
// newlines are permitted.
bool allowed(char32_t c, bool newlines) {
  if (c == U'\n') return newlines;
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;  // control characters
  if (c == 0xFFFD) return false;                                       // undecodable input
  return true;
}

}  // namespace

// The listener lists are not registered here; they are filled from code.
void InputField::describe(ComponentTypeBuilder<InputField>& type) {
  describeSelectable(type);
  type.field("textComponent", &InputField::textComponent)
      .field("placeholder", &InputField::placeholder)
      .field("text", &InputField::text)
      .field("characterLimit", &InputField::characterLimit)
      .enumField("lineType", &InputField::lineType,
                 {{"SingleLine", LineType::SingleLine},
                  {"MultiLineSubmit", LineType::MultiLineSubmit},
                  {"MultiLineNewline", LineType::MultiLineNewline}})
      .field("rightToLeft", &InputField::rightToLeft)
      .field("readOnly", &InputField::readOnly)
      .field("caretBlinkRate", &InputField::caretBlinkRate)
      .field("caretWidth", &InputField::caretWidth)
      .field("caretColor", &InputField::caretColor)
      .field("selectionColor", &InputField::selectionColor);
}

std::u32string InputField::codepoints() const { return text::Utf8::decode(text).codepoints; }

// A listener may destroy this field or edit the list being walked, so the loop runs over a copy
// and stops once the handle to the field is empty. Copying the text gives each listener the same
// value even if an earlier one changes it.
void InputField::notify(const std::vector<Listener>& listeners) {
  const ComponentHandle<InputField> self(this);
  const auto copy = listeners;
  const std::string value = text;
  for (const auto& l : copy)
    if (l && self) l(value);
}

// The indices are clamped before the equality test, so they are brought into range even when the
// text stays the same. An edit that changes nothing, such as Backspace at index 0, ends at that
// test and tells no listener.
void InputField::store(const std::u32string& cps, bool notifyListeners) {
  std::u32string value = cps;
  if (characterLimit > 0 && value.size() > static_cast<size_t>(characterLimit))
    value.resize(static_cast<size_t>(characterLimit));
  std::string utf8 = text::Utf8::encode(value);
  const int length = static_cast<int>(value.size());
  caret_ = std::clamp(caret_, 0, length);
  anchor_ = std::clamp(anchor_, 0, length);
  if (utf8 == text) return;
  text = std::move(utf8);
  if (notifyListeners) notify(onValueChanged);
}

// Newlines are kept for both multi-line types here, while insert() accepts them for
// MultiLineNewline alone. Filtering comes before the limit is applied in store(), so dropped
// characters do not use up room.
void InputField::setText(const std::string& value, bool notifyListeners) {
  const text::Utf8::Decoded d = text::Utf8::decode(value);
  std::u32string clean;
  const bool newlines = lineType != LineType::SingleLine;
  for (char32_t c : d.codepoints)
    if (allowed(c, newlines)) clean.push_back(c);
  store(clean, notifyListeners);
}

void InputField::setCaretPosition(int position, bool extendSelection) {
  const int length = static_cast<int>(codepoints().size());
  caret_ = std::clamp(position, 0, length);
  // Leaving the anchor where it is makes the range between it and the caret the selection; moving
  // both together clears it.
  if (!extendSelection) anchor_ = caret_;
  restartBlink();
}

std::string InputField::selectedText() const {
  const std::u32string cps = codepoints();
  // The text field is public and can be shortened without the indices following, so both ends are
  // clamped before substr().
  const int lo = std::clamp(std::min(caret_, anchor_), 0, static_cast<int>(cps.size()));
  const int hi = std::clamp(std::max(caret_, anchor_), 0, static_cast<int>(cps.size()));
  return text::Utf8::encode(cps.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo)));
}

void InputField::awake() {
  if (!textComponent)
    if (Text* t = object().getComponentInChildren<Text>(true)) textComponent = ComponentHandle<Text>(t);
  // Scene-file texts obey the limit as well.
  setText(text, false);
}

void InputField::restartBlink() { blinkStart_ = time().unscaledTime(); }

// The caret goes to the end of the text with nothing selected. A second call while focused returns
// early and so keeps the caret where the user put it.
void InputField::activate() {
  if (focused_ || !isInteractable()) return;
  focused_ = true;
  const int length = static_cast<int>(codepoints().size());
  caret_ = anchor_ = length;
  restartBlink();
  if (EventSystem* events = world().service<EventSystem>()) events->setTextInputActive(true);
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before the listeners run, so a listener that leads back here returns at once and
  // onEndEdit is not sent twice for one edit.
  focused_ = false;
  anchor_ = caret_;
  if (EventSystem* events = world().service<EventSystem>()) events->setTextInputActive(false);
  notify(onEndEdit);
}

void InputField::onSelect() {
  Selectable::onSelect();
  activate();
}

void InputField::onDeselect() {
  Selectable::onDeselect();
  deactivate();
}

void InputField::onDisable() {
  deactivate();
  Selectable::onDisable();
}

// Removes the selected range from the caller's copy only; the caller must pass that copy to
// store() for the text to change. Both indices end at the start of the removed range, which is
// where an insertion belongs.
bool InputField::eraseSelection(std::u32string& cps) {
  if (caret_ == anchor_) return false;
  const int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  cps.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
  caret_ = anchor_ = lo;
  return true;
}

void InputField::insert(std::u32string typed) {
  const bool newlines = lineType == LineType::MultiLineNewline;
  typed.erase(
      std::remove_if(typed.begin(), typed.end(), [newlines](char32_t c) { return !allowed(c, newlines); }),
      typed.end());
  if (typed.empty()) return;
  std::u32string cps = codepoints();
  // The selection goes first so that its length counts as free room. With a limit of 10, 10
  // characters present and 3 selected, 7 remain and up to 3 typed ones fit.
  const bool erased = eraseSelection(cps);
  if (characterLimit > 0) {
    const auto room = static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(cps.size())));
    if (typed.size() > room) typed.resize(room);
  }
  // With no room left there may still be a removed selection to store, so only the case where
  // neither happened returns.
  if (typed.empty() && !erased) return;
  cps.insert(static_cast<size_t>(caret_), typed);
  caret_ = anchor_ = caret_ + static_cast<int>(typed.size());
  store(cps, true);
}

// onSubmit runs before the edit ends, so its listeners are called ahead of those of onEndEdit.
// When this object is the selected one, the edit is ended by dropping the selection, which keeps
// selection and focus in step; otherwise it is ended directly.
void InputField::submit() {
  notify(onSubmit);
  if (EventSystem* events = world().service<EventSystem>(); events && events->selected() == &object())
    events->clearSelection();
  else
    deactivate();
}

// Typed text is applied before the keys of the same frame. The text is decoded again for each key
// because the previous key, or a listener it triggered, may have changed it.
void InputField::processInput(const std::string& typed, const std::vector<UiKeyPress>& keys) {
  if (!focused_) return;
  if (!typed.empty() && !readOnly) insert(text::Utf8::decode(typed).codepoints);
  for (const UiKeyPress& k : keys) {
    if (!focused_) break;  // a listener may have ended the edit
    std::u32string cps = codepoints();
    const int length = static_cast<int>(cps.size());
    UiKey key = k.key;
    // On a right-to-left line the left arrow moves towards the end of the text.
    if (rightToLeft && key == UiKey::Left)
      key = UiKey::Right;
    else if (rightToLeft && key == UiKey::Right)
      key = UiKey::Left;
    switch (key) {
      case UiKey::Backspace:
      case UiKey::Delete:
        if (readOnly) break;
        if (!eraseSelection(cps)) {
          if (key == UiKey::Backspace && caret_ > 0) {
            cps.erase(static_cast<size_t>(caret_ - 1), 1);
            caret_ = anchor_ = caret_ - 1;
          } else if (key == UiKey::Delete && caret_ < length) {
            cps.erase(static_cast<size_t>(caret_), 1);
          }
        }
        store(cps, true);
        break;
      case UiKey::Left:
        // Without shift, an arrow collapses a selection to its edge instead of stepping. With 2 to
        // 5 selected, Left puts the caret at 2 and Right at 5.
        if (caret_ != anchor_ && !k.shift)
          caret_ = anchor_ = std::min(caret_, anchor_);
        else
          setCaretPosition(caret_ - 1, k.shift);
        break;
      case UiKey::Right:
        if (caret_ != anchor_ && !k.shift)
          caret_ = anchor_ = std::max(caret_, anchor_);
        else
          setCaretPosition(caret_ + 1, k.shift);
        break;
      case UiKey::Home:
        setCaretPosition(0, k.shift);
        break;
      case UiKey::End:
        setCaretPosition(length, k.shift);
        break;
      case UiKey::SelectAll:
        anchor_ = 0;
        caret_ = length;
        break;
      case UiKey::Enter:
        // A read-only field of this type ignores Enter, while the other line types submit even
        // when read-only.
        if (lineType == LineType::MultiLineNewline) {
          if (!readOnly) insert(U"\n");
        } else {
          submit();
        }
        break;
    }
  }
  restartBlink();
}

// The display form is rebuilt when the text differs from the copy it was made from, so unchanged
// frames skip the conversion. hasShown_ forces the first build.
const std::string& InputField::shownText() {
  if (!hasShown_ || shownFor_ != text) {
    shownFor_ = text;
    shown_ = rightToLeft ? text::RtlText::toDisplayForm(text) : text;
    hasShown_ = true;
  }
  return shown_;
}

// Reads the text at each layout instead of relying on store(), so a direct write to the public
// field is shown too.
void InputField::beforeLayout() {
  if (Text* t = textComponent.get()) {
    const std::string& shown = shownText();
    if (t->text != shown) t->text = shown;
    t->rightToLeft = rightToLeft;
  }
  if (Graphic* p = placeholder.get()) p->setEnabled(text.empty());
}

// The caret is on for the first half of each period: at 0.85 blinks a second the period is about
// 1.18 s, with 0.59 s on. Restarting the blink therefore makes it visible at once after a key or a
// caret move.
bool InputField::caretVisible() const {
  if (caretBlinkRate <= 0) return true;
  const double period = 1.0 / caretBlinkRate;
  const double t = time().unscaledTime() - blinkStart_;
  return std::fmod(std::max(t, 0.0), period) < period * 0.5;
}

void InputField::drawOverlay(DrawList2D& list, float alpha) {
  Text* t = textComponent.get();
  if (!focused_ || !t) return;
  const text::LaidOutText& laid = t->lastLayout();
  const std::u32string cps = codepoints();
  const int length = static_cast<int>(cps.size());
  const float size = static_cast<float>(laid.sizePx > 0 ? laid.sizePx : t->fontSize * t->lastScale());
  // In right-to-left mode the glyphs come from the display form, so their byte offsets do not
  // index the logical text and cannot place the caret.
  const bool useGlyphs = !rightToLeft && length > 0 && !laid.glyphs.empty();
  const std::vector<uint32_t> offsets = text::Utf8::decode(text).byteOffsets;
  const auto byteAt = [&](int cp) {
    return cp < length ? offsets[static_cast<size_t>(cp)] : static_cast<uint32_t>(text.size());
  };

  // Pen position and baseline (layout pixels) of a caret index.
  const auto caretPoint = [&](int cp) -> Vec2 {
    if (useGlyphs) {
      const uint32_t b = byteAt(cp);
      const text::PlacedGlyph* best = nullptr;
      // Takes the glyph with the smallest offset at or after the caret's byte, so a character that
      // has no glyph of its own borrows the position of the next one. If none follows, the caret
      // stands at the right edge of the last glyph.
      for (const auto& g : laid.glyphs)
        if (g.byteOffset >= b && (!best || g.byteOffset < best->byteOffset)) best = &g;
      if (best) return {best->x, best->baseline};
      const text::PlacedGlyph* last = &laid.glyphs.front();
      for (const auto& g : laid.glyphs)
        if (g.byteOffset >= last->byteOffset) last = &g;
      return {last->x + last->advance, last->baseline};
    }
    const float baseline = laid.y + size * 0.95f;
    if (length == 0 || laid.glyphs.empty()) {
      const float w = t->lastRect().width * t->lastScale();
      // The remainder gives the horizontal alignment: 0 left, 1 centre, 2 right. An empty
      // right-to-left field with left alignment starts at the right edge instead.
      const int column = static_cast<int>(t->alignment) % 3;
      float x = column == 0 ? 0 : column == 1 ? w * 0.5f : w;
      if (rightToLeft && column == 0) x = w;
      return {x, length == 0 ? size * 0.95f : baseline};
    }
    // Right to left: from the right edge (logical start) to the left (logical end).
    const float fraction = static_cast<float>(cp) / static_cast<float>(length);
    return {laid.x + laid.width * (1 - fraction), baseline};
  };
  // Layout y runs downwards, so the box reaches from 0.95 of the size above the baseline to 0.25
  // below it: 19 and 5 pixels at size 20. Taking minimum and absolute difference keeps the
  // rectangle positive even if the conversion flips an axis.
  const auto box = [&](float x0, float x1, float baseline) {
    const Vec2 a = t->layoutToLocal({x0, baseline - size * 0.95f});
    const Vec2 b = t->layoutToLocal({x1, baseline + size * 0.25f});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };

  if (caret_ != anchor_) {
    Color c = selectionColor;
    c.a *= alpha;
    const int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
    if (useGlyphs) {
      const uint32_t b0 = byteAt(lo), b1 = byteAt(hi);
      // One rectangle per glyph lets the selection follow several lines. The range is half-open,
      // so the glyph at the upper index stays out.
      for (const auto& g : laid.glyphs)
        if (g.byteOffset >= b0 && g.byteOffset < b1)
          emitPolygon(list, rectPolygon(box(g.x, g.x + g.advance, g.baseline)), t->lastToScreen(), c, {},
                      t->lastClip());
    } else {
      const Vec2 p0 = caretPoint(lo), p1 = caretPoint(hi);
      emitPolygon(list, rectPolygon(box(std::min(p0.x, p1.x), std::max(p0.x, p1.x), p0.y)), t->lastToScreen(),
                  c, {}, t->lastClip());
    }
    // While a range is selected, the blinking caret is not drawn.
    return;
  }
  if (!caretVisible()) return;
  const Vec2 p = caretPoint(caret_);
  Rect r = box(p.x, p.x, p.y);
  r.x -= caretWidth * 0.5f;
  r.width = caretWidth;
  Color c = caretColor;
  c.a *= alpha;
  emitPolygon(list, rectPolygon(r), t->lastToScreen(), c, {}, t->lastClip());
}

int InputField::caretFromPoint(Vec2 screen) {
  Text* t = textComponent.get();
  const std::u32string cps = codepoints();
  const int length = static_cast<int>(cps.size());
  if (!t || length == 0) return length;
  Vec2 local;
  if (!screenToLocal(t->object(), screen, local)) return caret_;
  const float scale = t->lastScale() > 0 ? t->lastScale() : 1.0f;
  // Brings the point into layout pixels: measured from the top-left corner, y flipped to run
  // downwards, and scaled like the glyph positions.
  const Vec2 p{(local.x - t->lastRect().x) * scale, (t->lastRect().yMax() - local.y) * scale};
  const text::LaidOutText& laid = t->lastLayout();
  if (rightToLeft || laid.glyphs.empty()) {
    if (laid.width <= 0) return length;
    // The inverse of the proportional placement in drawOverlay(): x 240 on a line at 100, 200
    // wide, gives 1 - 0.7 = 0.3, which is index 3 of 10. The width test above avoids a division by
    // zero.
    const float fraction = std::clamp(1 - (p.x - laid.x) / laid.width, 0.0f, 1.0f);
    return static_cast<int>(std::lround(fraction * static_cast<float>(length)));
  }
  // The nearest line, then the glyph edge nearest the point on it.
  const text::PlacedGlyph* nearest = &laid.glyphs.front();
  for (const auto& g : laid.glyphs)
    if (std::abs(g.baseline - p.y) < std::abs(nearest->baseline - p.y)) nearest = &g;
  const uint32_t line = nearest->line;
  uint32_t byte = static_cast<uint32_t>(text.size());
  for (const auto& g : laid.glyphs)
    if (g.line == line && p.x < g.x + g.advance * 0.5f) byte = std::min(byte, g.byteOffset);
  const std::vector<uint32_t> offsets = text::Utf8::decode(text).byteOffsets;
  // Turns the byte offset back into a code-point index. For "aéb" the offsets are 0, 1 and 3, so
  // byte 3 is index 2.
  for (int i = 0; i < length; ++i)
    if (offsets[static_cast<size_t>(i)] >= byte) return i;
  return length;
}

void InputField::onPointer(PointerEventType type, PointerEventData& data) {
  // Read before the base class handles the press, which may itself give focus. A press that starts
  // the edit thus leaves the caret at the end, and one on an already focused field moves it.
  const bool wasFocused = focused_;
  Selectable::onPointer(type, data);
  if (type == PointerEventType::Down && wasFocused) setCaretPosition(caretFromPoint(data.position));
}

}  // namespace engine::ui
