/*
 * Lets a scene object carry render settings. The field readers fill the component's own settings,
 * and apply() copies that whole block over the world's RenderSettings service. Reading a field
 * therefore does not touch the world's settings until apply() is called.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/object/World.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

void RenderEnvironment::describe(ComponentTypeBuilder<RenderEnvironment>& type) {
  using S = RenderSettings;
  // Builds a reader for one colour member, so each field needs only its member pointer. The
  // pointer is captured by value because the reader is called after this lambda's argument is
  // gone.
  auto color = [](Color S::*member) {
    return [member](RenderEnvironment& e, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
      return FieldCodec<Color>::read(j, e.settings.*member, ctx, error);
    };
  };
  auto number = [](float S::*member) {
    return [member](RenderEnvironment& e, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
      return FieldCodec<float>::read(j, e.settings.*member, ctx, error);
    };
  };
  type.custom("ambientSky", color(&S::ambientSky), "colour")
      .custom("ambientEquator", color(&S::ambientEquator), "colour")
      .custom("ambientGround", color(&S::ambientGround), "colour")
      .custom("ambientIntensity", number(&S::ambientIntensity), "number")
      .custom(
          "fog",
          [](RenderEnvironment& e, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
            return FieldCodec<bool>::read(j, e.settings.fog, ctx, error);
          },
          "bool")
      .custom(
          "fogMode",
          [](RenderEnvironment& e, const nlohmann::json& j, FieldContext&, std::string& error) {
            static const std::pair<const char*, S::FogMode> kModes[] = {
                {"Linear", S::FogMode::Linear},
                {"Exponential", S::FogMode::Exponential},
                {"ExponentialSquared", S::FogMode::ExponentialSquared}};
            // Names must match exactly, including case. A value that is not a string matches
            // nothing and ends in the error below, with fogMode unchanged.
            for (const auto& [name, mode] : kModes)
              if (j.is_string() && j.get<std::string>() == name) {
                e.settings.fogMode = mode;
                return true;
              }
            error = "unknown fog mode " + j.dump() + " (Linear, Exponential, ExponentialSquared)";
            return false;
          },
          "one of Linear, Exponential, ExponentialSquared")
      .custom("fogColor", color(&S::fogColor), "colour")
      .custom("fogStart", number(&S::fogStart), "number")
      .custom("fogEnd", number(&S::fogEnd), "number")
      .custom("fogDensity", number(&S::fogDensity), "number")
      .custom(
          "skybox",
          [](RenderEnvironment& e, const nlohmann::json& j, FieldContext&, std::string& error) {
            return MaterialLibrary::readField(e.world(), j, e.settings.skybox, error);
          },
          "material name");
}

void RenderEnvironment::apply() {
  // The copy replaces the whole block, so settings the scene did not mention overwrite the world's
  // with this component's values, and later edits need another apply(). If several environments
  // are applied, the last one wins. Without a RenderSettings service nothing happens.
  if (RenderSettings* target = world().service<RenderSettings>()) *target = settings;
}

}  // namespace engine
