#include "crafting/FinishPlateSaver.h"

#include "crafting/GameManager.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/Storage.h"
#include "progress/SaveSystem.h"

namespace voralind {
namespace {

constexpr std::string_view kChannel = "crafting";

} // namespace

FinishPlateInfo FinishPlateSaver::PlateInfo(float stars)
{
    FinishPlateInfo info;
    info.stars = stars;
    SceneObject* plate = _plate.Get();
    if (!plate) {
        return info;
    }
    plateSkinnedMeshRenderer = plate->GetComponent<SkinnedMeshRenderer>();
    if (SkinnedMeshRenderer* mesh = plateSkinnedMeshRenderer.Get()) {
        info.blendShapesArray.reserve(size_t(mesh->BlendShapeCount()));
        for (int i = 0; i < mesh->BlendShapeCount(); ++i) {
            info.blendShapesArray.push_back(mesh->GetBlendShapeWeight(i));
        }
        if (const MaterialPtr material = mesh->Material()) {
            info.mainColor = material->GetColor("_MainColor");
        }
    }
    return info;
}

void FinishPlateSaver::ExportAllPlateInfo(float stars)
{
    SceneObject* plate = _plate.Get();
    GameManager* manager = GameManager::Instance();
    if (!plate || !manager || !manager->Params()) {
        Log::Error(kChannel, "There is no finished plate to export");
        return;
    }
    // 1-3. The record: weights, colour and stars.
    const std::string text = Json::ToText(PlateInfo(stars));
    // 4. The folder, the record and the two paint textures.
    const std::string& name = manager->Params()->PlateName();
    // The files are encoded and written on workers and reach the disk after this returns:
    // waiting for their fsync here cost the frame 16-22 ms. A new export waits for the
    // last one's files first, so the newer files win.
    WaitForWrites();
    _writes = std::make_unique<FileBatch>();
    FileBatch& writes = *_writes;
    SaveSystem::CreateFolder(name);
    SaveSystem::Save(name, text, writes);
    SkinnedMeshRenderer* mesh = plateSkinnedMeshRenderer.Get();
    const MaterialPtr material = mesh ? mesh->Material() : nullptr;
    const TexturePtr mainTex = material ? material->GetTexture("_MainTex") : nullptr;
    const TexturePtr heightTex = material ? material->GetTexture("_HeightTex") : nullptr;
    QuarterTextures quarters;
    if (mainTex && heightTex) {
        const TexturePtr textures[] = {mainTex, heightTex};
        const std::vector<Texture2DPtr> shrunk = SaveSystem::QuarterTextures(textures);
        quarters = {shrunk[0], shrunk[1]};
        SaveSystem::ExportQuarterTexture(quarters.main, name, SaveSystem::ClayTextureType::Main, writes);
        SaveSystem::ExportQuarterTexture(quarters.height, name, SaveSystem::ClayTextureType::Height, writes);
    } else {
        Log::Warning(kChannel, Concat("The plate of ", name, " has no painted textures to save"));
    }
    // 5. Its picture.
    CapturePlate(*plate, name, quarters, writes);
}

void FinishPlateSaver::WaitForWrites()
{
    if (_writes) {
        SaveSystem::FinishWrites(*_writes); // logs what failed, here on the game's thread
        _writes.reset();
    }
}

void FinishPlateSaver::Update()
{
    if (_writes && _writes->IsDone()) {
        WaitForWrites();
    }
}

void FinishPlateSaver::Start()
{
    // The first picture of a run would also wait for the driver to make the plate's
    // programs ready for the capture's target; one throwaway picture now, while the
    // scene loads, keeps that wait out of the finish stage's frame.
    RenderDevice* device = RenderDevice::Current();
    SceneObject* plate = _plate.Get();
    CameraViewCapturer* capturer = _cameraViewCapturer.Get();
    if (device && !device->IsNull() && plate && capturer && capturer->cam()) {
        // Small stand-ins for the paint textures and a small picture: the programs do not
        // depend on sizes, the surfaces need not reach the GPU yet, and few pixels shade.
        auto standIn = [] {
            auto texture = std::make_shared<Texture2D>(4, 4);
            texture->Fill(Color32{255, 255, 255, 0});
            return texture;
        };
        TakePicture(*plate, {standIn(), standIn()}, WarmUpHeight);
    }
}

void FinishPlateSaver::CapturePlate(SceneObject& plate, const std::string& name, const QuarterTextures& quarters,
                                    FileBatch& writes)
{
    CameraViewCapturer* capturer = _cameraViewCapturer.Get();
    if (!capturer || !capturer->cam()) {
        Log::Warning(kChannel, Concat("No capture camera: the picture of ", name, " is not taken"));
        return;
    }
    if (const Texture2DPtr picture = TakePicture(plate, quarters, CaptureHeight)) {
        SaveSystem::ExportFinishPlateTexture(picture, name, writes);
    }
}

void FinishPlateSaver::PutInCapturePose(Transform& plate, const Camera& capture)
{
    const Transform& view = capture.GetTransform();
    const Vector3 at = view.Position() + view.Forward() * CaptureDistance;
    // The plate's forward axis (its face) towards the camera, upright in the picture.
    plate.SetPositionAndRotation(at, LookRotation(view.Position() - at, view.Up()));
}

Texture2DPtr FinishPlateSaver::TakePicture(SceneObject& plate, const QuarterTextures& quarters, int height)
{
    CameraViewCapturer* capturer = _cameraViewCapturer.Get();
    Camera* camera = capturer->cam();
    capturer->SetPlate(&plate);
    Transform& transform = plate.GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    PutInCapturePose(transform, *camera);
    // The stove's glow is still fading when the stage begins; the picture shows the
    // plate as it is once cool, which is how the shop keeps it.
    SkinnedMeshRenderer* mesh = plate.GetComponent<SkinnedMeshRenderer>();
    const MaterialPtr material = mesh ? mesh->Material() : nullptr;
    const bool glows = material && material->HasProperty("_heat");
    const float heat = glows ? material->GetFloat("_heat") : 0.0f;
    if (glows) {
        material->SetFloat("_heat", 0.0f);
    }
    // It is painted with the saved copies too: the plate as the shop will show it, and a
    // picture this small loses nothing by them (they are cheaper to draw, too).
    const bool swaps = material && quarters.main && quarters.height;
    const TexturePtr mainTex = swaps ? material->GetTexture("_MainTex") : nullptr;
    const TexturePtr heightTex = swaps ? material->GetTexture("_HeightTex") : nullptr;
    if (swaps) {
        material->SetTexture("_MainTex", quarters.main);
        material->SetTexture("_HeightTex", quarters.height);
    }
    const Texture2DPtr picture = capturer->GetCapture(height);
    if (swaps) {
        material->SetTexture("_MainTex", mainTex);
        material->SetTexture("_HeightTex", heightTex);
    }
    if (glows) {
        material->SetFloat("_heat", heat);
    }
    transform.SetPositionAndRotation(position, rotation);
    return picture;
}

} // namespace voralind
