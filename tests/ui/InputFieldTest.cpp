// Input fields: focus through selection, text input on and off, typed text within the
// character limit, editing keys, submit, and the right-to-left variant.
#include "engine/text/RtlText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  InputField& field(int limit) {
    SceneObject& o = box("inputField", nullptr, {0, 0}, {600, 80});
    SceneObject& textObject = widget("Text", &o, {0, 0}, {1, 1}, {0, 0}, {-20, 0}, {0.5f, 0.5f}, false);
    SceneObject& placeholderObject =
        widget("Placeholder", &o, {0, 0}, {1, 1}, {0, 0}, {-20, 0}, {0.5f, 0.5f}, false);
    auto& t = textObject.addComponent<Text>();
    t.alignment = Text::Alignment::MiddleLeft;
    t.fontRole = engine::text::FontRole::General;
    auto& p = placeholderObject.addComponent<Text>();
    p.text = "Enter here";
    auto& f = o.addComponent<InputField>();
    f.textComponent = ComponentHandle<Text>(&t);
    f.placeholder = ComponentHandle<Graphic>(&p);
    f.characterLimit = limit;
    return f;
  }
  void focus(InputField& f) {
    input.tap(0, screenOf(f.object()));
    frames();
  }
  void type(const std::string& s) {
    input.type(s);
    frames();
  }
  void key(UiKey k, bool shift = false) {
    input.key(k, shift);
    frames();
  }
};

TEST_F(InputFieldTest, SelectingFocusesAndSwitchesTextInput) {
  InputField& f = field(20);
  type("ignored");  // nothing is focused: text input is off
  EXPECT_EQ(f.text, "");
  focus(f);
  EXPECT_TRUE(f.isFocused());
  EXPECT_TRUE(input.textInputActive());
  EXPECT_TRUE(ui->events().textInputActive());
  type("Zorvik");
  EXPECT_EQ(f.text, "Zorvik");
  EXPECT_EQ(f.caretPosition(), 6);
  EXPECT_FALSE(f.placeholder->enabled());
  EXPECT_EQ(f.textComponent->text, "Zorvik");

  std::string ended;
  f.onEndEdit.push_back([&](const std::string& s) { ended = s; });
  input.tap(0, {10, 10});  // a press elsewhere ends the edit
  frames();
  EXPECT_FALSE(f.isFocused());
  EXPECT_FALSE(input.textInputActive());
  EXPECT_EQ(ended, "Zorvik");

  // Selecting from code (the game's Tab focus) does the same.
  ui->events().setSelected(&f.object());
  EXPECT_TRUE(f.isFocused());
  EXPECT_TRUE(input.textInputActive());
  f.onEndEdit.clear();  // the listener's string lives in this body only
}

struct LimitCase {
  const char* name;
  int limit;
  std::vector<std::string> typed;
  std::string expected;
};

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
  const LimitCase cases[] = {
      {"under the limit", 20, {"Player"}, "Player"},
      {"cut at the limit", 5, {"abcdefgh"}, "abcde"},
      {"later typing refused", 5, {"abc", "de", "fg"}, "abcde"},
      {"non-Latin letters count once", 3, {"日本語テキスト"}, "日本語"},
      {"no limit", 0, {"a long name that goes on and on"}, "a long name that goes on and on"},
      {"control characters dropped",
       10,
       {"a\tb\x01"
        "c\n"},
       "abc"},
      {"broken UTF-8 dropped", 10, {std::string("ok\xff\xfe!")}, "ok!"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputField& f = field(c.limit);
    focus(f);
    for (const std::string& s : c.typed) type(s);
    EXPECT_EQ(f.text, c.expected);
    world().destroyImmediate(f.object());
    frames();
  }
}

TEST_F(InputFieldTest, EditingKeysSelectionAndSubmit) {
  InputField& f = field(10);
  int changes = 0;
  std::string submitted;
  f.onValueChanged.push_back([&](const std::string&) { ++changes; });
  f.onSubmit.push_back([&](const std::string& s) { submitted = s; });
  focus(f);
  type("hello");
  key(UiKey::Backspace);
  EXPECT_EQ(f.text, "hell");
  key(UiKey::Home);
  key(UiKey::Delete);
  EXPECT_EQ(f.text, "ell");
  key(UiKey::Right);
  key(UiKey::Right, true);  // select one letter
  EXPECT_EQ(f.selectedText(), "l");
  type("X");  // typing replaces the selection
  EXPECT_EQ(f.text, "eXl");
  key(UiKey::SelectAll);
  type("ok");
  EXPECT_EQ(f.text, "ok");
  EXPECT_EQ(changes, 5);
  key(UiKey::Enter);
  EXPECT_EQ(submitted, "ok");
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ui->events().selected(), nullptr);

  // Text set from code obeys the limit too.
  f.setText("far too long a name");
  EXPECT_EQ(f.text, "far too lo");
  f.onValueChanged.clear();
  f.onSubmit.clear();
}

TEST_F(InputFieldTest, CaretAndSelectionAreDrawnOverTheText) {
  InputField& f = field(20);
  focus(f);
  type("abc");
  engine::DrawList2D list;
  ui->fill(list);
  ASSERT_FALSE(list.batches.empty());
  // Text glyphs, then the caret as a flat quad drawn last.
  EXPECT_EQ(list.batches.back().texture.kind, engine::TextureKey::Kind::None);
  const auto& caret = list.vertices[list.vertices.size() - 4];
  const auto textRect = screenRect(f.textComponent->object());
  EXPECT_GT(caret.x, textRect.x);
  EXPECT_LT(caret.x, textRect.x + textRect.width);
  // Clicking at the field's left edge puts the caret at the start.
  input.tap(0, {textRect.x + 1, textRect.y + textRect.height * 0.5f});
  frames();
  EXPECT_EQ(f.caretPosition(), 0);
}

TEST_F(InputFieldTest, RightToLeftFieldKeepsLogicalTextAndShowsTheDisplayForm) {
  InputField& f = field(20);
  f.rightToLeft = true;
  focus(f);
  const std::string name = "\u0633\u0627\u0631\u0629";  // four Arabic letters
  type(name);
  EXPECT_EQ(f.text, name);
  frames();
  EXPECT_EQ(f.textComponent->text, engine::text::RtlText::toDisplayForm(name));
  EXPECT_TRUE(f.textComponent->rightToLeft);
  // Left moves towards the end of a right-to-left text, Right towards its start.
  key(UiKey::Right);
  EXPECT_EQ(f.caretPosition(), 3);
  key(UiKey::Left);
  EXPECT_EQ(f.caretPosition(), 4);
  key(UiKey::Backspace);
  EXPECT_EQ(f.text, "\u0633\u0627\u0631");
}

}  // namespace
}  // namespace ui_test
