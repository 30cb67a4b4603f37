// FinishPlateSaver: saves the finished plate into the plate store, into the folder of
// the craft's design: its info record ("blankInfo.txt": blend-shape weights, main colour,
// stars), its colour and height textures at a quarter of their size ("mainTex.png",
// "heightTex.png") and the capture camera's 256 × 171 picture of it ("finishPlate.png").
// For the picture the plate is put half a unit in front of the capture camera, facing
// it, painted with the saved quarter-size textures, and put back as it was before the
// call returns. The files are encoded and written (each atomically: the old file or the
// new one, never part) on the plate store's workers, which own what they write; they
// reach the disk after the call, by the time the saver is destroyed with its scene, or
// when WaitForWrites returns. Failures are logged by the plate store on the game's
// thread, in the first frame after the writes end.
#pragma once

#include "crafting/CameraViewCapturer.h"
#include "crafting/FinishPlateInfo.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "platform/Storage.h"

#include <memory>
#include <string>

namespace voralind {

class FinishPlateSaver : public Component {
public:
    static constexpr int CaptureHeight = 256; // GetCapture(256): 256 × 171 pixels
    static constexpr float CaptureDistance = 0.5f;

    // Exports the plate under the craft record's plate name with these (unrounded) stars.
    void ExportAllPlateInfo(float stars);
    // Blocks until the last export's files are on disk (and logs what failed).
    void WaitForWrites();
    bool IsWriting() const { return _writes != nullptr; }
    // The record the export writes, read from the plate as it is now.
    FinishPlateInfo PlateInfo(float stars);
    // Where the picture is taken: CaptureDistance in front of the capture camera, facing it.
    static void PutInCapturePose(Transform& plate, const Camera& capture);

    // Authored
    CameraViewCapturer* ViewCapturer() const { return _cameraViewCapturer.Get(); }
    void SetCameraViewCapturer(CameraViewCapturer* capturer) { _cameraViewCapturer = capturer; }
    SceneObject* Plate() const { return _plate.Get(); }
    void SetPlate(SceneObject* plate) { _plate = plate; }
    // Taken from the plate at export; null before.
    SkinnedMeshRenderer* PlateSkinnedMeshRenderer() const { return plateSkinnedMeshRenderer.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { WaitForWrites(); }

private:
    // The saved quarter-size copies of the plate's paint textures.
    struct QuarterTextures {
        Texture2DPtr main;
        Texture2DPtr height;
    };
    // Step 5: the capture camera's picture of the plate, written as "finishPlate.png".
    void CapturePlate(SceneObject& plate, const std::string& name, const QuarterTextures& quarters,
                      FileBatch& writes);
    // The picture itself, GetCapture(height): the plate in front of the capture camera,
    // cool, painted with the quarters when given, and put back as it was. Needs the
    // capture camera.
    Texture2DPtr TakePicture(SceneObject& plate, const QuarterTextures& quarters, int height);
    static constexpr int WarmUpHeight = 12; // the start's throwaway picture: 12 × 8

    Ref<CameraViewCapturer> _cameraViewCapturer;
    Ref<SceneObject> _plate;
    Ref<SkinnedMeshRenderer> plateSkinnedMeshRenderer;
    std::unique_ptr<FileBatch> _writes; // the last export's, until its files are on disk
};

} // namespace voralind
