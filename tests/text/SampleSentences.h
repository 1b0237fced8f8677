/*
 * Holds a fixed table of sentences covering many scripts, which the atlas test lays out twice to
 * fill the atlas with a wide range of glyphs. The views point at string literals, so they stay
 * valid for the whole run.
 */
#pragma once
// One natural sentence per interface language, with the family expected to draw its first
// letter (the role's own font or the script fallback).
#include <array>
#include <string_view>

namespace text_test {

struct SampleSentence {
  std::string_view language;
  std::string_view sentence;
  // Has to match the family name exactly as the font reports it, and depends on which fonts are
  // installed.
  std::string_view family;
};

// The size is spelled out, so a new language means raising it. Too many rows fail to compile,
// while too few would silently leave entries with empty views.
inline constexpr std::array<SampleSentence, 15> kSentences{{
    {"Chinese", "把鸡蛋从一个碗送到另一个碗，小心别让它摔碎。", "WenQuanYi Micro Hei"},
    {"Spanish", "Lleva el huevo de un cuenco a otro sin que se rompa. ¡Ánimo!", "Noto Sans"},
    {"English", "Carry the egg from bowl to bowl without breaking it.", "Noto Sans"},
    {"Hindi", "अंडे को सुरक्षित रूप से अगले कटोरे तक पहुँचाइए और स्तर पूरा कीजिए।", "Noto Sans Devanagari"},
    {"Arabic", "انقل البيضة من وعاء إلى آخر، ولا تدعها تنكسر.", "Noto Sans Arabic"},
    {"Portuguese", "Leve o ovo de uma tigela para outra sem deixá-lo quebrar.", "Noto Sans"},
    {"Bengali", "ডিমটি না ভেঙে এক বাটি থেকে অন্য বাটিতে পৌঁছে দিন।", "Noto Sans Bengali"},
    {"Russian", "Перенесите яйцо из одной чаши в другую, не разбив его.", "Noto Sans"},
    {"Japanese", "卵を割らないように、ボウルからボウルへ運びましょう。", "WenQuanYi Micro Hei"},
    {"German", "Bring das Ei von Schale zu Schale, ohne dass es zerbricht.", "Noto Sans"},
    {"Vietnamese", "Hãy cẩn thận đưa quả trứng qua từng chiếc bát mà không để nó vỡ.", "Noto Sans"},
    {"Korean", "달걀이 깨지지 않도록 그릇에서 그릇으로 옮기세요.", "WenQuanYi Micro Hei"},
    {"French", "Faites passer l’œuf d’un bol à l’autre sans le casser.", "Noto Sans"},
    {"Turkish", "Yumurtayı kırmadan bir kâseden diğerine taşıyın.", "Noto Sans"},
    {"Italian", "Porta l’uovo da una ciotola all’altra senza romperlo: non è così facile!", "Noto Sans"},
}};

}  // namespace text_test
