/*
 * Binds component members to the string names under which documents hold them.
 * RegisterRenderComponents gives the global registry each component type with its fields, while
 * the JSON macros and the FieldValue specialization define how particle settings are read and
 * cloned. The function is a friend of Renderer, SkinnedMeshRenderer and ParticleSystem, which lets
 * it bind their private members. Such fields are written without going through the setters, so the
 * classes bring their dependent state into step later.
 */
#include "platform/render/RenderComponents.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/AssetFields.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"

namespace zorrel::render {

// The member names double as the JSON keys, so renaming a member changes the document format. A
// missing key takes the value of a default-constructed object, not the one the target held before.
// ParticleBurst comes first because the settings contain bursts and need its conversion.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ParticleBurst, time, count)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ParticleSettings, duration, loop, startDelay,
                                                startLifetime, simulationSpeed, maxParticles,
                                                playOnAwake, useUnscaledTime, emissionEnabled,
                                                rateOverTime, bursts)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NoiseSettings, amplitudeGain, frequencyGain)

}  // namespace zorrel::render

namespace zorrel::engine {

// A particle system's document field is its settings; the running state is never copied.
template <>
struct FieldValue<render::ParticleSimulation> {
  // The settings are parsed into a temporary before the assignment, so a value of the wrong type
  // leaves out.main as it was and is reported through the context.
  static void Read(const serial::Json& j, render::ParticleSimulation& out, FieldContext& context) {
    try {
      out.main = j.get<render::ParticleSettings>();
    } catch (const nlohmann::json::exception& e) {
      context.Fail(e.what());
    }
  }
  // Assigning just `main` leaves the target's own running state alone, so a clone does not take
  // over the particles or playback time of its source.
  static void Copy(const render::ParticleSimulation& from, render::ParticleSimulation& to,
                   const CloneMap&) {
    to.main = from.main;
  }
};

}  // namespace zorrel::engine

namespace zorrel::render {

namespace {
// sortingOrder is declared in Renderer, so &T::sortingOrder is a pointer to a member of Renderer
// even when T is a derived type; the field type is therefore spelled out as int.
template <class T>
void RendererFields(engine::ComponentTypeBuilder<T>& type) {
  type.template Field<int>("sortingOrder", &T::sortingOrder);
}
}  // namespace

void RegisterRenderComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("renderType", &Camera::renderType)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("cameraStack", &Camera::cameraStack);
  registry.Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("priority", &VirtualCamera::priority)
      .Field("noise", &VirtualCamera::noise);
  registry.Register<CameraBrain>("CameraBrain")
      .Field("defaultBlendTime", &CameraBrain::defaultBlendTime)
      .Field("defaultBlendStyle", &CameraBrain::defaultBlendStyle)
      .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);

  auto mesh = registry.Register<MeshRenderer>("MeshRenderer");
  RendererFields(mesh);
  // Fills materials_ without SetSharedMaterials, so the per-slot instance flags may be shorter
  // than the list until Renderer resizes them.
  mesh.Field<std::vector<MaterialPtr>>("sharedMaterials", &MeshRenderer::materials_);
  registry.Register<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
  auto skinned = registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  RendererFields(skinned);
  skinned.Field<std::vector<MaterialPtr>>("sharedMaterials", &SkinnedMeshRenderer::materials_)
      .Field("sharedMesh", &SkinnedMeshRenderer::mesh_)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);
  auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
  RendererFields(sprite);
  sprite.Field<std::vector<MaterialPtr>>("sharedMaterials", &SpriteRenderer::materials_)
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  registry.Register<TextMesh>("TextMesh")
      .Field("text", &TextMesh::text)
      .Field("color", &TextMesh::color)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("font", &TextMesh::font);
  registry.Register<Outline>("Outline")
      .Field("outlineColor", &Outline::outlineColor)
      .Field("outlineWidth", &Outline::outlineWidth)
      .Field("outlineMode", &Outline::outlineMode);
  // Binds the whole simulation under the name "main"; the FieldValue specialization above narrows
  // this to its settings and has to be declared before this use.
  registry.Register<ParticleSystem>("ParticleSystem").Field("main", &ParticleSystem::simulation_);
}

}  // namespace zorrel::render
