/*
 * Renders the capture camera's view into a texture on request and can create a copy of the current
 * order's plate. Both jobs check what they need first and end with a log line when it is missing.
 */
#include "crafting/CameraViewCapturer.h"

#include "data/CraftingObjectSO.h"
#include "platform/Core.h"
#include "platform/Render.h"
#include "progress/MegaGameData.h"

#include <cmath>

namespace voralind {

void CameraViewCapturer::Awake() { ResolveCamera(); }

bool CameraViewCapturer::ResolveCamera()
{
    // An authored camera wins; the component on this object is only a fallback. GetCapture calls
    // this again, so a camera set after Awake is also accepted.
    if (!camera) {
        camera = GetComponent<Camera>();
    }
    if (!camera) {
        Log::Error("camera", Concat("Not given camera: ", Name()));
        return false;
    }
    return true;
}

Texture2DPtr CameraViewCapturer::GetCapture(int height)
{
    if (!ResolveCamera()) {
        return nullptr;
    }
    Camera& capture = *camera.Get();
    SceneObject& object = capture.GameObject();
    object.SetActive(true);
    // The parameter named height is used as the picture's width; 256 / 1.5 = 170.67 rounds to 171
    // rows.
    const int pictureHeight = int(std::lround(double(height) / 1.5));
    Texture2DPtr picture = Rendering::Capture(capture, height, pictureHeight);
    // Switched off whatever its state was before the call, so a caller must not rely on the camera
    // staying on.
    object.SetActive(false);
    return picture;
}

void CameraViewCapturer::InstantiateExamplePlate()
{
    const std::shared_ptr<CraftingPlateInfo>& order = MegaGameData::PlateInfo();
    // An order may lack a design, and a design may lack a template; each step passes null on, so
    // the single check below covers all three cases.
    const CraftingObjectSO* design = order ? order->CraftingObjectSo : nullptr;
    const TemplatePtr plateTemplate = design ? design->LoadPlateTemplate() : nullptr;
    if (!plateTemplate) {
        Log::Warning("camera", design ? Concat("No plate template for ", design->Name())
                                      : std::string("No current order to show a plate of"));
        return;
    }
    _plate = plateTemplate->Instantiate();
}

} // namespace voralind
